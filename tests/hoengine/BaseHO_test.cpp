/*
 * Plays hidden-object scenes through pointer taps on a simulated clock, from opening a layout to
 * the event that reports the result. A tapped object scores at once but leaves the wanted list
 * about a second later, and a gem is counted only when it lands about two seconds after its tap,
 * so the waits between steps decide what a check can see. The last find stops the clock and fixes
 * the time bonus, though the result is posted later. The fixture's results spy gathers the end
 * events, which tell a win from a time-out.
 */
#include "hoengine/BaseHO.h"

#include <gtest/gtest.h>

#include "core/BaseController.h"
#include "core/GameInfo.h"
#include "display/ClickPayload.h"
#include "hoengine/GemItem.h"
#include "hoengine/GemsKeysTutorial.h"
#include "hoengine/HintTutorial.h"
#include "hoengine/HoSceneFixture.h"
#include "hoengine/HoTutorial.h"
#include "hoengine/MemoScreen.h"
#include "hoengine/SlotItem.h"
#include "platform/display/Stage.h"
#include "support/Leftovers.h"
#include "support/ScopedRegistration.h"

namespace {

using testing_support::FixtureScene;

using HiddenObjectPlay = testing_support::HoSceneFixture;

class EveryMode : public HiddenObjectPlay, public ::testing::WithParamInterface<unsigned> {};

TEST_P(EveryMode, AScriptedPlayWinsWithThePointsOfItsFindsAndGems) {
    const unsigned mode = GetParam();
    open(mode, mode == HoType::FRENZY ? testing_support::frenzyLayout() : testing_support::hoLayout());
    const std::size_t expectedWanted = mode == HoType::FRENZY ? 10 : mode == HoType::MEMORY ? 6 : 12;
    ASSERT_EQ(scene->wanted().size(), expectedWanted);
    if (mode != HoType::FRENZY && mode != HoType::MEMORY) {
        EXPECT_EQ(scene->itemsToPanelSlots().size(), 12u);
        for (const auto& slot : scene->_panel->slotsVec()) EXPECT_TRUE(slot->item());
    }
    if (mode == HoType::MEMORY) h.advance(MemoScreen::kSeconds * 1000 + 100);  // the preview covers the room
    // The list is copied before the taps, so its size is still the number tapped when the totals
    // are compared.
    const auto pickedGems = gems();
    for (const auto& gem : pickedGems) ASSERT_TRUE(h.tapObject(*gem));
    h.advance(2100);
    EXPECT_EQ(Constants::GEMS_COLLECTED_IN_THIS_SCENE, pickedGems.size());

    const int earned = playToTheEnd(mode);
    EXPECT_TRUE(scene->wanted().empty());
    h.advance(2000);
    ASSERT_EQ(results.types(), std::vector<std::string>{CustomEvents::SCENE_FINISHED});
    EXPECT_EQ(std::any_cast<std::string>(results.records()[0].data), "success");
    EXPECT_EQ(Constants::TEMP_SCORE_POINTS, earned + GemItem::kPoints * int(pickedGems.size()));
    // The bonus is the clock as it stood at the last click; the two seconds waited for the result
    // must not lower it.
    EXPECT_EQ(Constants::TIME_TO_POINTS, lastClickClock);
    EXPECT_EQ(info->currentGemCounts(), pickedGems.size());
}

// The upper end is left out, so this runs modes 0 to 15; a new mode beyond them needs the bound
// raised.
INSTANTIATE_TEST_SUITE_P(Modes, EveryMode, ::testing::Range(0u, 16u));

TEST_F(HiddenObjectPlay, TheNextObjectShowsAtOnceAndTakesThePointerOneSecondLater) {
    open(HoType::IMAGES);
    auto fourth = wantedAt(3);
    ASSERT_TRUE(fourth);
    EXPECT_FALSE(h.tapPointFor(*fourth));
    auto first = wantedAt(0);
    const int score = worth(*first);
    EXPECT_EQ(score, 9);
    ASSERT_TRUE(h.tapObject(*first));
    EXPECT_EQ(Constants::TEMP_SCORE_POINTS, 9);
    EXPECT_EQ(scene->_panel->slotsVec()[0]->item(), scene->itemsToPanelSlots()[0]);  // the fourth's entry
    h.advance(900);
    EXPECT_FALSE(h.tapPointFor(*fourth));
    h.advance(200);
    // The fourth object takes over the freed place 0 itself, in the panel at once and in the
    // wanted list a second later, instead of the second object moving up.
    EXPECT_EQ(wantedAt(0), fourth);
    EXPECT_EQ(fourth->_index, 0u);
    EXPECT_TRUE(h.tapPointFor(*fourth));
}

// Plays down to the last two objects, then runs the clock down to `secondsLeft`.
class TimeOutRace : public HiddenObjectPlay {
protected:
    // Opens three objects and no gems, finds one, then steps the clock a second at a time. The
    // guard ends the loop after 400 steps if the clock does not fall, and the check after it then
    // fails.
    void downToTwo(int secondsLeft) {
        open(HoType::IMAGES, testing_support::hoLayout(3, 0));
        ASSERT_TRUE(h.tapObject(*wantedAt(0)));
        h.advance(1100);
        for (int guard = 0; guard < 400 && clockShown() > secondsLeft; ++guard) h.advance(1000);
        ASSERT_EQ(clockShown(), secondsLeft);
    }
};

TEST_F(TimeOutRace, LastTwoFindsWithinASecondAsTheClockRunsOutWin) {
    downToTwo(1);
    ASSERT_TRUE(h.tapObject(*wantedAt(0)));
    // Half a second on, the first object is still in the list, so the last one is at place 1, and
    // the clock has not run out when it is tapped.
    h.advance(500);
    ASSERT_TRUE(h.tapObject(*wantedAt(1)));
    const int atLastClick = clockShown();
    h.advance(5000);
    EXPECT_EQ(results.types(), std::vector<std::string>{CustomEvents::SCENE_FINISHED});
    EXPECT_EQ(Constants::TIME_TO_POINTS, atLastClick);
}

// Four misses after the last find open the miss warning, which lets a running clock run: the
// clock that the last find stopped stays stopped, and the play is won with that time.
TEST_F(TimeOutRace, MissesAfterTheLastFindLeaveTheClockWhereTheFindStoppedIt) {
    downToTwo(2);
    ASSERT_TRUE(h.tapObject(*wantedAt(0)));
    h.advance(1100);
    ASSERT_EQ(clockShown(), 1);
    ASSERT_TRUE(h.tapObject(*wantedAt(0)));
    const int atLastClick = clockShown();
    // The taps are 100 points apart, so no two pair into a double click and each counts as a miss.
    for (double x : {600.0, 700.0, 800.0, 900.0}) h.tap(x, 400);
    ASSERT_EQ(scene->_badClick, 0);  // the fourth opened the warning
    EXPECT_TRUE(clock()->isPause());
    h.advance(5000);
    EXPECT_EQ(results.types(), std::vector<std::string>{CustomEvents::SCENE_FINISHED});
    EXPECT_EQ(Constants::TIME_TO_POINTS, atLastClick);
}

TEST_F(TimeOutRace, AFindAfterTheClockRanOutWinsNothing) {
    downToTwo(1);
    ASSERT_TRUE(h.tapObject(*wantedAt(0)));
    // One second takes the clock from 1 to 0 while an object is still wanted, so TIME_END is
    // posted and a later find must not add a second result.
    h.advance(1000);
    ASSERT_EQ(results.types(), std::vector<std::string>{CustomEvents::TIME_END});
    // The time-up window would block the room; a find that slips through still ends nothing.
    if (auto last = reachable()) h.tapObject(*last);
    h.advance(5000);
    EXPECT_EQ(results.types(), std::vector<std::string>{CustomEvents::TIME_END});
    EXPECT_TRUE(scene->timeIsUp());
    EXPECT_EQ(info->currentGemCounts(), 0u);
}

TEST_F(HiddenObjectPlay, AGemLandingAfterTheLastFindReachesTheRecordWithTheResult) {
    open(HoType::IMAGES, testing_support::hoLayout(3, 3));
    auto picked = gems();
    ASSERT_FALSE(picked.empty());  // the seeded draw leaves at least one gem
    ASSERT_TRUE(h.tapObject(*wantedAt(0)));
    ASSERT_TRUE(h.tapObject(*wantedAt(1)));
    // Lets the first two finds leave the list, so the last object is at place 0 and its find ends
    // the play.
    h.advance(1100);
    ASSERT_TRUE(h.tapObject(*picked[0]));
    ASSERT_TRUE(h.tapObject(*wantedAt(0)));  // the last: the gem lands 2 s on, after the end test
    h.advance(1500);
    EXPECT_EQ(Constants::GEMS_COLLECTED_IN_THIS_SCENE, 0u);
    h.advance(600);
    ASSERT_EQ(results.count(CustomEvents::SCENE_FINISHED), 1u);
    EXPECT_EQ(Constants::GEMS_COLLECTED_IN_THIS_SCENE, 1u);
    EXPECT_EQ(info->currentGemCounts(), 1u);
}

TEST_F(HiddenObjectPlay, ALayoutWithFewerObjectsThanWantedListsWhatItHas) {
    open(HoType::IMAGES, testing_support::hoLayout(5, 0));
    EXPECT_EQ(scene->wanted().size(), 5u);
    // The number to find is lowered to the five the layout holds, or the play could not be won.
    EXPECT_EQ(Constants::NUMBER_HO_ITEMS, 5);
    playToTheEnd(HoType::IMAGES);
    h.advance(2000);
    EXPECT_EQ(results.count(CustomEvents::SCENE_FINISHED), 1u);
}

TEST_F(HiddenObjectPlay, TheMemoryPreviewGoesWithASceneLeftDuringIt) {
    open(HoType::MEMORY);
    auto preview = scene->memoryScreen();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->placesArr().size(), 6u);
    // The preview hangs on the root, not inside the scene, so the scene has to destroy it itself
    // when it goes.
    EXPECT_EQ(preview->parent(), root.get());
    h.advance(3000);
    scene->destroy();
    EXPECT_TRUE(preview->destroyed());
    EXPECT_FALSE(preview->parent());
    h.advance(10000);
    scene.reset();
}

