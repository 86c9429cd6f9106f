#pragma once
#include <cstdint>

namespace platform {

class Clock;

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

private:
    Mode _mode;
    double _carry = 0;
};

}  // namespace platform
