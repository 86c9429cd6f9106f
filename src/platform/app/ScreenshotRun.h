#pragma once
#include <string>

namespace platform {

class App;

// Runs the virtual clock to a moment, writes that frame to a PNG, then leaves through the
// same "exiting" notification as closing the window, so whatever the game does on exit happens.
class ScreenshotRun {
public:
    ScreenshotRun(std::string path, double atSeconds) : _path(std::move(path)), _atSeconds(atSeconds) {}
    // 0 when the picture was written.
    int run(App& app);

private:
    std::string _path;
    double _atSeconds;
};

}  // namespace platform
