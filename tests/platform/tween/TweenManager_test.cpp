/*
 * Runs tweens on a runtime's virtual clock and checks the values they write, the order and time of
 * their callbacks, and when they let go of their objects. A tween is made at once but moves only
 * in the tween phase of a frame, so callbacks carry frame times such as 16, 50 or 116. Progress is
 * still measured from the moment of creation plus any delay, not from the first frame. Tests with
 * the fixture share its runtime, sprite and call log, while the table tests build a new runtime
 * for each row. Killing, overwriting and vanished owners are checked both for the values left
 * behind and for callbacks that must stay silent.
 */
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/display/Sprite.h"

namespace platform {
namespace {

// With a straight line the expected value is simply the share of time passed, which keeps the sums
// in the tests short.
const Ease kLinear(Ease::Linear, Ease::In);

// Frames fall every 16 or 17 ms; every multiple of 50 ms is a frame time, so the tests use those.
class TweenManagerTest : public testing::Test {
protected:
    // Takes an absolute time, so it has to be at or after the present one; the clock does not run
    // backwards.
    void advanceTo(int64_t ms) { runtime.clock().advance(ms - runtime.clock().now()); }
    int64_t now() { return runtime.clock().now(); }
    // Records "<what>@<ms>" in `calls`.
    std::function<void()> record(const std::string& what) {
        // The label is copied into the callback because the argument is gone by the time a tween
        // calls it.
        return [this, what] { calls.push_back(what + "@" + std::to_string(now())); };
    }

