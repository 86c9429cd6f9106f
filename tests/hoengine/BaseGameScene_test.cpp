/*
 * Taps, drags and zooms a room on a simulated clock and checks how it counts misses, warns, zooms,
 * gives hints, decides a win and tears down. Each test opens a room through the fixture, sends
 * input at stage points and moves the clock by exact amounts, so a check can sit one millisecond
 * either side of a limit. Tests with several cases open a new room for each and destroy it before
 * the next, because the clock, the values in Constants and the player's info carry over between
 * cases.
 */
#include "hoengine/BaseGameScene.h"

#include <gtest/gtest.h>

#include "core/DifficultLevel.h"
#include "core/GameInfo.h"
#include "core/Sounds.h"
#include "core/TimeManager.h"
#include "hoengine/BadClicksScreen.h"
#include "hoengine/RoomFixture.h"
#include "hoengine/TutorialOnZoom.h"
#include "platform/audio/NullAudio.h"
#include "support/Leftovers.h"

namespace {

using platform::Point;
using testing_support::EventSpy;
using testing_support::kCookie;
using testing_support::Room;

class Scenes : public testing_support::RoomFixture {
protected:
    // Points on the bare room, each far enough from the others that no two taps pair.
    static constexpr Point kRoomPoints[] = {{100, 100}, {150, 450}, {400, 120}, {620, 480}, {950, 100}, {60, 560}};

    // The window is looked for among the stage's direct children, so this gives null both before a
    // warning opens and after it has closed and left the stage.
    std::shared_ptr<BadClicksScreen> warning() {
        for (const auto& child : h.stage().children())
            if (auto w = std::dynamic_pointer_cast<BadClicksScreen>(child)) return w;
        return nullptr;
    }
    // The remainder wraps the index over the six points above, so it has to change with their
    // number.
    void miss(int i) { tapAt(kRoomPoints[i % 6]); }
    // A double click toggles the zoom, so call this only on a room at normal size; a zoomed one
    // would zoom out. The 500 ms let the tween finish, and what follows sees the final scale and
    // place.
    void zoomIn(Point at = {512, 300}) {
        doubleTapAt(at);
        h.advance(500);
    }
};

// The first round stops at three misses and lets the window run out, which clears the count. The
// second starts again from zero, so its warning comes from four new misses.
TEST_F(Scenes, TheFourthMissWithinFourSecondsOpensTheWarningAndTheWindowRunsOn) {
    open();
    // Read before the first tap, so the wait below ends 3999 ms after it however much time the
    // taps and their pauses have used.
    const int64_t first = h.clock().now();
    for (int i = 0; i < 3; ++i) {
        miss(i);
        h.advance(500);
    }
    EXPECT_EQ(room->_badClick, 3);
    EXPECT_FALSE(warning());
    // The miss window ends 4 s after its first miss, and the count with it.
    h.advance(first + 3999 - h.clock().now());
    EXPECT_EQ(room->_badClick, 3);
    h.advance(1);
    EXPECT_EQ(room->_badClick, 0);
    EXPECT_FALSE(room->timeForBad()->running());

    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(warning());
        miss(i);
        h.advance(100);
    }
    ASSERT_TRUE(warning());
    EXPECT_EQ(h.stage().children().back(), warning());  // above everything
    EXPECT_EQ(room->_badClick, 0);
    EXPECT_TRUE(room->timeForBad()->running());  // four more misses in it would warn again
}

TEST_F(Scenes, TheWarningBlocksTapsForThreeSecondsWhileTheClockRuns) {
    open();
    auto cookie = room->item(kCookie);
    room->want(cookie);
    clock()->startTime();
    EventSpy ticks(*clock(), {CustomEvents::TIME_TICK}, &h.clock());
    for (int i = 0; i < 4; ++i) miss(i);
    auto window = warning();
    ASSERT_TRUE(window);
    EXPECT_FALSE(clock()->isPause());
    h.advance(1000);
    tapAt(onStage(*cookie, 29, 20));
    miss(4);
    EXPECT_FALSE(cookie->taken());
    EXPECT_EQ(room->_badClick, 0);
    h.advance(1999);
    EXPECT_EQ(window->parent(), &h.stage());
    h.advance(1);
    EXPECT_EQ(window->parent(), nullptr);
    EXPECT_EQ(ticks.records().size(), 3u);  // the level clock never stood still
    tapAt(onStage(*cookie, 29, 20));
    EXPECT_TRUE(cookie->taken());
}

