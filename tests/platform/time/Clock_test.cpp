/*
 * Drives a virtual clock by hand and checks when timers, delayed calls and frame listeners fire.
 * Time moves only through the test's calls to advance, which stops at each due moment on the way,
 * so a callback reads its own exact due time from the clock and not the end of the step. Most
 * tests collect those times or labels in a vector and compare the whole list, which checks order,
 * count and moment together. The last tests cover the wall clock, the random source and a timer
 * made on the current runtime.
 */
#include "platform/time/Clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/time/Random.h"
#include "platform/time/Timer.h"
#include "platform/time/WallClock.h"
#include "support/LogCapture.h"

namespace {

using platform::Clock;
using platform::Event;
using platform::Timer;

TEST(Clock, TenSecondsGiveTenTicksOfASecondTimerInOneStepOrMany) {
    // The step size must not change what fires. A step of 10000 has to deliver ten ticks from one
    // call, while 7 does not divide 10000: after 1428 steps the clock stands at 9996, and the min
    // cuts the last step to 4.
    for (int64_t step : {10000, 1000, 16, 7, 1}) {
        Clock clock;
        auto timer = Timer::create(clock, 1000);
        std::vector<int64_t> at;
        timer->listen(Timer::kTimer, [&](Event&) { at.push_back(clock.now()); });
        timer->start();
        for (int64_t t = 0; t < 10000; t += step) clock.advance(std::min(step, 10000 - t));
        ASSERT_EQ(at.size(), 10u) << "step " << step;
        for (int i = 0; i < 10; ++i) EXPECT_EQ(at[i], 1000 * (i + 1));
        EXPECT_EQ(timer->currentCount(), 10);
    }
}

// 1000 ms does not divide evenly by 60, so frames fall 16 or 17 ms apart. The second, longer
// advance shows that this rounding does not add up: 11 seconds give exactly 660 frames.
TEST(Clock, SixtyFramesASecond) {
    Clock clock;
    int frames = 0;
    clock.frames().listen(Clock::kEnterFrame, [&](Event&) { ++frames; });
    clock.advance(1000);
    EXPECT_EQ(frames, 60);
    clock.advance(10000);
    EXPECT_EQ(frames, 660);
    EXPECT_EQ(clock.frameCount(), 660);
}

TEST(Clock, AStoppedTimerRestartsWithAFreshPeriod) {
    Clock clock;
    auto timer = Timer::create(clock, 1000);
    std::vector<int64_t> at;
    timer->listen(Timer::kTimer, [&](Event&) { at.push_back(clock.now()); });
    timer->start();
    clock.advance(1500);
    timer->stop();
    clock.advance(2000);  // nothing while stopped
    timer->start();       // at 3500: next tick at 4500, not on the old phase
    clock.advance(1200);
    EXPECT_EQ(at, (std::vector<int64_t>{1000, 4500}));
    // Reset stops the running timer as well as clearing its count.
    timer->reset();
    EXPECT_EQ(timer->currentCount(), 0);
    EXPECT_FALSE(timer->running());
}

// The third tick, at 3 * 40 = 120 ms, is delivered before the completion event of the same
// instant. The tick's event data is the count with that tick already included, so it starts at 1.
TEST(Clock, RepeatCountEndsWithTimerComplete) {
    Clock clock;
    auto timer = Timer::create(clock, 40, 3);
    std::vector<std::string> log;
    timer->listen(Timer::kTimer, [&](Event& e) { log.push_back("tick" + std::to_string(*e.dataAs<int>())); });
    timer->listen(Timer::kTimerComplete, [&](Event&) { log.push_back("complete@" + std::to_string(clock.now())); });
    timer->start();
    clock.advance(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"tick1", "tick2", "tick3", "complete@120"}));
    EXPECT_FALSE(timer->running());
}

TEST(Clock, AHandlerMayStopOrRestartItsTimer) {
    Clock clock;
    auto timer = Timer::create(clock, 100);
    std::vector<int64_t> at;
    // The handler changes the timer that is calling it. The new delay replaces the period just
    // begun at 200, so the next ticks come at 500 and 800, and 1100 lies beyond the advance.
    timer->listen(Timer::kTimer, [&](Event&) {
        at.push_back(clock.now());
        if (at.size() == 2) {
            timer->stop();
            timer->start();  // fresh period from 200
            timer->setDelay(300);
        }
    });
    timer->start();
    clock.advance(1000);
    EXPECT_EQ(at, (std::vector<int64_t>{100, 200, 500, 800}));
}

TEST(Clock, CallbacksDueTogetherRunInAFixedOrderBeforeTheFrame) {
    Clock clock;
    std::vector<std::string> log;
    // The three phases are listened to in another order than they run in, so the expected clips,
    // frame, tweens can only come from the phases themselves and not from the order of
    // registration.
    clock.frames(Clock::Phase::Tweens).listen(Clock::kEnterFrame, [&](Event&) {
        if (clock.now() == 1000) log.push_back("tweens");
    });
    clock.frames().listen(Clock::kEnterFrame, [&](Event&) {
        if (clock.now() == 1000) log.push_back("frame");
    });
    clock.frames(Clock::Phase::Clips).listen(Clock::kEnterFrame, [&](Event&) {
        if (clock.now() == 1000) log.push_back("clips");
    });
    auto timer = Timer::create(clock, 500);
    timer->listen(Timer::kTimer, [&](Event&) {
        if (clock.now() == 1000) log.push_back("timer");
    });
    timer->start();
    clock.callLater(1000, [&] { log.push_back("call-a"); });
    clock.callLater(1000, [&] { log.push_back("call-b"); });
    clock.advance(1000);
    // The timer's 1000 ms tick was scheduled (at 500) after the calls were (at 0).
    EXPECT_EQ(log, (std::vector<std::string>{"call-a", "call-b", "timer", "clips", "frame", "tweens"}));
}