    // Stays first: members are initialised in the order they are declared, and the reference below
    // is taken from this one.
    Runtime runtime;
    TweenManager& tweens = runtime.tweens();
    std::shared_ptr<Sprite> sprite = make<Sprite>();
    std::vector<std::string> calls;
    int updates = 0;
};

TEST_F(TweenManagerTest, ToFollowsTheEaseFromWhereItStartsAndEndsExactlyOnTime) {
    sprite->setX(20);
    sprite->setAlpha(0.3);
    // Two properties with different start values share one tween. The callbacks show the frame
    // rule: onStart waits for the first frame at 16, yet at 50 the tween is exactly half done
    // because its time began at 0.
    tweens.to(sprite, 100, {{"x", 100}, {"alpha", 0.1}},
              TweenOptions()
                  .onStart(record("start"))
                  .onUpdate([this] { ++updates; })
                  .onComplete(record("complete")));
    advanceTo(50);
    EXPECT_DOUBLE_EQ(sprite->x(), 20 + 80 * 0.75);  // quadOut, the default
    EXPECT_TRUE(tweens.isTweening(sprite.get()));
    advanceTo(100);
    EXPECT_EQ(sprite->x(), 100);
    EXPECT_EQ(sprite->alpha(), 0.1);  // exact, not 0.3 + (0.1 - 0.3) * 1
    EXPECT_EQ(calls, (std::vector<std::string>{"start@16", "complete@100"}));
    EXPECT_EQ(updates, 6);  // one per frame
    EXPECT_FALSE(tweens.isTweening(sprite.get()));
    advanceTo(1000);
    EXPECT_EQ(calls.size(), 2u);
}

// Table tests: a fresh runtime for every row.
TEST(TweenManagerCases, RepeatsWithAndWithoutYoyoEndWhereTheyShouldAndCompleteOnce) {
    // The repeat number counts the runs after the first, so 1 means two runs. With yoyo each
    // second run goes back, which makes the end depend on parity: repeat 1 ends at 0, repeat 2 at
    // 100 and repeat 3 at 0 again. At 250 the second run is a quarter done, which is 25 going
    // forward or 75 going back.
    struct Case {
        int repeat;
        bool yoyo;
        double at250;  // a quarter into the second run
        double end;
    } cases[] = {
        {1, false, 25, 100}, {1, true, 75, 0}, {2, true, 75, 100}, {3, true, 75, 0}, {3, false, 25, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("repeat " + std::to_string(c.repeat) + (c.yoyo ? " yoyo" : ""));
        Runtime runtime;
        auto target = make<Sprite>();
        int completes = 0;
        runtime.tweens().to(
            target, 200, {{"x", 100}},
            TweenOptions().ease(kLinear).repeat(c.repeat).yoyo(c.yoyo).onComplete([&] { ++completes; }));
        const int64_t total = 200 * (c.repeat + 1);
        runtime.clock().advance(250);
        EXPECT_DOUBLE_EQ(target->x(), c.at250);
        // Stops 16 ms before the end, after the last frame that precedes it, so an early
        // completion would show. The remaining 16 ms reach the final frame exactly, as each total
        // is a multiple of 50.
        runtime.clock().advance(total - 250 - 16);
        EXPECT_EQ(completes, 0);
        runtime.clock().advance(16);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(target->x(), c.end);
        runtime.clock().advance(2000);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(target->x(), c.end);
        EXPECT_EQ(runtime.tweens().tweenCount(), 0u);
    }
}

TEST_F(TweenManagerTest, RepeatForeverYoyosUntilKilledAndCompletingEndsAtTheToValues) {
    tweens.to(sprite, 100, {{"y", 10}},
              TweenOptions().ease(kLinear).repeat(-1).yoyo().onComplete(record("complete")));
    advanceTo(10050);  // 100 runs and a half: going back
    EXPECT_DOUBLE_EQ(sprite->y(), 5);
    EXPECT_TRUE(tweens.isTweening(sprite.get()));
    // Completing does not freeze the value at the present 5 or follow the yoyo to its start. It
    // jumps to the value given to the tween and calls onComplete before returning, even though an
    // endless tween would not get there by itself.
    tweens.killTweensOf(sprite.get(), true);
    EXPECT_EQ(sprite->y(), 10);
    EXPECT_EQ(calls, (std::vector<std::string>{"complete@10050"}));
}

TEST_F(TweenManagerTest, DelayWaitsThenToStartsFromTheValueAtThatTime) {
    tweens.to(sprite, 100, {{"x", 100}},
              TweenOptions().delay(200).onStart(record("start")).onComplete(record("complete")));
    advanceTo(100);
    EXPECT_EQ(sprite->x(), 0);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(tweens.isTweening(sprite.get()));  // waiting counts
    // Changed while the tween still waits. The start value is read when the delay ends at 200, so
    // the tween covers 50 to 100; had it been read at creation, the value at 250 would be 75 and
    // not 87.5.
    sprite->setX(50);
    advanceTo(250);
    EXPECT_DOUBLE_EQ(sprite->x(), 50 + 50 * 0.75);
    advanceTo(300);
    EXPECT_EQ(sprite->x(), 100);
    EXPECT_EQ(calls, (std::vector<std::string>{"start@200", "complete@300"}));
}

TEST_F(TweenManagerTest, FromAndFromToShowTheirStartValuesAtOnceEvenWithADelay) {
    auto other = make<Sprite>();
    sprite->setAlpha(0.8);
    // Here the given 0 is the start, and the alpha of 0.8 found at creation becomes the end. It
    // has to be remembered before the start value is written, or the tween would run from 0 to 0.
    tweens.from(sprite, 100, {{"alpha", 0}}, TweenOptions().delay(100).ease(kLinear));
    // One "scale" entry drives both axes, so the checks read scaleY in one place and scaleX in
    // another. Half way from 0.5 to 2 is 1.25.
    tweens.fromTo(other, 100, {{"scale", 0.5}}, {{"scale", 2}}, TweenOptions().delay(100).ease(kLinear));
    EXPECT_EQ(sprite->alpha(), 0);
    EXPECT_EQ(other->scaleY(), 0.5);
    advanceTo(150);
    EXPECT_DOUBLE_EQ(sprite->alpha(), 0.4);
    EXPECT_DOUBLE_EQ(other->scaleX(), 1.25);
    advanceTo(200);
    EXPECT_EQ(sprite->alpha(), 0.8);
    EXPECT_EQ(other->scaleY(), 2);
}

TEST(TweenManagerCases, KillTweensOfStopsOnlyThatTargetAndCompletesWhenAsked) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "complete" : "stop");
        Runtime runtime;
        auto target = make<Sprite>(), other = make<Sprite>();
        std::weak_ptr<Sprite> watch = target;
        std::vector<std::string> done;
        // Each callback keeps its own copy of the label but writes to the shared list, which has
        // to outlive the tweens.
        auto note = [&](std::string what) { return [&done, what] { done.push_back(what); }; };
        TweenManager& tweens = runtime.tweens();
        tweens.to(target, 200, {{"x", 100}}, TweenOptions().ease(kLinear).onComplete(note("x")));
        // Still in its delay when the kill comes at 100. Completing it must therefore start it
        // first, which is why "alpha start" is expected before "alpha"; a plain kill calls
        // neither.
        tweens.to(target, 200, {{"alpha", 0}},
                  TweenOptions().delay(500).onStart(note("alpha start")).onComplete(note("alpha")));
        tweens.to(other, 200, {{"x", 100}}, TweenOptions().ease(kLinear).onComplete(note("other")));
        EXPECT_EQ(tweens.tweenCount(target.get()), 2u);
        runtime.clock().advance(100);