TEST_F(Scenes, AGemAndTheWarningSoundOnlyWithEffectsOn) {
    Sounds::addSoundsToLibrary();
    auto& audio = static_cast<platform::NullAudio&>(h.runtime().audio());
    for (const bool effects : {true, false}) {
        SCOPED_TRACE(effects);
        Constants::IS_SFX = effects;
        open();
        // The audio keeps the plays of earlier rounds, so only those from this index on belong to
        // this one.
        const auto before = audio.plays().size();
        tapAt(onStage(*room->gems.at(0), 18, 18));
        for (int i = 0; i < 4; ++i) miss(i);
        ASSERT_TRUE(warning());
        using Played = std::vector<std::pair<std::string, double>>;
        Played played;
        for (std::size_t i = before; i < audio.plays().size(); ++i)
            played.emplace_back(audio.plays()[i].sound, audio.plays()[i].volume);
        const Played expected = effects ? Played{{"strzal", 0.5}, {"lock", 1}} : Played{};
        EXPECT_EQ(played, expected);
        // Waits out the three seconds of the warning, so that the next round does not start under
        // it.
        h.advance(3000);
        room->destroy();
    }
}

TEST_F(Scenes, CasualPlayCountsNoMiss) {
    Constants::DIFFICULT_LEVEL = DifficultLevel::CASUAL;
    open();
    for (int i = 0; i < 6; ++i) miss(i);
    EXPECT_EQ(room->_badClick, 0);
    EXPECT_FALSE(warning());
    EXPECT_FALSE(room->timeForBad()->running());
}

TEST_F(Scenes, ADoubleClickZoomsInAtOnceAndOutAgainCountingNoMiss) {
    struct Case {
        Point at;
        double x, y;  // where the room goes
    };
    // The expected place is half the room point under the click, negated, with the room at rest at
    // y -84: a click at 400, 216 meets room point 400, 300 and gives -200, -150. The second case
    // meets a limit: 590 + 84 = 674 would give -337, but y stops at -300.
    for (const Case& c : {Case{{400, 216}, -200, -150}, Case{{1000, 590}, -500, -300}, Case{{0, 0}, 0, -42}}) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        open();
        doubleTapAt(c.at);
        EXPECT_EQ(Constants::CURRENT_ZOOM_SCALE, 1.6);  // at once, before the tween
        EXPECT_EQ(room->_badClick, 0);
        EXPECT_FALSE(room->timeForBad()->running());
        h.advance(500);
        EXPECT_DOUBLE_EQ(room->scaleX(), 1.6);
        EXPECT_DOUBLE_EQ(room->scaleY(), 1.6);
        EXPECT_NEAR(room->x(), c.x, 1e-9);
        EXPECT_NEAR(room->y(), c.y, 1e-9);
        EXPECT_TRUE(room->takesPresses());

        h.advance(1000);
        doubleTapAt({512, 300});
        EXPECT_EQ(Constants::CURRENT_ZOOM_SCALE, 1);
        EXPECT_FALSE(room->takesPresses());
        h.advance(500);
        EXPECT_DOUBLE_EQ(room->scaleX(), 1);
        EXPECT_DOUBLE_EQ(room->x(), 0);
        EXPECT_DOUBLE_EQ(room->y(), -84);
        EXPECT_EQ(room->_badClick, 0);
        room->destroy();
    }
}

TEST_F(Scenes, AHiddenObjectIgnoresTapsUntilTheFirstZoomIn) {
    open();
    auto cookie = room->item(kCookie);
    room->want(cookie);
    cookie->setIsHide(true);
    tapAt(onStage(*cookie, 29, 20));
    EXPECT_FALSE(cookie->taken());
    // Keeps the tap on the hidden cookie from pairing with the double click that follows.
    h.advance(1000);
    zoomIn({300, 250});
    EXPECT_FALSE(cookie->isHide());
    EXPECT_TRUE(cookie->wasHided());
    tapAt(onStage(*cookie, 29, 20));
    EXPECT_TRUE(cookie->taken());
}

