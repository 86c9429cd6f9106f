#pragma once
#include <string>

#include "platform/app/TapScript.h"

namespace platform {

class App;

// Runs the virtual clock to a moment, writes that frame to a PNG, then leaves through the
// same "exiting" notification as closing the window, so whatever the game does on exit happens.
class ScreenshotRun {
public:
    ScreenshotRun(std::string path, double atSeconds) : _path(std::move(path)), _atSeconds(atSeconds) {}
    // 0 when the picture was written.
    int run(App& app);
    // Steps played on their times on the way there.
    void setScript(TapScript* script) { _script = script; }

private:
    std::string _path;
    double _atSeconds;
    TapScript* _script = nullptr;
};

}  // namespace platform
