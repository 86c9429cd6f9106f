/*
 * Drives the energy clock and the level clock through simulated time, so that minutes of play pass
 * at once and end on an exact millisecond. While the game runs, GlobalTime adds a point of energy
 * every 120 seconds and stops once the cap of 100 is reached; after an absence,
 * calculateMoreEnergy settles the time since the stored stamp and leaves the remainder to that
 * same clock. The level clock, TimeManager, is one shared instance that sends a tick each second
 * unless it is stopped or paused. Event spies, listeners and the game's record show the results.
 */
#include <gtest/gtest.h>

#include "core/CustomEvents.h"
#include "core/EventManager.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/GlobalTime.h"
#include "core/TimeManager.h"
#include "support/EventSpy.h"
#include "support/GameFixture.h"

namespace {

using testing_support::EventSpy;

// Pauses and resumes by posting events to the shared EventManager, so these tests also cover the
// clock's reaction to them, not only its counting.
class EnergyClock : public testing_support::GameFixture {
protected:
    void pause() { EventManager::instance().post(CustomEvents::GAME_PAUSING); }
    void resume() { EventManager::instance().post(CustomEvents::GAME_RESUMED); }
};

TEST_F(EnergyClock, FromNinetyFiveToAHundredInSixHundredSeconds) {
    EventSpy spy(EventManager::instance(), {CustomEvents::GLOBAL_TIME_END, CustomEvents::CHANGE_ENERGY_TEXT});
    info->setEnergy(95);
    // 599 s are four whole periods (480 s) and 119 s of the fifth, hence 99; the next second
    // completes the fifth.
    h.advance(599'000);
    EXPECT_EQ(info->energy(), 99u);
    h.advance(1000);
    EXPECT_EQ(info->energy(), 100u);
    EXPECT_EQ(spy.count(CustomEvents::GLOBAL_TIME_END), 1u);
    EXPECT_FALSE(GlobalTime::instance().timeTick());
    h.advance(1'000'000);
    EXPECT_EQ(info->energy(), 100u);
    EXPECT_EQ(spy.count(CustomEvents::GLOBAL_TIME_END), 1u);
}

// The cap is looked at when a period ends, not while it runs: the period begun at 99 has 30 + 90 =
// 120 s behind it and still pays its point on top of the reward, and only then does the clock
// stop.
TEST_F(EnergyClock, AClockAlreadyRunningAddsItsPointAboveTheCap) {
    info->setEnergy(99);
    h.advance(30'000);
    info->setEnergy(100);  // a reward
    h.advance(90'000);
    EXPECT_EQ(info->energy(), 101u);
    EXPECT_FALSE(GlobalTime::instance().timeTick());
}

TEST_F(EnergyClock, APauseAcrossTheEndOfAPeriodAddsNothing) {
    info->setEnergy(50);
    h.advance(100'000);
    pause();
    h.advance(40'000);  // the period ends at 120 s, during the pause
    EXPECT_EQ(info->energy(), 50u);
    EXPECT_DOUBLE_EQ(GlobalTime::instance().currentRestoreTime(), 100);  // the countdown carried on
    // The period that ended during the pause is lost, not paid late. The next one is already 20 s
    // old, so 100 s more bring the first point.
    resume();
    h.advance(100'000);
    EXPECT_EQ(info->energy(), 51u);
}

TEST_F(EnergyClock, TheCountdownAndTheDelta) {
    EventSpy spy(EventManager::instance(), {CustomEvents::CHANGE_TIME_TO_NEXT_ENERGY_TEXT});
    info->setEnergy(90);
    EXPECT_DOUBLE_EQ(GlobalTime::instance().getDeltaTime(), 0);
    h.advance(1000);
    EXPECT_EQ(std::any_cast<std::string>(spy.records().at(0).data), "1:59");
    h.advance(74'000);
    EXPECT_DOUBLE_EQ(GlobalTime::instance().currentRestoreTime(), 45);
    EXPECT_DOUBLE_EQ(GlobalTime::instance().getDeltaTime(), 75);
    // 1 + 74 + 45 s make one full period with a text for each second, so the 120th record, at
    // index 119, is the one that reads zero.
    h.advance(45'000);
    EXPECT_EQ(std::any_cast<std::string>(spy.records().at(119).data), "0:00");
}

TEST_F(EnergyClock, CatchUpCountsFromTheStamp) {
    const double now = 1'700'000'000'000.0;
    h.runtime().wallClock().set(static_cast<int64_t>(now));
    struct Case {
        uint32_t energy;
        double secondsAway;
        uint32_t after;
        double left;  // seconds left in the running period afterwards
    };
    // The time away is divided into 120 s periods, rounded down, and the rest is carried. 150 s
    // give one point and 30 s carried, leaving 90. Going back 300 s is -2.5 periods, rounded down
    // to -3: 50 becomes 47, and the half period left over leaves 60 s.
    const std::vector<Case> cases = {
        {50, 61, 50, 59},         // no whole period yet: the 61 s carry into the running one
        {50, 59, 50, 61},         //
        {50, 3 * 3600, 100, 120},  // capped
        {50, -600, 45, 120},       // the clock went back 10 minutes
        {3, -6000, 0, 120},        // and never below zero
        {50, 150, 51, 90},         // 1.25 periods
        {50, 180, 51, 60},         // 1.5
        {50, -300, 47, 60},        // -2.5: three taken back, half a period carried
        {100, 3600, 100, 0},       // at the cap nothing happens
        {50, -1e300, 0, 120},      // a broken stamp far in the future
        {50, 1e300, 100, 120},     // or far in the past
    };
    for (const auto& c : cases) {
        // Each case sets its own energy again, so none depends on the one before.
        info->restoreCounters({0, 0, c.energy, 5, 5, 5, 0, 0});
        // The stamp is in milliseconds; a negative time away puts it in the future.
        info->timeShutDown = now - c.secondsAway * 1000;
        GameManager::instance().calculateMoreEnergy();
        EXPECT_EQ(info->energy(), c.after) << c.secondsAway;
        // A case with 0 left leaves the countdown unchecked, since at the cap no period is
        // expected to run.
        if (c.left > 0) {
            EXPECT_DOUBLE_EQ(GlobalTime::instance().currentRestoreTime(), c.left) << c.secondsAway;
        }
    }
    // The carried seconds are paid by the running clock, no sooner.
    info->restoreCounters({0, 0, 50, 5, 5, 5, 0, 0});
    info->timeShutDown = now - 61'000;
    GameManager::instance().calculateMoreEnergy();
    h.advance(58'000);
    EXPECT_EQ(info->energy(), 50u);
    h.advance(1000);
    EXPECT_EQ(info->energy(), 51u);
}

TEST(LevelClock, StatesAndTicks) {
    testing_support::HeadlessStage h;
    auto clock = TimeManager::getInstance();
    EXPECT_TRUE(clock->isStop());
    EXPECT_FALSE(clock->isPause());
    int ticks = 0;
    clock->listen(CustomEvents::TIME_TICK, [&](platform::Event& e) {
        EXPECT_EQ(std::any_cast<std::shared_ptr<TimeManager>>(e.data), clock);
        ++ticks;
    });
    h.advance(3000);
    EXPECT_EQ(ticks, 0);

    struct Step {
        void (TimeManager::*op)();
        bool stop, pause;
    };
    // The steps form one chain, each starting from the state the last one left, so their order
    // matters. Stopped and paused are separate flags: a start does not lift a pause, a stop does,
    // and a stopped clock can still be marked as paused.
    const std::vector<Step> steps = {{&TimeManager::startTime, false, false}, {&TimeManager::pauseTime, false, true},
                                     {&TimeManager::startTime, false, true},  {&TimeManager::resumeTime, false, false},
                                     {&TimeManager::pauseTime, false, true},  {&TimeManager::stopTime, true, false},
                                     {&TimeManager::pauseTime, true, true},   {&TimeManager::resumeTime, true, false}};
    for (const auto& s : steps) {
        ((*clock).*s.op)();
        EXPECT_EQ(clock->isStop(), s.stop);
        EXPECT_EQ(clock->isPause(), s.pause);
    }
    // A hold keeps the clock paused through resumes and starts until it is released; a stop ends
    // every hold, and a stopped clock takes none.
    clock->stopTime();
    clock->startTime();
    clock->holdTime(TimeManager::Hold::PauseWindow);
    clock->holdTime(TimeManager::Hold::LastFind);
    clock->resumeTime();
    clock->startTime();
    EXPECT_TRUE(clock->isPause());
    // One hold is still in place, so the resume that follows must not get the clock going.
    clock->releaseHold(TimeManager::Hold::PauseWindow);
    clock->resumeTime();
    EXPECT_TRUE(clock->isPause());
    EXPECT_TRUE(clock->isHeldBy(TimeManager::Hold::LastFind));
    clock->stopTime();
    EXPECT_FALSE(clock->isHeld());
    clock->holdTime(TimeManager::Hold::LastFind);
    EXPECT_FALSE(clock->isHeld());
    EXPECT_FALSE(clock->isPause());
    h.advance(3000);
    EXPECT_EQ(ticks, 0);

    clock->startTime();
    // Two ticks and half a second. The pause drops that half, so after the resume a whole second
    // is needed again: 999 ms bring nothing, one more brings the third tick.
    h.advance(2500);
    EXPECT_EQ(ticks, 2);
    clock->pauseTime();  // a pause loses the partial second
    h.advance(10'000);
    clock->resumeTime();
    h.advance(999);
    EXPECT_EQ(ticks, 2);
    h.advance(1);
    EXPECT_EQ(ticks, 3);
}

TEST(LevelClock, ADestroyedClockIsReplacedAndItsListenersHearNothing) {
    testing_support::HeadlessStage h;
    auto old = TimeManager::getInstance();
    int oldTicks = 0, newTicks = 0;
    old->listen(CustomEvents::TIME_TICK, [&](platform::Event&) { ++oldTicks; });
    old->startTime();
    h.advance(1000);
    // From here getInstance builds a new clock, while the test still owns the old one through its
    // pointer. The old count must stay at the 1 tick heard before this, even after a second start.
    old->destroy();
    auto fresh = TimeManager::getInstance();
    EXPECT_NE(fresh, old);
    EXPECT_TRUE(fresh->isStop());
    fresh->listen(CustomEvents::TIME_TICK, [&](platform::Event&) { ++newTicks; });
    fresh->startTime();
    old->startTime();  // an old holder calling in is harmless
    h.advance(3000);
    EXPECT_EQ(oldTicks, 1);
    EXPECT_EQ(newTicks, 3);
}

TEST(LevelClock, OnlyGetInstanceBuildsOne) {
    testing_support::HeadlessStage h;
    try {
        // The constructor itself throws, so FAIL is reached only if a direct build succeeds.
        TimeManager direct;
        FAIL() << "built directly";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Error: Use TimeManager.getInstance() instead of the new keyword.");
    }
    EXPECT_EQ(TimeManager::getInstance(), TimeManager::getInstance());
}

}  // namespace