TEST_F(Scenes, DraggingTheZoomedRoomStaysWithinItsBoundsFromTheFirstPress) {
    open();
    zoomIn({0, 0});  // the zoom target lies above the bounds
    EXPECT_NEAR(room->y(), -42, 1e-9);
    // Drags a second apart, so that no two of their clicks pair into a double click.
    h.drag({300, 300}, {1000, 590}, 300);  // right and down as far as it goes
    // The drag asks for 700 right and 290 down, which from 0, -42 would give 700, 248. The limits
    // hold it at 0, -84, so even the y it started from is pulled back into the bounds.
    EXPECT_DOUBLE_EQ(room->x(), 0);
    EXPECT_DOUBLE_EQ(room->y(), -84);
    h.advance(1000);
    h.drag({1000, 590}, {0, 0}, 300);
    h.advance(1000);
    h.drag({1000, 590}, {0, 0}, 300);
    // From 0, -84 a drag of -1000, -590 would reach -1000, -674. The limits are -614.4, which is
    // 1024 - 1024 × 1.6, and -444; the repeated drag shows that they also hold at the edge.
    EXPECT_NEAR(room->x(), -614.4, 1e-9);
    EXPECT_NEAR(room->y(), -444, 1e-9);
    h.advance(1000);
    h.drag({500, 300}, {540, 300}, 100);
    EXPECT_NEAR(room->x(), -574.4, 1e-9);
}

TEST_F(Scenes, TheMissCountAfterADragFollowsTheFortyPointRule) {
    struct Case {
        const char* what;
        Point from, to;
        int count;
    };
    // The distance is the straight line from press to release: 24 across and 32 down is exactly 40
    // and still a miss, 41 is not, and 200 by 150 makes 250.
    for (const Case& c : {Case{"a drag of more than 40 points is no miss", {500, 300}, {541, 300}, 0},
                          Case{"a drag of 40 points is a miss", {500, 300}, {524, 332}, 1},
                          Case{"a long drag", {500, 300}, {300, 150}, 0}}) {
        SCOPED_TRACE(c.what);
        open();
        zoomIn();
        h.drag(c.from, c.to, 200);
        EXPECT_EQ(room->_badClick, c.count);
        EXPECT_EQ(room->oldMousePos(), c.from);
        room->destroy();
    }
    // Started on an object that takes taps, the drag carries it along and the release finds it,
    // leaving the count one lower.
    open();
    auto cookie = room->item(kCookie);
    room->want(cookie);
    zoomIn({300, 250});
    const Point press = onStage(*cookie, 29, 20);
    h.drag(press, {press.x + 100, press.y}, 200);
    EXPECT_TRUE(cookie->taken());
    // The release takes one off for a drag beyond 40 points, and here no miss was counted first,
    // so 0 goes to -1.
    EXPECT_EQ(room->_badClick, -1);
}

TEST_F(Scenes, TheZoomNoteOpensOnceAtTheEndOfTheFirstZoomInMissionZero) {
    for (const unsigned mission : {0u, 1u}) {
        SCOPED_TRACE(mission);
        Constants::iszoomTutorial = true;
        info->setCurrentMission(mission);
        open();
        doubleTapAt({512, 300});
        h.advance(499);
        auto count = [&] {
            int n = 0;
            for (const auto& child : root->children()) n += dynamic_cast<TutorialOnZoom*>(child.get()) != nullptr;
            return n;
        };
        EXPECT_EQ(count(), 0);
        h.advance(1);
        EXPECT_EQ(count(), mission == 0 ? 1 : 0);
        EXPECT_EQ(Constants::iszoomTutorial, mission != 0);
        if (mission == 0) {
            EXPECT_EQ(root->children().back().get(), root->getChildAt(root->numChildren() - 1));
            EXPECT_GT(root->getChildIndex(root->children().back().get()), root->getChildIndex(room.get()));
            tapAt({20, 20});  // a click closes it
            EXPECT_EQ(count(), 0);
            // The room is still zoomed, so this double click zooms out and the next one zooms in
            // again; with the flag now off, no second note comes.
            doubleTapAt({512, 300});
            h.advance(1000);
            doubleTapAt({512, 300});
            h.advance(500);
            EXPECT_EQ(count(), 0);
        }
        room->destroy();
    }
}

