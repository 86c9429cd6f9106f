/*
 * Plays story levels of the match-three game on scripted boards and checks goals, stars, the clock
 * and how a level ends. A test lays out a board with level(), swipes or taps at stage points, and
 * advances the virtual clock by the board's and the scene's own delays before it reads the result.
 * Outcomes arrive as SCENE_FINISHED or TIME_END on the shared bus and as values in Constants. The
 * clock, the bus, the difficulty and the stored stars outlive a scene, so tests that play several
 * levels or change these reset them in between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Games/MatchSceneFixture.h"
#include "Games/MatchThree/MatchThreePlayer.h"
#include "Games/MatchThree/MathTutorial.h"
#include "core/DifficultLevel.h"
#include "display/BaseTimeBar.h"
#include "display/Button.h"
#include "display/Text.h"
#include "platform/core/ClassRegistry.h"

namespace {

using testing_support::MatchSceneFixture;

// A board without a line of three, so nothing is removed until a test swipes. Tests alter single
// rows to set up one known line.
const std::vector<std::string> kStill = {"bgprybgp", "prybgpry", "ybgprybg", "gprybgpr",
                                         "rybgpryb", "bgprybgp", "prybgpry"};
// (4,2) down lines up red in row 4 and green in row 5; with kSecondWave as the next gems the new
// top row lines up yellow.
const std::vector<std::string> kTwoRows = {"bgprybgp", "prybgpry", "ybgprybg", "gprybgpr",
                                           "rrgbpryb", "ggrrybgp", "pbybgpry"};
// The first six letters fill the holes of the first wave column by column, top cell first: y over
// g, y over p, y over b. That puts y, y, y in the top row; the last three letters replace that
// line.
const char* const kSecondWave = "ygypyb" "brg";

// Takes the rows by value, so the shared board stays as it is and the caller gets an altered copy.
std::vector<std::string> with(std::vector<std::string> rows, unsigned r, const std::string& row) {
    rows[r] = row;
    return rows;
}

class MatchScene : public MatchSceneFixture {
protected:
    // Counts the childless sprites lying directly on the stage at exactly the cover's opacity. A
    // scene has children and is left out, and so is a cover whose fade has moved its alpha away
    // from kCoverAlpha.
    std::size_t covers() {
        std::size_t n = 0;
        for (const auto& child : h.stage().children()) {
            auto* sprite = dynamic_cast<platform::Sprite*>(child.get());
            n += sprite && std::abs(sprite->alpha() - Scene::kCoverAlpha) < 1e-9 && sprite->numChildren() == 0;
        }
        return n;
    }
};

TEST_F(MatchScene, EachGoalHasItsIconAndCounterDownTheLeft) {
    auto scene = level(kStill, R"([[3,0,"red"],[3,0,"green"],[3,0,"yellow"],[3,0,"purple"],[3,0,"blue"]])"_json,
                       R"([15,13,11])"_json);
    // The icon side is 72 * (0.9 - 0.09) = 58.32. The counters therefore stand 68.32 apart, at y
    // 45, 113.32, 181.64 and so on, with x at 50 + 58.32 + 15 = 123.32.
    const double icon = 72 * (0.9 - 72.0 / 800);
    int i = 0;
    for (const char* colour : {"red", "green", "yellow", "purple", "blue"}) {
        SCOPED_TRACE(colour);
        auto text = scene->counter(colour);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), "0/3");
        EXPECT_EQ(text->defaultFormat().color, AbstractSceneView::kCounterColour);
        EXPECT_NEAR(text->y(), 45 + i * (icon + 10), 1e-6);
        EXPECT_NEAR(text->x(), 50 + icon + 15, 1e-6);
        ++i;
    }
    // The level's times are doubled into seconds: 15, 13, 11 give 30, 26, 22, and the first of
    // them is what the clock starts from.
    EXPECT_EQ(scene->timeArr(), (std::array<double, 3>{30, 26, 22}));
    EXPECT_EQ(Constants::MATCH_GAME_TIME, 30u);
    EXPECT_EQ(scene->time()->currentStart(), 30);
    EXPECT_EQ(scene->grid()->x(), 365);
    EXPECT_EQ(scene->grid()->y(), 57);
}

// Every removed cell counts for its colour: a cell in two lines twice.
TEST_F(MatchScene, TheFirstWaveCountsEveryListedCell) {
    // Swiping (1,2) down brings its red to (2,2), which completes (2,0)-(2,2) across and
    // (2,2)-(4,2) down. Five gems go, but (2,2) is in both lines, so the counter reads 6.
    const auto lShape = [] {
        auto rows = kStill;
        rows[1] = "prrbgpry";
        rows[2] = "rrgprybg";
        rows[3][2] = 'r';
        rows[4][2] = 'r';
        rows[4][1] = 'g';
        return rows;
    }();
    struct Case {
        std::string name;
        std::vector<std::string> rows;
        unsigned row, col;
        std::string direction;
        nlohmann::json goals;
        std::vector<std::string> counters;  // after the first wave, in goal order
        std::vector<uint32_t> colours;
    };
    // A counter keeps its plain colour below the goal and changes once progress reaches it.
    // Progress is not capped at the goal, hence "3/2".
    const uint32_t white = AbstractSceneView::kCounterColour, met = AbstractSceneView::kMetColour;
    for (const Case& c : {
             Case{"three blue, four wanted", with(kStill, 0, "bbgbybgp"), 0, 2, "right", R"([[4,0,"blue"],[5,0,"red"]])"_json,
                  {"3/4", "0/5"}, {white, white}},
             Case{"three blue, three wanted", with(kStill, 0, "bbgbybgp"), 0, 2, "right", R"([[3,0,"blue"]])"_json,
                  {"3/3"}, {met}},
             Case{"three blue, two wanted", with(kStill, 0, "bbgbybgp"), 0, 2, "right", R"([[2,0,"blue"]])"_json,
                  {"3/2"}, {met}},
             Case{"an L of red", lShape, 1, 2, "down", R"([[9,0,"red"]])"_json, {"6/9"}, {white}},
         }) {
        SCOPED_TRACE(c.name);
        auto scene = level(c.rows, c.goals);
        // A line already on the opening board would add to the counters, and the numbers below
        // would no longer come from the swipe alone.
        ASSERT_TRUE(scene->grid()->scanAll().empty());
        const auto before = audio().plays().size();
        swipe(c.row, c.col, c.direction);
        // Exactly the length of the swap: the first wave has been counted by then, and the rescan
        // that could add a second wave is still to come.
        h.advance(Grid::kSwapMs);
        for (std::size_t i = 0; i < c.counters.size(); ++i) {
            auto text = scene->counter(c.goals[i][2]);
            EXPECT_EQ(text->text(), c.counters[i]);
            EXPECT_EQ(text->defaultFormat().color, c.colours[i]);
        }
        // Makes sure that the last sound was played after the swipe, and that back() has an
        // element to return.
        ASSERT_GT(audio().plays().size(), before);
        EXPECT_EQ(audio().plays().back().sound, "gwiazdka");
        scene->destroy();
        for (const auto& goal : scene->goals()) EXPECT_EQ(goal.progress, 0u);  // ready to be played again
    }
}

TEST_F(MatchScene, GoalsMetMidCascadeCoverTheBoardOnceAndFadeToTheWin) {
    auto scene = level(kTwoRows, R"([[3,0,"red"]])"_json);
    nextGems(kSecondWave);
    // Taken with the scene already on the stage. The cover makes it one more, and teardown removes
    // both cover and scene, which leaves one less than this.
    const auto before = h.stage().numChildren();
    swipe(4, 2, "down");
    h.advance(Grid::kSwapMs);
    EXPECT_EQ(covers(), 1u);
    // A cell well away from both lines, so the hit test shows that the cover spans the board and
    // not just the cleared cells.
    const auto at = cellOnStage(6, 6);
    EXPECT_EQ(h.hitTest(at.x, at.y), scene->blackScreen().get());  // no input reaches the board
    h.advance(Grid::kRescanMs);  // the second wave, still under the one cover
    EXPECT_EQ(covers(), 1u);
    EXPECT_EQ(h.stage().numChildren(), before + 1);
    h.advance(Grid::kRescanMs + 20);  // the cascade has settled (calls run on frames)
    EXPECT_TRUE(TimeManager::getInstance()->isStop());
    const int left = scene->time()->currentStart();
    // The fade is timed from the settling of the cascade. Stopping 70 ms short of its end shows
    // the screen nearly dark with no event sent yet; the next 100 ms carry it past the end.
    h.advance(Scene::kFadeDelayMs + Scene::kFadeMs - 70);
    EXPECT_EQ(bus.count(CustomEvents::SCENE_FINISHED), 0u);
    EXPECT_GT(scene->blackScreen()->alpha(), 0.9);
    h.advance(100);
    ASSERT_EQ(bus.count(CustomEvents::SCENE_FINISHED), 1u);
    // The seconds left when the cascade settled become the time bonus, so the fade itself costs
    // the player nothing.
    EXPECT_EQ(Constants::TIME_TO_POINTS, left);
    // The score is 3 although a green and a yellow line were removed along with the red one.
    EXPECT_EQ(Constants::TEMP_SCORE_POINTS, 3);
    EXPECT_EQ(bus.count(CustomEvents::TIME_END), 0u);
    scene->destroy();
    EXPECT_EQ(covers(), 0u);
    EXPECT_EQ(h.stage().numChildren(), before - 1);
}

// A level ends once: goals met before the time ran out win, however long the last cascade
// takes; a level whose time ran out is never won.
TEST_F(MatchScene, TheTimeAndTheWinEndALevelOnce) {
    {
        auto scene = level(kTwoRows, R"([[3,0,"red"]])"_json, R"([0.5])"_json);  // one second
        nextGems(kSecondWave);
        swipe(4, 2, "down");
        h.advance(10000);
        // The whole list is compared, so a TIME_END during the cascade or the fade would fail here
        // even if the win came as well.
        EXPECT_EQ(bus.types(), std::vector<std::string>{CustomEvents::SCENE_FINISHED});
        scene->destroy();
    }
    bus.clear();
    // Both halves share one clock and one bus. The second level has to begin with the clock
    // stopped and no events recorded.
    TimeManager::getInstance()->stopTime();
    {
        auto scene = level(kTwoRows, R"([[3,0,"red"]])"_json, R"([0.5])"_json);
        // Half a unit doubles to one second, so 1.1 s is just past the end of the level.
        h.advance(1100);
        EXPECT_EQ(bus.types(), std::vector<std::string>{CustomEvents::TIME_END});
        nextGems(kSecondWave);
        swipe(4, 2, "down");  // the board stays under the time-up window, and is still swiped
        h.advance(10000);
        EXPECT_EQ(bus.types(), std::vector<std::string>{CustomEvents::TIME_END});
        scene->destroy();
    }
}

TEST_F(MatchScene, SkipFinishesWithNoPointsAndTheStarsOfNoTimeLeft) {
    struct Case {
        nlohmann::json time;
        unsigned stars;
    };
    // With no time left the whole level time counts as played. The first case plays 180 s, over
    // its two-star limit of 160, for one star. The second plays 40 s, within 42 but over 36, for
    // two.
    for (const Case& c : {Case{R"([90,80,70])"_json, 1}, Case{R"([20,21,18])"_json, 2}}) {
        SCOPED_TRACE(c.time.dump());
        bus.clear();
        // Stored stars only rise, so a better result from before would hide what this case earns.
        info->sceneInfo[1][9].starsNum = 0;
        auto scene = level(kStill, R"([[3,0,"red"]])"_json, c.time);
        // Values other than zero, so that the zeros expected below must have been written by the
        // skip.
        Constants::TEMP_SCORE_POINTS = 77;
        Constants::TIME_TO_POINTS = 55;
        ASSERT_TRUE(h.tapObject(*scene->skipBtn()));
        ASSERT_EQ(bus.count(CustomEvents::SCENE_FINISHED), 1u);
        EXPECT_EQ(Constants::TEMP_SCORE_POINTS, 0);
        EXPECT_EQ(Constants::TIME_TO_POINTS, 0);
        scene->checkStarsInButton(9);
        EXPECT_EQ(info->sceneInfo[1][9].starsNum, c.stars);
        h.advance(1000);
        ASSERT_TRUE(h.tapObject(*scene->skipBtn()) || true);
        EXPECT_EQ(bus.count(CustomEvents::SCENE_FINISHED), 1u);  // once
        scene->destroy();
    }
}

TEST_F(MatchScene, StarsComeFromThePlayingTimeAndOnlyRise) {
    auto scene = level(kStill, R"([[3,0,"red"]])"_json, R"([90,80,70])"_json);  // 180 s, 160, 140
    struct Case {
        int left;
        unsigned stars;
    };
    // Playing time is 180 minus the seconds left. 40 left is 140 s, still three stars, and 39 left
    // is 141 s, two. 20 left is 160 s, still two, and 19 left is 161 s, one.
    for (const Case& c : {Case{45, 3}, Case{40, 3}, Case{39, 2}, Case{25, 2}, Case{20, 2}, Case{19, 1}, Case{0, 1}})
        EXPECT_EQ(scene->starsFor(c.left), c.stars) << c.left;
    // On expert even a level with no time left earns three stars, where the normal rule above
    // gives one.
    Constants::DIFFICULT_LEVEL = DifficultLevel::EXPERT;
    EXPECT_EQ(scene->starsFor(0), 3u);
    Constants::DIFFICULT_LEVEL = DifficultLevel::NORMAL;

    info->sceneInfo[1][4].starsNum = 2;
    // Ten seconds left means 170 s played, worth one star, which must not replace the two already
    // stored. 45 left is worth three and does replace them.
    scene->time()->setCurrentStart(10);
    scene->checkStarsInButton(4);
    EXPECT_EQ(info->sceneInfo[1][4].starsNum, 2u);
    scene->time()->setCurrentStart(45);
    scene->checkStarsInButton(4);
    EXPECT_EQ(info->sceneInfo[1][4].starsNum, 3u);
}

TEST_F(MatchScene, ALevelTornDownBeforeItsBackgroundArrivesBuildsNothing) {
    auto scene = platform::make<StoryModeScene>(R"([[3,0,"red"]])"_json, R"([90,80,70])"_json, true);
    h.stage().addChild(scene);
    // Torn down before a single frame has run. The test still holds the scene, so a background
    // arriving in the 30 frames below would find a live object and must not make it build its
    // board, bar or children.
    scene->destroy();
    h.advanceFrames(30);
    EXPECT_FALSE(scene->started());
    EXPECT_EQ(scene->grid(), nullptr);
    EXPECT_EQ(scene->time(), nullptr);
    EXPECT_EQ(scene->numChildren(), 0u);
    EXPECT_TRUE(TimeManager::getInstance()->isStop());
}

TEST_F(MatchScene, TheTutorialShowsOnceARunInMissionZeroAndHoldsTheClock) {
    // The fixture's constructor picks mission 1 and clears the flag to keep the tutorial out of
    // other tests. Both are set here, before the scene is made.
    info->setCurrentMission(0);
    Constants::isMatchTutorial = true;
    auto first = level(kStill, R"([[3,0,"red"]])"_json);
    const auto& tutorial = first->matchTut();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->onStage());
    EXPECT_TRUE(TimeManager::getInstance()->isPause());
    // The first two taps turn a page and the third closes the tutorial, which lets the clock run
    // again.
    for (unsigned page = 0; page < 3; ++page) {
        EXPECT_EQ(tutorial->clickCount(), page);
        EXPECT_TRUE(tutorial->onStage());
        h.tap(512, 300);
    }
    EXPECT_FALSE(tutorial->onStage());
    EXPECT_FALSE(TimeManager::getInstance()->isPause());
    first->destroy();
    // Neither the mission nor the flag is touched between the two levels, so the second one shows
    // that a single showing is enough for the run.
    auto second = level(kStill, R"([[3,0,"red"]])"_json);
    EXPECT_EQ(second->matchTut(), nullptr);
    second->destroy();
}

// The scripted player swipes what it sees, at a player's pace, until the goals are met.
TEST_F(MatchScene, TheScriptedPlayerWinsTheFirstLevelsOfTheFile) {
    for (unsigned index : {0u, 1u, 2u}) {
        SCOPED_TRACE(index);
        bus.clear();
        auto scene = platform::make<StoryModeScene>(BaseSceneMath::FromLevelFile{index});
        h.stage().addChild(scene);
        std::string line;
        // The callback writes to line by reference. line is declared before the player and so
        // outlives it.
        auto player = platform::make<MatchThreePlayer>(scene, [&line](const std::string& l) { line = l; });
        // Up to 400 seconds of game time, ending early once the player reports. A player that gets
        // stuck leaves line empty and fails the prefix check below.
        for (int s = 0; s < 400 && line.empty(); ++s) h.advance(1000);
        EXPECT_EQ(line.rfind("autoplay: won", 0), 0u) << line;
        EXPECT_EQ(bus.count(CustomEvents::TIME_END), 0u);
        for (const auto& goal : scene->goals()) EXPECT_GE(goal.progress, goal.count);
        scene->destroy();
        TimeManager::getInstance()->stopTime();
    }
}

}  // namespace

namespace {

// Made by name, a story level plays a random level of the file, all 23 in reach, or the one named.
TEST_F(MatchScene, ByNameALevelIsDrawnFromTheWholeFileOrNamed) {
    struct Case {
        // Left empty, or 23 and above, the level is drawn at random; 0 to 22 name a level of the
        // file.
        std::optional<unsigned> level;
        double draw;  // of the level, when one is drawn
        std::size_t goals;
        double seconds;
    };
    // A draw picks level floor(draw * 23): 0.0 gives 0, 0.9999 gives 22, 13.5 / 23 gives 13 and
    // 4.5 / 23 gives 4. The added half keeps the product clear of a rounding edge.
    for (const Case& c : {Case{std::nullopt, 0.0, 3, 180}, Case{std::nullopt, 0.9999, 3, 180},
                          Case{std::nullopt, 13.5 / 23, 3, 40}, Case{9, 0, 5, 30}, Case{23, 4.5 / 23, 2, 20}}) {
        SCOPED_TRACE(c.level ? int(*c.level) : -1);
        platform::ClassRegistry::Args args;
        if (c.level) args.emplace_back(*c.level);
        // Scripted only where the scene is going to draw a level, so that a named level leaves no
        // scripted value behind for the next case.
        if (!c.level || *c.level >= 23) h.runtime().random().script({c.draw});
        auto scene = platform::ClassRegistry::instance().createAs<StoryModeScene>("Games.StoryModeScene", args);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->goals().size(), c.goals);
        EXPECT_EQ(scene->timeArr()[0], c.seconds);
        scene->destroy();
    }
}

}  // namespace

namespace {

// A time past what the level clock counts (the level file is outside data) is the longest it counts.
TEST_F(MatchScene, ATimePastTheClocksCountIsTheLongestItCounts) {
    // Doubling gives 2e20 seconds, far beyond a 32-bit count, so the time has to be limited before
    // it is converted to an integer.
    auto scene = level(kStill, R"([[3,0,"red"]])"_json, R"([1e20,1e20,1e20])"_json);
    EXPECT_EQ(Constants::MATCH_GAME_TIME, unsigned(std::numeric_limits<int32_t>::max()));
    EXPECT_EQ(scene->time()->currentStart(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(scene->starsFor(std::numeric_limits<int32_t>::max()), 3u);
    scene->destroy();
}

// A casual level is not timed: its bar is neither shown nor started, and the time never ends it.
TEST_F(MatchScene, ACasualLevelIsNotTimed) {
    // Set before the scene is made, since the bar's visibility and the clock's start are settled
    // while it is built. The value is global and is put back at the end for later tests.
    Constants::DIFFICULT_LEVEL = DifficultLevel::CASUAL;
    auto scene = level(kStill, R"([[3,0,"red"]])"_json, R"([1,1,1])"_json);
    EXPECT_FALSE(scene->time()->visible());
    EXPECT_TRUE(TimeManager::getInstance()->isStop());
    h.advance(10000);
    EXPECT_EQ(bus.count(CustomEvents::TIME_END), 0u);
    // The bar still shows the full time, 1 doubled to 2 seconds, after ten seconds have passed.
    EXPECT_EQ(scene->time()->currentStart(), 2);
    EXPECT_EQ(scene->starsFor(0), 3u);
    scene->destroy();
    Constants::DIFFICULT_LEVEL = DifficultLevel::NORMAL;
}

}  // namespace