TEST_F(HiddenObjectPlay, ASceneLeftMidPlayLeavesNothingRunning) {
    // Started before the snapshot, so that a clock running on after the scene does not count as
    // left behind.
    clock()->startTime();
    const auto before = testing_support::Leftovers::of(h.runtime(), EventManager::instance());
    open(HoType::IMAGES);
    for (const auto& gem : gems()) h.tapObject(*gem);
    ASSERT_TRUE(h.tapObject(*wantedAt(0)));
    ASSERT_TRUE(h.tapObject(*wantedAt(1)));  // a combo under way, a gem in flight, a find animating
    EventManager::instance().post(CustomEvents::RED_TIME_START);
    h.advance(300);
    scene->destroy();
    scene.reset();
    h.advance(3000);
    EXPECT_EQ(testing_support::Leftovers::of(h.runtime(), EventManager::instance()), before);
    // The gems were still in flight when the scene went; the 3 s wait is past their landing time,
    // and still none is counted.
    EXPECT_EQ(Constants::GEMS_COLLECTED_IN_THIS_SCENE, 0u);
}

TEST_F(HiddenObjectPlay, TheRedAlertLiesOverTheRoomWhileTheClockIsRed) {
    open(HoType::IMAGES);
    auto& bus = EventManager::instance();
    bus.post(CustomEvents::RED_TIME_START);
    auto alert = scene->redAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(scene->children().back(), alert);
    EXPECT_TRUE(h.tapPointFor(*wantedAt(0)));  // the room stays playable under it
    h.advance(500);
    EXPECT_LT(alert->alpha(), 1);
    bus.post(CustomEvents::RED_TIME_STOP);
    // Stopping takes the alert off the scene and clears the pointer to it, so a second start can
    // put up another.
    EXPECT_FALSE(scene->redAlert());
    EXPECT_FALSE(alert->parent());
    bus.post(CustomEvents::RED_TIME_START);
    EXPECT_TRUE(scene->redAlert());
}

