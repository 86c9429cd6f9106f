/*
 * Checks an address by its text alone and hands it to a launcher only if it passes. The launcher
 * is replaceable, and the default one asks SDL and logs its error.
 */
#include "platform/app/UrlOpener.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"

namespace platform {

namespace {
bool startsWithNoCase(const std::string& s, const std::string& prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}
}  // namespace

UrlOpener::UrlOpener()
    : _launcher([](const std::string& url) {
          if (SDL_OpenURL(url.c_str()) == 0) return true;
          log("openURL: the system could not open it: ", SDL_GetError());
          return false;
      }) {}

bool UrlOpener::isOpenable(const std::string& url) {
    // No spaces or control characters: they hide what is really opened.
    if (std::any_of(url.begin(), url.end(), [](char c) {
            // Unsigned, or bytes above 0x7f could turn negative where char is signed and count as
            // control characters.
            const auto u = static_cast<unsigned char>(c);
            return u <= 0x20 || u == 0x7f;
        }))
        return false;
    std::size_t start = 0;
    if (startsWithNoCase(url, "https://"))
        start = 8;
    else if (startsWithNoCase(url, "http://"))
        start = 7;
    else
        return false;
    // A host must follow, and no user part that could pass for one ("https://good@evil").
    const std::size_t end = url.find_first_of("/?#", start);
    const std::string authority =
        url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // A backslash is refused because browsers may read it as a slash and so see another host. A
    // leading ':' is a port without a host.
    return !authority.empty() && authority.find('@') == std::string::npos &&
           authority.find('\\') == std::string::npos && authority.front() != ':';
}

bool UrlOpener::open(const std::string& url) const {
    if (!isOpenable(url)) {
        log("openURL: refused: only http and https addresses with a host are opened");
        return false;
    }
    // An empty launcher gives false instead of a throw from calling it.
    return _launcher && _launcher(url);
}

bool openURL(const std::string& url) {
    return UrlOpener().open(url);
}

}  // namespace platform
