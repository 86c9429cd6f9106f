#pragma once
#include <functional>
#include <string>

namespace platform {

// Opens addresses in the system browser or store. Only http:// and https:// addresses with a
// host go out; anything else (javascript:, file:, data:, custom schemes, control characters)
// is refused with a logged line.
class UrlOpener {
public:
    using Launcher = std::function<bool(const std::string& url)>;

    UrlOpener();  // SDL_OpenURL
    explicit UrlOpener(Launcher launcher) : _launcher(std::move(launcher)) {}

    static bool isOpenable(const std::string& url);
    // False when refused or when the system could not open it.
    bool open(const std::string& url) const;

private:
    Launcher _launcher;
};

// The game's entry: UrlOpener with the system launcher.
bool openURL(const std::string& url);

}  // namespace platform