        tweens.killTweensOf(target.get(), complete);
        EXPECT_FALSE(tweens.isTweening(target.get()));
        EXPECT_EQ(tweens.tweenCount(other.get()), 1u);
        if (complete) {
            EXPECT_EQ(target->x(), 100);
            EXPECT_EQ(target->alpha(), 0);
            EXPECT_EQ(done, (std::vector<std::string>{"x", "alpha start", "alpha"}));
        } else {
            EXPECT_EQ(target->x(), 50);
            EXPECT_EQ(target->alpha(), 1);
            EXPECT_TRUE(done.empty());
        }
        runtime.clock().advance(50);
        EXPECT_EQ(target->x(), complete ? 100 : 50);  // a killed tween writes no more
        // Empties the list so that the last check sees only what happens after the kill, which
        // must be the other target's completion alone.
        done.clear();
        target.reset();
        runtime.clock().advance(1000);
        EXPECT_TRUE(watch.expired());  // the tweens let go of it
        EXPECT_EQ(done, (std::vector<std::string>{"other"}));
        EXPECT_EQ(other->x(), 100);
    }
}

// A game object whose teardown stops its tweens; its callbacks use the raw pointer, so a call
// after it is gone would be caught by the address sanitizer.
class Gem : public Sprite {
public:
    void sparkle(TweenManager& tweens) {
        tweens.to(self<Gem>(), 300, {{"alpha", 0}},
                  TweenOptions().onUpdate([this] { ++updates; }).onComplete([this] { ++completes; }));
        // The object is passed along with the call so that killing by target finds it too. Without
        // it the call would survive destroy and use a raw pointer to an object that is gone.
        tweens.delayedCall(
            200, [this] { ++completes; }, self<Gem>());
    }
    // Kills without completing, so no callback runs during the teardown itself.
    void destroy(TweenManager& tweens) { tweens.killTweensOf(this); }
    int updates = 0;
    int completes = 0;
};

TEST_F(TweenManagerTest, AnObjectDestroyedMidwayIsNeverCalledBack) {
    auto gem = make<Gem>();
    std::weak_ptr<Gem> watch = gem;
    gem->sparkle(tweens);
    advanceTo(100);
    const int updatesSoFar = gem->updates;
    // Makes sure the callback did run before the teardown; otherwise the silence checked
    // afterwards would prove nothing.
    EXPECT_GT(updatesSoFar, 0);
    EXPECT_EQ(tweens.tweenCount(gem.get()), 2u);  // the tween and the delayed call
    gem->destroy(tweens);
    EXPECT_EQ(gem->updates, updatesSoFar);
    EXPECT_EQ(tweens.tweenCount(gem.get()), 0u);
    gem.reset();
    advanceTo(1000);
    EXPECT_TRUE(watch.expired());
}

