#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Geometry.h"

namespace platform {

class DisplayObject;
class Runtime;

// A scripted session for benchmarks: steps at set times of the virtual clock, each played through
// the stage's pointer as a player's finger would, one line each:
//
//   SECONDS tap NAME           the centre of the topmost shown object named NAME
//   SECONDS tap X Y            a stage point
//   SECONDS doubletap X Y      two taps at once on a stage point
//   SECONDS deactivate | activate   the game sent to the background and brought back
//   SECONDS ACTION             an action the launcher adds by name (see addAction)
//
// A "# text" after a step labels it (the step's own text otherwise); blank lines and lines that
// start with "#" are left out. A step whose object is not shown is logged and skipped.
class TapScript {
public:
    struct Step {
        int64_t atMs = 0;
        std::string verb;
        std::vector<std::string> args;
        std::string label;
    };

    // nullopt, with the line and why in `error`, for a script that does not read.
    static std::optional<TapScript> parse(std::string_view text, std::string* error = nullptr);
    static std::optional<TapScript> load(const std::string& path, std::string* error = nullptr);

    void addAction(const std::string& verb, std::function<void()> action) { _actions[verb] = std::move(action); }
    // Plays the steps due by `nowMs`, in order; the labels of those played.
    std::vector<std::string> play(Runtime& runtime, int64_t nowMs);
    bool done() const { return _next >= _steps.size(); }
    const std::vector<Step>& steps() const { return _steps; }

    // Where a tap reaches the topmost shown object named `name` on the stage: its box's centre.
    static std::optional<Point> pointOf(const DisplayObject& stage, const std::string& name);

private:
    bool playStep(Runtime& runtime, const Step& step);

    std::vector<Step> _steps;
    std::size_t _next = 0;
    std::map<std::string, std::function<void()>> _actions;
};

}  // namespace platform