TEST_F(Scenes, AHintShowsZoomsOutAndIsCountedOrIsGivenBackWhenNothingIsLeft) {
    struct Case {
        const char* what;
        bool listed, zoomed;
        unsigned showCount;
    };
    for (const Case& c : {Case{"single hint", true, false, 1}, Case{"triple hint while zoomed", true, true, 3},
                          Case{"nothing left to show", false, true, 1},
                          Case{"triple with nothing left", false, false, 3}}) {
        SCOPED_TRACE(c.what);
        open();
        if (c.listed) room->want(room->item(kCookie));
        if (c.zoomed) zoomIn();
        // Both counters start at 4 so that a hint given back shows as 5, and only in the counter
        // its showCount belongs to: 1 for the single, 3 for the triple.
        info->setSingleHint(4);  // what the buttons left
        info->setMultiHint(4);
        room->onHitClick(c.showCount);
        EXPECT_EQ(room->hintsShown, c.listed ? std::vector<unsigned>{c.showCount} : std::vector<unsigned>{});
        EXPECT_EQ(room->hintsUsed, c.listed ? 1 : 0);
        EXPECT_EQ(Constants::CURRENT_ZOOM_SCALE, c.zoomed && !c.listed ? 1.6 : 1);
        EXPECT_EQ(info->singleHint(), !c.listed && c.showCount == 1 ? 5u : 4u);
        EXPECT_EQ(info->multiHint(), !c.listed && c.showCount == 3 ? 5u : 4u);
        room->destroy();
    }
    // Zooming out for a hint ends the drag as a release at the pointer: the hint button lies
    // more than 40 points from the last press on the room.
    open();
    room->want(room->item(kCookie));
    zoomIn();
    tapAt({300, 300});
    EXPECT_EQ(room->_badClick, 1);
    h.move(900, 560);
    room->onHitClick(1);
    // From 300, 300 to 900, 560 is about 654 points, so the release counts as a drag and takes the
    // miss back.
    EXPECT_EQ(room->_badClick, 0);
}

TEST_F(Scenes, ARoomIsWonOnlyWithNothingWantedAndTheClockNotStopped) {
    struct Case {
        unsigned difficulty;
        bool started, paused, wanted;
        bool won;
    };
    // No case with an object still wanted is won. With none wanted, a clock that runs or is merely
    // paused allows the win and a stopped one refuses it, except in casual play, which wins
    // without the clock being started.
    for (const Case& c : {Case{DifficultLevel::NORMAL, true, false, false, true},
                          Case{DifficultLevel::NORMAL, true, true, false, true},
                          Case{DifficultLevel::NORMAL, false, false, false, false},
                          Case{DifficultLevel::EXPERT, false, false, false, false},
                          Case{DifficultLevel::CASUAL, false, false, false, true},
                          Case{DifficultLevel::NORMAL, true, false, true, false},
                          Case{DifficultLevel::CASUAL, false, false, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.difficulty << c.started << c.paused << c.wanted);
        Constants::DIFFICULT_LEVEL = c.difficulty;
        open();
        if (c.started) clock()->startTime();
        if (c.paused) clock()->pauseTime();
        if (c.wanted) room->want(room->item(kCookie));
        EXPECT_EQ(room->allItemTaken(), c.won);
        clock()->stopTime();
        room->destroy();
    }
    EventSpy finished(EventManager::instance(), {CustomEvents::SCENE_FINISHED});
    open();
    room->finishGameScene();
    ASSERT_EQ(finished.records().size(), 1u);
    EXPECT_EQ(*std::any_cast<std::string>(&finished.records()[0].data), "success");
}

TEST_F(Scenes, TeardownLeavesNoTimerTweenOrListenerBehind) {
    const auto before = testing_support::Leftovers::of(h.runtime(), EventManager::instance());
    Constants::iszoomTutorial = true;
    open();
    auto cookie = room->item(kCookie);
    room->want(cookie);
    const std::weak_ptr<Room> weakRoom = room;
    const std::weak_ptr<HoItem> weakCookie = cookie;
    miss(0);                                     // the miss window runs
    tapAt(onStage(*room->gems.at(0), 18, 18));  // a gem in flight
    tapAt(onStage(*cookie, 29, 20));            // a find in its animation
    zoomIn();                                    // a zoom tween, then the note
    auto note = root->children().back();
    // Taken off the root so that the press below reaches the room; the pointer keeps the note
    // alive until its own destroy.
    note->removeFromParent();
    h.press(500, 300);  // a drag under way, heard on the stage
    // Shows that there is something to clean up; without it the final comparison could pass on a
    // room that had started nothing.
    EXPECT_NE(testing_support::Leftovers::of(h.runtime(), EventManager::instance()), before);

    room->destroy();
    std::dynamic_pointer_cast<TutorialOnZoom>(note)->destroy();
    cookie.reset();
    EXPECT_EQ(testing_support::Leftovers::of(h.runtime(), EventManager::instance()), before);
    EXPECT_EQ(room->parent(), nullptr);
    EXPECT_EQ(room->numChildren(), 0);
    h.release(500, 300);
    h.advance(5000);
    EXPECT_EQ(Constants::TEMP_SCORE_POINTS, 0);
    room.reset();
    h.advance(100);
    // The test's own pointers to the room and the cookie are gone by now, so a weak pointer still
    // alive would mean that something left running holds the object.
    EXPECT_TRUE(weakRoom.expired());
    EXPECT_TRUE(weakCookie.expired());
}

}  // namespace