TEST_F(TweenManagerTest, ATweenWhoseOwnerIsGoneStopsAndNeverCallsBack) {
    // An owner is a lifetime that a tween depends on without extending it, separate from the
    // target it moves. Both owners are plain integers here, since only their lifetime matters.
    auto owner = std::make_shared<int>(0);
    auto quitter = std::make_shared<int>(0);  // let go by its own tween's onStart
    std::weak_ptr<Sprite> watch = sprite;
    int completes = 0, calls = 0, quitterUpdates = 0;
    tweens.to(sprite, 300, {{"x", 100}},
              TweenOptions().owner(owner).onUpdate([&] { ++updates; }).onComplete([&] { ++completes; }));
    tweens.to(sprite, 300, {{"y", 100}},
              TweenOptions()
                  .owner(quitter)
                  .onStart([&] { quitter.reset(); })
                  .onUpdate([&] { ++quitterUpdates; })
                  .onComplete([&] { ++completes; }));
    tweens.delayedCall(
        200, [&] { ++calls; }, owner);
    advanceTo(100);
    EXPECT_EQ(quitterUpdates, 0);
    const int updatesSoFar = updates;
    const double x = sprite->x();
    owner.reset();
    // Checked before time moves: a tween whose owner has gone stops counting at once and does not
    // wait for the next frame. The delayed call, which was given the same owner, is gone as well.
    EXPECT_EQ(tweens.tweenCount(), 0u);
    advanceTo(150);
    EXPECT_EQ(sprite->x(), x);  // stopped where it was
    // The target is released only now, so the final check can tell whether the stopped tweens
    // still hold it.
    sprite.reset();
    advanceTo(1000);
    EXPECT_EQ(updates, updatesSoFar);
    EXPECT_EQ(completes + calls, 0);
    EXPECT_TRUE(watch.expired());  // dropped, not held until the end
}

TEST_F(TweenManagerTest, TweensOfOneTargetRunSideBySideUnlessOneOverwrites) {
    sprite->setScale(1);
    auto both = tweens.to(sprite, 200, {{"x", 100}, {"alpha", 0}},
                          TweenOptions().ease(kLinear).onComplete(record("both")));
    // Made second, so in each frame it writes after the first tween and its x is the one that
    // shows. In the frame at 16 the first has already written 100 * 16 / 200 = 8, which becomes
    // this one's start, and half way to 300 is 154.
    tweens.to(sprite, 200, {{"x", 300}}, TweenOptions().ease(kLinear).onComplete(record("x only")));
    tweens.to(sprite, 200, {{"y", 50}}, TweenOptions().ease(kLinear).onComplete(record("y")));
    tweens.to(sprite, 200, {{"scaleX", 3}}, TweenOptions().ease(kLinear).onComplete(record("scaleX")));
    advanceTo(100);
    EXPECT_EQ(tweens.tweenCount(sprite.get()), 4u);
    // Without overwrite both write x: the later one started from the 8 the earlier one wrote in
    // the first frame, and writes last.
    EXPECT_DOUBLE_EQ(sprite->x(), 8 + (300 - 8) * 0.5);

    // Overwriting works by property, not by whole tween. The first tween loses x but keeps alpha
    // and still completes, while "x only" and "scaleX" have nothing left to drive and end without
    // their onComplete. The tween on y shares no property and is untouched.
    tweens.to(sprite, 100, {{"x", -100}, {"scale", 2}},
              TweenOptions().ease(kLinear).overwrite().onComplete(record("new")));
    advanceTo(200);
    EXPECT_EQ(sprite->x(), -100);
    EXPECT_EQ(sprite->scaleX(), 2);  // "scale" takes "scaleX" over
    EXPECT_EQ(sprite->alpha(), 0);   // the rest of the older tween ran on
    EXPECT_EQ(sprite->y(), 50);
    EXPECT_EQ(calls, (std::vector<std::string>{"both@200", "y@200", "new@200"}));
    EXPECT_FALSE(both->active());
}

