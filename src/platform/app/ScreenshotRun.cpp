/*
 * Advances the virtual clock frame by frame to the asked moment, playing any script steps that
 * fall due before each frame, then draws once and writes the picture.
 */
#include "platform/app/ScreenshotRun.h"

#include <cmath>

#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/PngWriter.h"

namespace platform {

int ScreenshotRun::run(App& app) {
    Clock& clock = app.runtime().clock();
    // The clock counts whole milliseconds: 1.25 s becomes 1250.
    const auto due = static_cast<int64_t>(std::llround(_atSeconds * 1000));
    while (clock.now() < due && app.handleEvents()) {
        if (_script) _script->play(app.runtime(), clock.now());
        app.runtime().advanceFrame();
    }
    bool written = false;
    if (app.running()) {
        app.drawFrame();
        // Read before presenting, as a back buffer need not keep its picture afterwards.
        auto frame = app.renderer().readFrame();
        written = frame && writePng(*frame, _path);
        app.presentFrame();
    } else {
        log("screenshot: the game quit before ", _atSeconds, " s");
    }
    app.closeWindow();
    return written ? 0 : 1;
}

}  // namespace platform
