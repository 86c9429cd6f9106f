#pragma once
#include <string>

namespace platform {

// The device language as a lower-case two-letter code ("en", "ru", "tr", ...): GLOAMHALL_LANG
// when it holds one (for tests and screenshots), else the first preferred locale, else "en".
std::string deviceLanguage();

// The two-letter language of a locale text ("ru_RU.UTF-8", "pt-BR", "DE"), or "" when it does
// not start with one.
std::string languageCodeOf(const std::string& locale);

}  // namespace platform