TEST_F(TweenManagerTest, DelayedCallsRunOnTheVirtualClockAndPauseOrKillLikeTweens) {
    tweens.delayedCall(100, record("plain"));
    // No frame falls on 110, so the call waits for the next one at 116.
    tweens.delayedCall(110, record("between frames"));
    auto paused = tweens.delayedCall(100, record("paused"));
    auto killed = tweens.delayedCall(100, record("killed"));
    advanceTo(50);
    // Paused with 50 of its 100 ms used. The time spent paused does not count, so after resuming
    // at 150 it needs the other 50 and runs at 200.
    paused->pause();
    killed->kill();
    advanceTo(150);
    paused->resume();
    advanceTo(1000);
    EXPECT_EQ(calls, (std::vector<std::string>{"plain@100", "between frames@116", "paused@200"}));
}

TEST_F(TweenManagerTest, AStaggeredGroupStartsEachTargetLaterAndReportsTheEnd) {
    const TweenManager::Targets row = {make<Sprite>(), make<Sprite>(), make<Sprite>()};
    // The options apply to each target, so onStart is logged three times, while the last argument
    // belongs to the group and is called once. The starts lie at 0, 50 and 100, which puts the end
    // of the group at 100 + 100 = 200.
    tweens.staggerTo(row, 100, {{"x", 100}}, 50, TweenOptions().onStart(record("start")), record("all"));
    auto xs = [&] { return std::vector<double>{row[0]->x(), row[1]->x(), row[2]->x()}; };
    advanceTo(50);
    EXPECT_EQ(xs(), (std::vector<double>{75, 0, 0}));
    advanceTo(100);
    EXPECT_EQ(xs(), (std::vector<double>{100, 75, 0}));
    advanceTo(1000);
    EXPECT_EQ(xs(), (std::vector<double>{100, 100, 100}));
    EXPECT_EQ(calls, (std::vector<std::string>{"start@16", "start@50", "start@100", "all@200"}));
}

// The end of a group is reported once, when its last member to end has ended, however it ends.
TEST(TweenManagerCases, AStaggeredGroupReportsItsEndOnceWhenItsLastMemberEnds) {
    // At 60 the first member is running, the second has just begun and the third still waits for
    // its start at 100. Ending only the third leaves the second as the last, with its end at 50 +
    // 100 = 150. A group without targets has nothing to wait for and reports in the first frame,
    // at 16.
    struct Case {
        const char* name;
        int targets;
        std::function<void(TweenManager&, const TweenManager::Targets&)> at60;
        std::vector<std::string> expected;
    } cases[] = {
        {"runs out", 3, nullptr, {"all@200"}},
        {"empty", 0, nullptr, {"all@16"}},
        {"last completed early",
         3,
         [](TweenManager& t, const auto& row) { t.killTweensOf(row[2].get(), true); },
         {"all@150"}},
        {"last killed",
         3,
         [](TweenManager& t, const auto& row) { t.killTweensOf(row[2].get()); },
         {"all@150"}},
        {"all killed",
         3,
         [](TweenManager& t, const auto& row) {
             for (const auto& target : row) t.killTweensOf(target.get());
         },
         {"all@66"}},  // at the next update
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime runtime;
        TweenManager::Targets row;
        for (int i = 0; i < c.targets; ++i) row.push_back(make<Sprite>());
        std::vector<std::string> calls;
        // Logs through the clock because the time of the report is what tells the rows apart.
        runtime.tweens().staggerTo(row, 100, {{"x", 100}}, 50, {},
                                   [&] { calls.push_back("all@" + std::to_string(runtime.clock().now())); });
        runtime.clock().advance(60);
        // Rows that let the group run by itself have an empty function here, and calling one would
        // throw.
        if (c.at60) c.at60(runtime.tweens(), row);
        runtime.clock().advance(1000);
        EXPECT_EQ(calls, c.expected);
    }
}

