#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/app/FrameTimings.h"
#include "platform/app/TapScript.h"

namespace platform {

class App;
class DisplayObject;

// Runs a number of seconds of virtual time as fast as frames can be drawn, each frame finished
// on the device inside its timed window, then prints per screen (or only the named one) the
// frames, CPU ms per frame on the process and the main thread, draw runs, draws, layers,
// uploads and fill per frame, the CPU spent up to the screen's first frame, the worst frame
// after the very first, and the peak memory. Then the straight-SDL floor of the last frame: what
// the device sent to SDL for it, recorded once more and issued for as many frames as its screen
// drew, each finished and presented the same way, with the tree's time against it. Then it leaves
// as closing the window does. With a tap script, its steps are played on their times and each
// step's frames, up to the next step, are told apart: the longest of them, where a step's tap
// changes the screen, is what the player sees of that change, and the memory resident at its end
// (and the most so far) tells what each screen keeps.
class BenchmarkRun {
public:
    explicit BenchmarkRun(double seconds, std::optional<std::string> screen = {})
        : _seconds(seconds), _only(std::move(screen)) {}
    int run(App& app, std::ostream& out);
    void setScript(TapScript* script) { _script = script; }
    // Every frame, whatever screen it showed.
    const FrameTimings& timings() const { return _all; }

    // The screen a frame shows: the class of the root container's lowest child ("" without one).
    static std::string screenOf(const DisplayObject& stage);
    // The class of the root container's topmost child: the window over the screen, if any.
    static std::string topOf(const DisplayObject& stage);

private:
    struct Screen {
        std::string name;
        FrameTimings timings;
        double startupMs = 0;  // process CPU until its first frame ended, less earlier screens' frames
    };
    struct Step {
        std::string label;
        FrameTimings timings;
        double longestMs = 0, longestThreadMs = 0;
        std::string longestOn;            // the screen on top in that frame
        std::vector<std::string> screens;  // on top during the step, in order
        double residentMb = 0, peakMb = 0;  // at the step's last frame: resident now, the most so far
        double decodedMb = 0, deviceMb = 0;  // then: the library's pictures in memory, textures
        std::size_t atlasPages = 0;
    };
    Screen& screen(const std::string& name, double cpuNowMs);
    void addToStep(App& app, const FrameSample& frame, const std::string& top);
    void reportSteps(std::ostream& out) const;
    void reportFloor(App& app, std::ostream& out);

    double _seconds;
    std::optional<std::string> _only;
    FrameTimings _all;
    std::vector<Screen> _screens;  // in the order they first showed
    TapScript* _script = nullptr;
    std::vector<Step> _steps;
};

}  // namespace platform
