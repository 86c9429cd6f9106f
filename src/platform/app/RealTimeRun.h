#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace platform {

class App;

// Runs the game on the real clock for a number of seconds as a player's session runs (a frame
// drawn only when the stage changed, turns paced to 60 a second), then prints for each screen
// that showed its time, turns, frames drawn and CPU as a share of one core (the process and the
// main thread), the same after its opening (its first seconds: pictures decoded, a slide drawn
// whole), and the peak memory: what a still screen costs a battery. Then whether the
// window's last frame, drawn in parts, equals the same frame drawn whole.
class RealTimeRun {
public:
    explicit RealTimeRun(double seconds) : _seconds(seconds) {}
    int run(App& app, std::ostream& out);

private:
    // The window's last frame against the same frame drawn whole: one line that says whether
    // drawing only what changed left a pixel behind.
    static std::string checkParts(App& app);

    // The opening of a screen, left out of its settled figures.
    static constexpr double kOpeningSeconds = 3;

    struct Screen {
        std::string name;
        double seconds = 0, processMs = 0, threadMs = 0;
        double settledSeconds = 0, settledProcessMs = 0, settledThreadMs = 0;  // after its opening
        uint64_t turns = 0, framesDrawn = 0;
        double redrawn = 0;  // share of a frame drawn, on average over the frames drawn
    };
    double _seconds;
    std::vector<Screen> _screens;  // in the order they showed
};

}  // namespace platform
