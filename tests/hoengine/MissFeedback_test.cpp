/*
 * Checks three notices laid over play: the points popup, the warning about bad clicks and the note
 * shown on a zoom. The popup and the warning run on time and take themselves off the stage, while
 * the note waits for a click. They also differ in what they do to the level clock: the warning
 * lets it run, and the note pauses it until it closes. Times are stepped to one millisecond before
 * each automatic end and then over it, which pins the exact duration.
 */
#include <gtest/gtest.h>

#include "core/TimeManager.h"
#include "display/ArtFixture.h"
#include "display/Text.h"
#include "hoengine/BadClick.h"
#include "hoengine/BadClicksScreen.h"
#include "hoengine/TutorialOnZoom.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"

namespace {

class MissFeedback : public testing_support::ArtFixture {};

TEST_F(MissFeedback, ThePointsPopupSwellsWaitsRisesFadingAndGoesAfterOnePointSixSeconds) {
    struct Case {
        int32_t points;
        bool combo;
        const char* text;
    };
    // The sum of the steps below is 400 + 500 + 700 = 1600 ms. Growth is complete at 400, the
    // popup is still unmoved and opaque at 900, and at 1600 it has risen from y 400 to 200 and
    // faded out.
    for (const Case& c : {Case{9, false, "+9"}, Case{7, true, "combo +7"}, Case{1, false, "+1"}}) {
        SCOPED_TRACE(c.text);
        auto popup = platform::make<BadClick>(false, c.points, c.combo);
        EXPECT_EQ(popup->info(), c.text);
        EXPECT_EQ(popup->tf()->text(), c.text);
        EXPECT_EQ(popup->tf()->defaultFormat().color, 0x32D1B1u);
        EXPECT_EQ(popup->tf()->defaultFormat().size, 36);
        EXPECT_FALSE(popup->tf()->defaultFormat().bold);
        EXPECT_DOUBLE_EQ(popup->alpha(), 0.2);
        EXPECT_DOUBLE_EQ(popup->scaleX(), 0.8);
        h.advance(1000);  // nothing moves before it is on the stage
        EXPECT_DOUBLE_EQ(popup->scaleX(), 0.8);
        popup->setPosition(300, 400);
        h.stage().addChild(popup);
        h.advance(400);
        EXPECT_DOUBLE_EQ(popup->scaleX(), 1);
        EXPECT_DOUBLE_EQ(popup->alpha(), 1);
        h.advance(500);
        EXPECT_DOUBLE_EQ(popup->alpha(), 1);
        EXPECT_DOUBLE_EQ(popup->y(), 400);
        h.advance(699);
        EXPECT_EQ(popup->parent(), &h.stage());
        h.advance(1);
        EXPECT_EQ(popup->parent(), nullptr);
        EXPECT_DOUBLE_EQ(popup->y(), 200);
        EXPECT_DOUBLE_EQ(popup->alpha(), 0);
        EXPECT_EQ(popup->numChildren(), 0);
    }
    // Three popups have come and gone by now; a tween left behind by one of them would still be
    // counted.
    EXPECT_EQ(h.runtime().tweens().tweenCount(), 0u);
}

TEST_F(MissFeedback, TheWarningLetsTheClockRunAndClosesItselfAfterThreeSeconds) {
    struct Case {
        const char* what;
        bool started, pausedBefore, pausedDuring;
        bool runningAfter;
        bool heldBefore = false;  // by the last find
    };
    for (const Case& c : {Case{"a running clock runs on", true, false, false, true},
                          Case{"a clock a window paused runs again", true, true, false, true},
                          Case{"a clock held at the last find stays held", true, false, false, false, true},
                          Case{"a pause that comes meanwhile stands", true, false, true, false},
                          Case{"a stopped clock stays stopped", false, false, false, false}}) {
        SCOPED_TRACE(c.what);
        auto levelClock = clock();
        // The clock is brought into its state before the window exists, because opening the window
        // is what may change it.
        if (c.started) levelClock->startTime();
        if (c.pausedBefore) levelClock->pauseTime();
        if (c.heldBefore) levelClock->holdTime(TimeManager::Hold::LastFind);
        auto window = platform::make<BadClicksScreen>(false, false);
        h.stage().addChild(window);
        // Opening the window lifts an ordinary pause but not the last-find hold, and isPause() is
        // true for a hold too. A clock that was never started must not be started by the window.
        EXPECT_EQ(levelClock->isPause(), c.heldBefore);
        EXPECT_EQ(levelClock->isStop(), !c.started);
        ASSERT_EQ(window->_graphDic.count("bad_click_info"), 1u);
        const auto& text = dynamic_cast<const Text&>(*window->_graphDic.at("txt0"));
        EXPECT_EQ(text.defaultFormat().color, 0xCC0000u);
        EXPECT_EQ(text.x(), 375);

        h.advance(1000);
        if (c.pausedDuring) levelClock->pauseTime();  // the pause window over a deactivated game
        h.tap(512, 300);                               // a click on the window does nothing
        h.advance(1999);
        EXPECT_EQ(window->parent(), &h.stage());
        h.advance(1);
        EXPECT_EQ(window->parent(), nullptr);
        // Closing must not resume a clock that was paused while the window was up, so the window
        // may not simply restart it on its way out.
        EXPECT_EQ(!levelClock->isStop() && !levelClock->isPause(), c.runningAfter);
        // The last case never starts the clock and expects to find it stopped, so each case has to
        // leave it that way.
        levelClock->stopTime();
    }
}

TEST_F(MissFeedback, TheZoomNoteIsAPaperWithItsTextAndClosesOnAClick) {
    // Started first, since the pause and its end could not be told apart from a clock that never
    // ran.
    clock()->startTime();
    auto note = platform::make<TutorialOnZoom>(true, true);
    h.stage().addChild(note);
    EXPECT_TRUE(clock()->isPause());
    const auto& paper = *note->_graphDic.at("paper");
    EXPECT_EQ(paper.x(), 180);
    EXPECT_DOUBLE_EQ(paper.scaleX(), 0.8);
    EXPECT_EQ(dynamic_cast<const Text&>(*note->_graphDic.at("txt0")).defaultFormat().color, 0x18110Eu);
    h.tap(900, 550);
    EXPECT_EQ(note->parent(), nullptr);
    EXPECT_FALSE(clock()->isPause());
}

}  // namespace
