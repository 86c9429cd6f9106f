/*
 * Turns measured real time into whole clock steps and works out the loop's remaining wait.
 */
#include "platform/app/FrameStepper.h"

#include <algorithm>
#include <cmath>

#include "platform/time/Clock.h"

namespace platform {

void FrameStepper::step(Clock& clock, double realElapsedMs) {
    if (_mode == Mode::Virtual) {
        clock.advanceFrames(1);
        return;
    }
    if (!(realElapsedMs > 0)) return;  // also NaN
    // The fraction is kept for the next turn: 16.7 ms moves the clock by 16 and carries 0.7, so
    // steps add up without drift.
    _carry += std::min(realElapsedMs, kMaxStepMs);
    const double whole = std::floor(_carry);
    _carry -= whole;
    if (whole > 0) clock.advance(static_cast<int64_t>(whole));
}

double FrameStepper::waitAfter(double turnMs) {
    if (!(turnMs >= 0)) turnMs = 0;  // also NaN: a clock that went back
    return turnMs < kFrameMs - kSlackMs ? kFrameMs - turnMs : 0;
}

}  // namespace platform