// The clock's calls run at their exact millisecond, before that instant's frame; the tweens'
// delayed calls run in the tween phase of the first frame at or after theirs.
TEST_F(TweenManagerTest, TheClocksCallsAndTheTweensDelayedCallsRunInADefinedOrder) {
    Clock& clock = runtime.clock();
    // The calls are made in mixed order so that the log has to be sorted by time and phase. At 100
    // three things meet: the clock's call, the frame listener, then the tween phase. The tween
    // call for 110 has to wait for the frame at 116, and the one for 120 for the frame at 133.
    tweens.delayedCall(100, record("tween 100"));
    clock.callLater(100, record("clock 100"));
    tweens.delayedCall(110, record("tween 110"));
    clock.callLater(110, record("clock 110"));
    tweens.delayedCall(120, record("tween 120"));
    clock.callLater(117, record("clock 117"));
    clock.frames().listen(Clock::kEnterFrame, [this](Event&) {
        if (now() == 100) calls.push_back("frame@100");
    });
    advanceTo(1000);
    EXPECT_EQ(calls, (std::vector<std::string>{"clock 100@100", "frame@100", "tween 100@100", "clock 110@110",
                                               "tween 110@116", "clock 117@117", "tween 120@133"}));
}

// An event names its target as an event source: the tweens of that object are still found.
TEST_F(TweenManagerTest, KillTweensOfFindsAnObjectByAnyOfItsBasePointers) {
    tweens.to(sprite, 100, {{"x", 100}});
    tweens.delayedCall(50, record("call"), sprite);
    // A pointer to a base class may hold another address than the pointer to the whole object, so
    // comparing raw addresses could miss the sprite. Both the tween and the delayed call must be
    // found this way.
    const EventSource* asSource = sprite.get();
    EXPECT_EQ(tweens.tweenCount(asSource), 2u);
    tweens.killTweensOf(asSource);
    advanceTo(200);
    EXPECT_EQ(sprite->x(), 0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TweenManagerTest, AlongACircleMovesXAndY) {
    tweens.alongCircle(sprite, 200,
                       {.centre = {100, 100}, .radius = 50, .startDegrees = 0, .endDegrees = 180},
                       TweenOptions().ease(kLinear));
    // At 50 ms of 200 the angle is 45 degrees, where cosine and sine are both 1 / sqrt(2), so x
    // and y each lie about 35.36 from the centre. Angle 0 is the point at greater x, and a growing
    // angle first raises y.
    const double half = 50 / std::sqrt(2.0);
    struct Step {
        int64_t at;
        double x, y;
    } steps[] = {
        {50, 100 + half, 100 + half}, {100, 100, 150}, {150, 100 - half, 100 + half}, {200, 50, 100}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        advanceTo(s.at);
        // Compared with a small tolerance because sine and cosine round: the cosine of 90 degrees
        // does not come out as exactly 0.
        EXPECT_NEAR(sprite->x(), s.x, 1e-9);
        EXPECT_NEAR(sprite->y(), s.y, 1e-9);
    }
    EXPECT_FALSE(tweens.isTweening(sprite.get()));
}

TEST_F(TweenManagerTest, AValueTweenDrivesASetterAndKeepsItsTargetAlive) {
    struct Channel {
        double volume = 1;
    };
    auto channel = std::make_shared<Channel>();
    std::weak_ptr<Channel> watch = channel;
    // The setter gets a raw pointer on purpose. If it captured the shared one it would keep the
    // channel alive itself, and the test could not show that the tween does so through its target
    // argument.
    Channel* raw = channel.get();
    auto handle = tweens.tweenValue([raw](double v) { raw->volume = v; }, 200, 1, 0,
                                    TweenOptions().ease(kLinear), channel);
    channel.reset();
    advanceTo(100);
    // Fatal on failure, because the next line reads through the raw pointer and needs the channel
    // to be there.
    ASSERT_FALSE(watch.expired());
    EXPECT_DOUBLE_EQ(raw->volume, 0.5);
    tweens.killTweensOf(raw);
    advanceTo(150);
    EXPECT_FALSE(handle->active());
    EXPECT_TRUE(watch.expired());  // the handle we still hold does not keep it
}

TEST_F(TweenManagerTest, CallbacksMayAddAndKillTweensDuringTheUpdate) {
    auto second = make<Sprite>();
    std::weak_ptr<Sprite> watchSecond = second;
    // Filled in only after the tween that kills it has been made. That works because the callback
    // refers to the variable and first runs in a later frame, not inside the call that creates the
    // tween.
    std::shared_ptr<Tween> victim;
    std::weak_ptr<Tween> selfKilling;
    // First in the list: kills a tween further down before its turn, and makes a new one.
    tweens.to(sprite, 100, {{"x", 10}},
              TweenOptions()
                  .onStart([&] {
                      victim->kill();
                      // Added while the list is being updated, at 16, so its 100 ms end at 116.
                      // Its target also has tweens that are killed in this same frame, which must
                      // not disturb it.
                      tweens.to(second, 100, {{"y", 10}}, TweenOptions().onComplete(record("made")));
                  })
                  .onComplete(record("x")));
    // Stands behind its killer in the list, so it must be skipped in the very frame that would
    // have given it its first update. The label "victim" is therefore absent from the expected
    // log.
    victim = tweens.to(second, 100, {{"x", 10}}, TweenOptions().onUpdate(record("victim")));
    selfKilling = tweens.to(second, 100, {{"alpha", 0}},
                            TweenOptions()
                                .onUpdate([&] {
                                    // Ends the tween from inside its own update, while the tween
                                    // is still being worked on. It must not be updated again, so
                                    // "self" appears once, and must not complete.
                                    selfKilling.lock()->kill();
                                    calls.push_back("self");
                                })
                                .onComplete(record("never")));
    tweens.to(second, 100, {{"rotation", 90}}, TweenOptions().repeat(-1).onComplete(record("never")));
    // Completes the other tweens of its own target from inside its own callback.
    tweens.to(sprite, 50, {{"y", 5}}, TweenOptions().onComplete([&] {
        // Runs at 50 inside a completion. The x tween of the same sprite is finished early, which
        // puts "x@50" before "y done", and the tween that is just completing must not be completed
        // a second time.
        tweens.killTweensOf(sprite.get(), true);
        calls.push_back("y done");
    }));
    // A chain of delayed calls, the last of which kills everything and lets the targets go.
    tweens.delayedCall(0, [&] {
        tweens.delayedCall(0, [&] {
            calls.push_back("chain");
            tweens.delayedCall(250, [&] {
                // Called from a delayed call that is itself in the list. Nothing is completed by
                // it, so the endless tween's "never" stays out of the log, and both targets can be
                // released straight after.
                tweens.killAll();
                sprite.reset();
                second.reset();
                calls.push_back("all killed");
            });
        });
    });
    advanceTo(1000);
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "chain", "x@50", "y done", "made@116", "all killed"}));
    EXPECT_TRUE(watchSecond.expired());  // the endless tween let it go
    EXPECT_EQ(tweens.tweenCount(), 0u);
}

