/*
 * Checks two effects of the tween manager on a sprite: a pulse, which grows it and brings it back,
 * and a blink, which fades it. Each test starts an effect, moves time on by milliseconds, and
 * compares the sprite's state with the completion events the spy has counted. The rule behind the
 * pulse tests is that a sprite ends exactly where it rested, even when its pulse is restarted,
 * replaced or stopped half-way. A blink keeps no such promise and leaves the alpha it has reached.
 */
#include "display/TweenManager.h"

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "platform/display/Sprite.h"
#include "support/EventSpy.h"
#include "support/GameFixture.h"

namespace {

using testing_support::EventSpy;

class PulseAndBlink : public testing_support::GameFixture {
protected:
    // The rest state that the pulse tests compare with is x 100, y 50 and scale 1.
    PulseAndBlink() {
        icon = platform::make<platform::Sprite>();
        icon->setPosition(100, 50);
        h.stage().addChild(icon);
    }
    Managers::TweenManager& tm() { return *Managers::TweenManager::getInstance(); }
    std::shared_ptr<platform::Sprite> icon;
    EventSpy spy{EventManager::instance(), {CustomEvents::TWEEN_COMPLETE, CustomEvents::FADE_COMPLETE}};
};

TEST_F(PulseAndBlink, APulseGrowsTowardItsPointAndEndsAtRest) {
    // One loop takes 0.25 s out and 0.25 s back. At 250 ms the icon is at its largest and sits on
    // the given point; 300 ms later, at 550, the pulse is over.
    tm().scaleTween(icon, 1, 0.25, 1.3, 1.3, 0, platform::Point{92, 42});
    h.advance(250);
    EXPECT_NEAR(icon->scaleX(), 1.3, 1e-9);
    EXPECT_NEAR(icon->x(), 92, 1e-9);
    EXPECT_EQ(spy.count(CustomEvents::TWEEN_COMPLETE), 0u);
    h.advance(300);
    EXPECT_EQ(spy.count(CustomEvents::TWEEN_COMPLETE), 1u);
    EXPECT_EQ(icon->x(), 100);
    EXPECT_EQ(icon->y(), 50);
    EXPECT_EQ(icon->scaleX(), 1);
}

TEST_F(PulseAndBlink, OverlappingPulsesStillEndAtRest) {
    auto other = platform::make<platform::Sprite>();
    other->setPosition(300, 300);
    h.stage().addChild(other);
    tm().scaleTween(icon, 1, 0.25, 1.3, 1.3, 0, platform::Point{92, 42});
    // 120 ms is inside the growing half, so the icon is off its rest when the second pulse starts.
    // Taking that position as the new rest would leave the icon displaced for good.
    h.advance(120);
    tm().scaleTween(icon, 1, 0.25, 1.3, 1.3, 0, platform::Point{92, 42});  // mid-way: from the same rest
    tm().scaleTween(other, 2, 0.1, 1.5, 1.5);                             // about its origin, in place
    h.advance(100);
    EXPECT_EQ(other->x(), 300);
    h.advance(2000);
    EXPECT_EQ(icon->x(), 100);
    EXPECT_EQ(icon->y(), 50);
    EXPECT_EQ(icon->scaleY(), 1);
    EXPECT_EQ(other->scaleX(), 1);
    // Three calls, two events: the interrupted pulse posts no completion of its own.
    EXPECT_EQ(spy.count(CustomEvents::TWEEN_COMPLETE), 2u);
}

TEST_F(PulseAndBlink, DestroyTweenStopsOnlyTheLastTargetAndPutsItAtRest) {
    auto other = platform::make<platform::Sprite>();
    other->setPosition(300, 300);
    h.stage().addChild(other);
    tm().scaleTween(other, 1, 0.25, 1.3, 1.3, 0, platform::Point{292, 292});  // a counter's icon
    // Started last on purpose, since destroyTween() acts on the latest target only.
    tm().scaleTween(icon, 1, 0.7, 1.4, 1.4, 0, platform::Point{90, 45});    // the panel's score
    h.advance(120);
    tm().destroyTween();  // the panel goes
    EXPECT_EQ(icon->x(), 100);
    EXPECT_EQ(icon->y(), 50);
    EXPECT_EQ(icon->scaleX(), 1);
    EXPECT_FALSE(tm().pulsing(icon.get()));
    EXPECT_TRUE(tm().pulsing(other.get()));
    EXPECT_GT(other->scaleX(), 1);
    // The stopped pulse would have lasted 2 x 0.7 s. At 1120 ms it would still be under way, so a
    // tween left running would show as a displaced icon.
    h.advance(1000);
    EXPECT_EQ(icon->x(), 100);  // nothing moves it afterwards
    EXPECT_EQ(icon->scaleY(), 1);
    EXPECT_EQ(other->x(), 300);  // the other icon finished its pulse, at rest
    EXPECT_EQ(other->y(), 300);
    EXPECT_EQ(other->scaleX(), 1);
    EXPECT_EQ(spy.count(CustomEvents::TWEEN_COMPLETE), 1u);
    tm().destroyTween();  // nothing pulses: nothing happens
    EXPECT_EQ(other->scaleX(), 1);
}

TEST_F(PulseAndBlink, NoLoopsOverARunningPulseEndItAtRest) {
    // With or without a delay, the call with no loops must put the icon at rest immediately, not
    // when the delay ends.
    for (double delay : {0.0, 1.5}) {
        SCOPED_TRACE(delay);
        tm().scaleTween(icon, 1, 0.25, 1.3, 1.3, 0, platform::Point{92, 42});
        h.advance(150);
        ASSERT_GT(icon->scaleX(), 1);
        tm().scaleTween(icon, 0, 0.25, 1.3, 1.3, delay);
        EXPECT_EQ(icon->x(), 100);
        EXPECT_EQ(icon->y(), 50);
        EXPECT_EQ(icon->scaleX(), 1);
        h.advance(2000);
        EXPECT_EQ(icon->x(), 100);
        EXPECT_EQ(icon->scaleY(), 1);
        EXPECT_FALSE(tm().pulsing(icon.get()));
    }
}

TEST_F(PulseAndBlink, NoLoopsCompleteAfterTheDelay) {
    tm().scaleTween(icon, 0, 0.7, 1.4, 1.4, 1.5);
    // Only the 1.5 s delay counts, not the 0.7 s duration: nothing at 1400 ms, one event by 1600.
    h.advance(1400);
    EXPECT_EQ(spy.count(CustomEvents::TWEEN_COMPLETE), 0u);
    h.advance(200);
    EXPECT_EQ(spy.count(CustomEvents::TWEEN_COMPLETE), 1u);
    tm().scaleTween(icon, 0, 0.7, 1.4, 1.4);
    EXPECT_EQ(spy.count(CustomEvents::TWEEN_COMPLETE), 2u);  // at once without a delay
}

TEST_F(PulseAndBlink, BlinkSteps) {
    struct Case {
        int counts;
        double startAlpha;
        int64_t doneBy;  // ms
        double endAlpha;
    };
    // The door: one fade-out of 1 s after 0.1 s. Counts 0: at once. An invisible object: one fade-in
    // after 0.1 x 2 s.
    const std::vector<Case> cases = {{1, 1.0, 1100, 0.0}, {0, 1.0, 0, 1.0}, {1, 0.0, 1200, 1.0}};
    for (const auto& c : cases) {
        // The icon and the spy are shared by the cases, so both are reset before each fade.
        spy.clear();
        icon->setAlpha(c.startAlpha);
        tm().fadeObject(icon, c.counts, 2, 1, 0.1);
        if (c.doneBy > 0) {
            // Brackets the expected end by 20 ms on either side: for 1100 ms, nothing yet at 1080
            // and done by 1120.
            h.advance(c.doneBy - 20);
            EXPECT_EQ(spy.count(CustomEvents::FADE_COMPLETE), 0u) << c.counts;
            h.advance(40);
        }
        ASSERT_EQ(spy.count(CustomEvents::FADE_COMPLETE), 1u) << c.counts;
        EXPECT_EQ(std::any_cast<std::shared_ptr<platform::DisplayObject>>(spy.records()[0].data), icon);
        EXPECT_NEAR(icon->alpha(), c.endAlpha, 1e-9) << c.counts;
        EXPECT_FALSE(tm().blinking());
    }
}

TEST_F(PulseAndBlink, AnEndlessBlinkEndsWhenItsObjectLeavesTheStage) {
    tm().fadeObject(icon, -1, 0, 1, 0);  // the red clock bar
    // Fades of 1 s without a delay put 5.5 s in the middle of one, so the alpha lies strictly
    // between 0 and 1.
    h.advance(5500);
    EXPECT_EQ(spy.count(CustomEvents::FADE_COMPLETE), 0u);
    const double partWay = icon->alpha();
    EXPECT_GT(partWay, 0);
    EXPECT_LT(partWay, 1);
    icon->removeFromParent();
    // The event is posted during the removal itself; no time has to pass.
    EXPECT_EQ(spy.count(CustomEvents::FADE_COMPLETE), 1u);
    h.advance(3000);
    EXPECT_EQ(icon->alpha(), partWay);  // left part-way
}

}  // namespace
