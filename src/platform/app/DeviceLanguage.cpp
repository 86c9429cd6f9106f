/*
 * Passes the environment variable and then each of SDL's preferred locales through one parser, and
 * takes the first that yields a code.
 */
#include "platform/app/DeviceLanguage.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

#include "platform/core/Log.h"

namespace platform {

// Counts the leading letters and wants exactly two, followed by the end or a separator: "pt-BR"
// gives "pt", while "eng" and "C" give "".
std::string languageCodeOf(const std::string& locale) {
    std::size_t letters = 0;
    while (letters < locale.size() && std::isalpha(static_cast<unsigned char>(locale[letters]))) ++letters;
    const bool ends = letters == locale.size() || locale[letters] == '_' || locale[letters] == '-' ||
                      locale[letters] == '.' || locale[letters] == '@';
    if (letters != 2 || !ends) return "";
    std::string code = locale.substr(0, 2);
    for (auto& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code;
}

std::string deviceLanguage() {
    if (const char* chosen = std::getenv("GLOAMHALL_LANG"); chosen && *chosen) {
        const std::string code = languageCodeOf(chosen);
        if (!code.empty()) return code;
        log("GLOAMHALL_LANG: '", chosen, "' is not a two-letter language code; using the device's");
    }
    std::string code;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL ends the array with an entry whose language is null; the whole array is released by
        // one SDL_free.
        for (SDL_Locale* l = locales; l->language && code.empty(); ++l) code = languageCodeOf(l->language);
        SDL_free(locales);
    }
    return code.empty() ? "en" : code;
}

}  // namespace platform
