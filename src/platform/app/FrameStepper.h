#pragma once
#include <cstdint>

#include "platform/time/Clock.h"

namespace platform {

// Moves the clock on once per turn of the main loop: by the real time that passed (whole
// milliseconds, the rest carried), or on the virtual clock by exactly one frame. A real step
// is capped, so a stall (a debugger, a dragged window, a sleeping laptop) loses time instead
// of running minutes of timers and tweens in one go.
class FrameStepper {
public:
    enum class Mode { RealTime, Virtual };
    static constexpr double kMaxStepMs = 100;  // six frames

    explicit FrameStepper(Mode mode) : _mode(mode) {}
    Mode mode() const { return _mode; }

    void step(Clock& clock, double realElapsedMs);

    // How long the main loop waits after a turn that took `turnMs`: the rest of a frame when the
    // turn ended early by more than the slack, whether or not the renderer claims vsync (some
    // drivers claim it and return at once, and the loop would spin). A present that really
    // waited for the screen leaves nothing to wait.
    static constexpr double kFrameMs = 1000.0 / Clock::kFramesPerSecond;
    static constexpr double kSlackMs = 1;
    static double waitAfter(double turnMs);

private:
    Mode _mode;
    double _carry = 0;
};

}  // namespace platform