TEST(Clock, DelayedCalls) {
    Clock clock;
    std::vector<std::string> log;
    auto cancelled = clock.callLater(100, [&] { log.push_back("cancelled"); });
    clock.callLater(100, [&] { log.push_back("kept@" + std::to_string(clock.now())); });
    auto owner = std::make_shared<int>(0);
    clock.callLater(50, [&] { log.push_back("owner gone"); }, owner);
    owner.reset();
    // Stops one millisecond short, so the cancel reaches a call that is still waiting. The call
    // with an owner was due at 50 and has been dropped by now, because its owner had gone.
    clock.advance(99);
    cancelled->cancel();
    clock.advance(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"kept@100"}));
    EXPECT_FALSE(cancelled->pending());
    EXPECT_EQ(clock.pendingCount(), 0u);
}

TEST(Clock, ACallScheduledInsideACallbackRunsInTheSameAdvanceWhenDue) {
    Clock clock;
    std::vector<int64_t> at;
    clock.callLater(10, [&] {
        at.push_back(clock.now());
        // A delay of 0 counts from the callback's time, 10, and is due at once, so it runs within
        // the same advance. The delay of 20 gives 30, past the end at 25, and waits for the next
        // advance.
        clock.callLater(0, [&] { at.push_back(clock.now()); });
        clock.callLater(20, [&] { at.push_back(clock.now()); });
    });
    clock.advance(25);
    EXPECT_EQ(at, (std::vector<int64_t>{10, 10}));
    clock.advance(5);
    EXPECT_EQ(at, (std::vector<int64_t>{10, 10, 30}));
}

// The only named pointer to the timer goes with the inner block. The ticks that follow show that
// starting a timer is enough to keep it alive.
TEST(Clock, ARunningTimerWithNoOwnerKeepsRunning) {
    Clock clock;
    int ticks = 0;
    {
        auto timer = Timer::create(clock, 100);
        timer->listen(Timer::kTimer, [&](Event&) { ++ticks; });
        timer->start();
    }
    clock.advance(300);
    EXPECT_EQ(ticks, 3);
}

// Handles kept past the end of their clock's runtime: every use is harmless and changes nothing.
TEST(Clock, TimersAndCallsOutlivingTheirClockAreInert) {
    // The clock is held by pointer so that it can be destroyed while the handles remain. One timer
    // is scheduled at that moment and the other was never started, since the two reach the missing
    // clock by different ways.
    auto clock = std::make_unique<Clock>();
    auto running = Timer::create(*clock, 100);
    auto idle = Timer::create(*clock, 100);
    running->start();
    auto call = clock->callLater(100, [] {});
    clock.reset();
    EXPECT_FALSE(running->running());
    EXPECT_FALSE(call->pending());
    running->stop();
    running->setDelay(50);
    idle->start();
    EXPECT_FALSE(idle->running());
    idle->reset();
    call->cancel();
}

TEST(Clock, ANestedAdvanceIsRefusedAndTimeNeverGoesBack) {
    Clock clock;
    testing_support::LogCapture logged;
    std::vector<int64_t> seen;
    // Advancing from inside a callback would move time under the loop that is delivering it. The
    // inner calls are refused with a log entry, so the callback at 10 still reads 10, the frame at
    // 16 still reads 16, and one frame is counted, not four.
    clock.callLater(10, [&] {
        clock.advance(100);
        seen.push_back(clock.now());
    });
    clock.frames().listen(Clock::kEnterFrame, [&](Event&) {
        clock.advanceFrames(3);
        seen.push_back(clock.now());
    });
    clock.advance(20);
    seen.push_back(clock.now());
    EXPECT_EQ(seen, (std::vector<int64_t>{10, 16, 20}));
    EXPECT_EQ(clock.frameCount(), 1);
    EXPECT_TRUE(logged.contains("advance"));
}

TEST(WallClock, InjectedFollowsTheVirtualClockAndMayGoBackwards) {
    Clock clock;
    platform::WallClock wall;
    EXPECT_GT(wall.nowMs(), 1600000000000);  // the system time by default
    // The given value is the wall time at the clock's present moment, here 0, and from then on
    // both move together. A later set replaces that with a fixed time, even an earlier one.
    wall.followClock(clock, 1'000'000);
    clock.advance(2500);
    EXPECT_EQ(wall.nowMs(), 1'002'500);
    wall.set(5);
    EXPECT_EQ(wall.nowMs(), 5);
}

TEST(Random, SeededIsRepeatableAndScriptedComesFirst) {
    platform::Random a(7), b(7);
    for (int i = 0; i < 100; ++i) {
        const double x = a.next();
        EXPECT_EQ(x, b.next());
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
    }
    // Scripted values are handed out in order before the seeded sequence goes on. Callers may rely
    // on a result below 1, for instance to pick an index, so a scripted 1.0 is lowered a little.
    a.script({0.25, 1.0});
    EXPECT_EQ(a.next(), 0.25);
    EXPECT_LT(a.next(), 1.0);  // clamped below 1
    EXPECT_EQ(a.scriptedLeft(), 0u);
}

TEST(Timer, CreatedOnTheCurrentRuntime) {
    // The runtime has to exist before the timer, which is given no clock and takes that of the
    // current runtime.
    platform::Runtime runtime;
    auto timer = Timer::create(250);
    int ticks = 0;
    timer->listen(Timer::kTimer, [&](Event&) { ++ticks; });
    timer->start();
    runtime.clock().advance(1000);
    EXPECT_EQ(ticks, 4);
    timer->stop();
}

}  // namespace