// A failed tween still has to report its end on time, since game code may wait for the callback to
// go on. The four bad inputs are an unknown property, no target, no setter and a filter that has
// vanished; the good x beside the unknown property is still driven to 10.
TEST_F(TweenManagerTest, BadInputLogsAndStillKeepsTime) {
    auto glowing = make<Sprite>();
    glowing->filters.push_back(GlowFilter{});
    testing::internal::CaptureStderr();
    tweens.to(sprite, 100, {{"wobble", 3}, {"x", 10}}, TweenOptions().onComplete(record("sprite")));
    tweens.to(nullptr, 100, {{"x", 10}}, TweenOptions().onComplete(record("nothing")));
    tweens.tweenValue(nullptr, 100, 0, 1, TweenOptions().onComplete(record("no setter")));
    // The glow is there when the tween is made and gone when its delay ends.
    tweens.to(glowing, 50, {{"glowStrength", 8}}, TweenOptions().delay(50).onComplete(record("glow")));
    // The property is valid at creation and fails only when the delay ends, so the problem has to
    // be noticed at the start of the run. The tween then keeps time with nothing to write and
    // completes at 50 + 50 = 100.
    glowing->filters.clear();
    advanceTo(100);
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("wobble"), std::string::npos);
    EXPECT_NE(logged.find("glowStrength"), std::string::npos);
    // One line for each bad input: a tween that logged its problem again in each frame would give
    // more.
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 4);
    EXPECT_EQ(sprite->x(), 10);
    EXPECT_EQ(calls, (std::vector<std::string>{"sprite@100", "nothing@100", "no setter@100", "glow@100"}));
}

}  // namespace
}  // namespace platform
