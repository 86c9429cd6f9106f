/*
 * Checks how a locale name is reduced to a two-letter language code, and that GLOAMHALL_LANG goes
 * before the device's own language only when it yields such a code.
 */
#include "platform/app/DeviceLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace platform {
namespace {

TEST(DeviceLanguage, TwoLetterCodesOfLocales) {
    const std::pair<const char*, const char*> cases[] = {
        {"ru", "ru"}, {"ru_RU.UTF-8", "ru"}, {"pt-BR", "pt"}, {"DE", "de"}, {"tr_TR@euro", "tr"},
        {"C", ""},    {"POSIX", ""},         {"fil", ""},     {"e1", ""},   {"", ""},
    };
    for (const auto& [locale, code] : cases) EXPECT_EQ(languageCodeOf(locale), code) << locale;
}

// Sets GLOAMHALL_LANG for one test and puts the old value back.
class LanguageOverride {
public:
    explicit LanguageOverride(const char* value) {
        // Copied into a string, because the setenv below may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv("GLOAMHALL_LANG")) _old = old;
        setenv("GLOAMHALL_LANG", value, 1);
    }
    ~LanguageOverride() {
        if (_old)
            setenv("GLOAMHALL_LANG", _old->c_str(), 1);
        else
            unsetenv("GLOAMHALL_LANG");
    }

private:
    // Empty when the variable was not set, so the destructor removes it instead of leaving it set
    // to "".
    std::optional<std::string> _old;
};

TEST(DeviceLanguage, TheEnvironmentOverrideWinsWhenItIsACode) {
    {
        LanguageOverride lang("ru");
        EXPECT_EQ(deviceLanguage(), "ru");
    }
    {
        LanguageOverride lang("TR_tr");
        EXPECT_EQ(deviceLanguage(), "tr");
    }
    // No two-letter code comes from this value, so it is passed over.
    LanguageOverride lang("klingon");
    const std::string fallback = deviceLanguage();  // the device's, whatever it is
    EXPECT_EQ(fallback.size(), 2u);
    EXPECT_EQ(fallback, languageCodeOf(fallback));
}

}  // namespace
}  // namespace platform