TEST_F(HiddenObjectPlay, AWonSceneRaisesItsPictureToOneStarOnce) {
    open(HoType::IMAGES);
    // A reference into the record, so the calls below show through it. A picture at 0 stars is
    // raised to 1, while one with 3 keeps them.
    auto& slot = info->sceneInfo[info->currentMission()][4];
    slot.starsNum = 0;
    scene->checkStarsInButton(4);
    EXPECT_EQ(slot.starsNum, 1u);
    slot.starsNum = 3;
    scene->checkStarsInButton(4);
    EXPECT_EQ(slot.starsNum, 3u);
    scene->checkStarsInButton(99);  // no such picture: nothing happens
}

TEST_F(HiddenObjectPlay, TheFirstSceneOfMissionZeroShowsTheTutorialsOnceWithTheFirstOnTop) {
    Constants::isHoTutorial = true;
    open(HoType::IMAGES);
    std::vector<std::string> order;
    for (const auto& child : h.stage().children()) {
        if (dynamic_cast<GemsKeysTutorial*>(child.get())) order.push_back("gems");
        if (dynamic_cast<HintTutorial*>(child.get())) order.push_back("hints");
        if (dynamic_cast<HoTutorial*>(child.get())) order.push_back("objects");
    }
    EXPECT_EQ(order, (std::vector<std::string>{"gems", "hints", "objects"}));  // the last is read first
    // Opening the scene clears the flag, so a later scene does not show the pages again.
    EXPECT_FALSE(Constants::isHoTutorial);
}

// The hint display is recorded: which button asked, on how many objects.
class HintedScene : public FixtureScene {
public:
    using FixtureScene::FixtureScene;
    std::vector<unsigned> shown;
    int used = 0;

protected:
    // Replaces the display itself, so the test sees just the number asked for and no hint is
    // drawn.
    void showMultipleHints(unsigned showCount) override { shown.push_back(showCount); }
};

TEST_F(HiddenObjectPlay, AHintButtonAsksForOneOrThreeByWhichButtonItIs) {
    auto controller = platform::make<BaseController>();
    controller->gameConf().mode = "ho";
    auto hinted = open<HintedScene>(HoType::IMAGES);
    ASSERT_TRUE(hinted->_panel->hint1Btn() && hinted->_panel->hint2Btn());
    auto& bus = EventManager::instance();
    bus.post(CustomEvents::BUTTON_CLICKED, hinted->_panel->hint1Btn());
    bus.post(CustomEvents::BUTTON_CLICKED, hinted->_panel->hint2Btn());
    // The pause button comes through the same event with another payload and adds no entry, which
    // is why three posts give two numbers.
    bus.post(CustomEvents::BUTTON_CLICKED, ClickRecord{"pause_btn"});
    EXPECT_EQ(hinted->shown, (std::vector<unsigned>{1, 3}));
}

}  // namespace
