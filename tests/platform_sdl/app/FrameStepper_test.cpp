#include "platform/app/FrameStepper.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/time/Clock.h"

namespace platform {
namespace {

TEST(FrameStepper, RealTimeCarriesFractionsAndCapsStalls) {
    Clock clock;
    FrameStepper stepper(FrameStepper::Mode::RealTime);
    for (int i = 0; i < 5; ++i) stepper.step(clock, 0.4);
    EXPECT_EQ(clock.now(), 2);              // 2.0 ms of 0.4s, none lost
    stepper.step(clock, 10 * 60 * 1000.0);  // a ten-minute stall
    EXPECT_EQ(clock.now(), 2 + static_cast<int64_t>(FrameStepper::kMaxStepMs));
    for (double bad : {-5.0, 0.0, std::nan("")}) stepper.step(clock, bad);
    EXPECT_EQ(clock.now(), 2 + static_cast<int64_t>(FrameStepper::kMaxStepMs));
}

TEST(FrameStepper, VirtualModeIgnoresRealTime) {
    Clock clock;
    FrameStepper stepper(FrameStepper::Mode::Virtual);
    stepper.step(clock, 500);
    stepper.step(clock, 0);
    EXPECT_EQ(clock.frameCount(), 2);
    EXPECT_EQ(clock.now(), Clock::frameTime(2));
}

// The loop waits out the rest of a frame after a short turn, also when the renderer claims vsync:
// a driver that claims it but returns at once must not make the loop spin.
TEST(FrameStepper, AShortTurnWaitsOutTheFrame) {
    const double frame = FrameStepper::kFrameMs;
    const std::pair<double, double> cases[] = {
        {0, frame}, {4, frame - 4}, {frame - 2, 2}, {frame - 0.5, 0},
        {frame, 0}, {40, 0},        {-3, frame},    {std::nan(""), frame},
    };
    for (const auto& [turn, wait] : cases) EXPECT_DOUBLE_EQ(FrameStepper::waitAfter(turn), wait) << turn;
}

}  // namespace
}  // namespace platform
