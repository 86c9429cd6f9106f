/*
 * Checks that settings are merged key by key, the player's file after the shipped one, that load
 * passes known keys on to Constants, and that the log never shows the content of a file that
 * cannot be parsed.
 */
#include "core/Settings.h"

#include <gtest/gtest.h>

#include "core/Constants.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"

namespace {

class SettingsTest : public testing_support::GameFixture {
protected:
    // Settings are static and outlive a test, so they are cleared on both sides: before, against
    // leftovers, and after, for the tests that follow.
    SettingsTest() { Settings::clear(); }
    ~SettingsTest() override { Settings::clear(); }
};

TEST_F(SettingsTest, ThePlayersFileOverridesKeyByKeyAndKeysReachTheConstants) {
    static_cast<platform::MemoryRecordStore&>(h.runtime().records())
        .put("settings.json",
             R"({"ANDROID_APP_ID": "0123456789abcdef01234567", "storePageUrl": "https://example.org/a", "other": 5})");
    Settings::load();  // the shipped file first (every value empty), then the player's
    EXPECT_EQ(Constants::ANDROID_APP_ID, "0123456789abcdef01234567");
    EXPECT_EQ(Settings::get("storePageUrl"), "https://example.org/a");
    EXPECT_EQ(Constants::FLURRY_ANDROID_KEY, "");  // off
    EXPECT_EQ(Settings::get("other"), "");         // only text values count
    EXPECT_EQ(Settings::get("missing"), "");
}

TEST_F(SettingsTest, AMalformedFileIsIgnoredWithoutShowingItsContent) {
    testing_support::LogCapture log;
    // The closing brace is left out, so the parser fails after it has already seen the value.
    Settings::mergeText("{\"secret\": \"abc\"");
    EXPECT_EQ(Settings::get("secret"), "");
    for (const auto& line : log.lines) EXPECT_EQ(line.find("abc"), std::string::npos);
}

}  // namespace
