/*
 * Plays the match-three mini-game through the whole story road, from the menu to the booked
 * result. The tests enter mission 0, tap the mini-game picture, pick its mode with a fixed level
 * and then follow one of three endings: a win, a time-out, or a level that cannot be loaded.
 * Energy shows how each went: it stands at 200 before the play, 190 once a play has begun, and 200
 * again when the level fails to load.
 */
#include <gtest/gtest.h>

#include "Games/MatchThree/MatchThreePlayer.h"
#include "Games/MatchThree/MathTutorial.h"
#include "Games/MatchThree/StoryModeScene.h"
#include "core/TimeManager.h"
#include "platform/files/AssetFiles.h"
#include "platform_sdl/support/TempFolder.h"
#include "story/PointSummary.h"
#include "story/StarsTutorial.h"
#include "story/StoryModeController.h"
#include "story/StoryRoadFixture.h"
#include "story/TimeUpScreen.h"
#include "support/LogCapture.h"
#include "support/ScopedRegistration.h"

namespace {

using namespace testing_support;

constexpr unsigned kMiniGameSlot = 9;  // mission 0's mini-game picture, "math_1"

class StoryMatchThree : public StoryRoadFixture {
protected:
    // Files are read within the call itself, so the tests need not wait for loads on a real clock.
    StoryMatchThree() { h.runtime().assets()->setSynchronous(true); }

    void enterMissionZero() {
        playFromMenu();
        ASSERT_TRUE(tapMission(0));
        ASSERT_NE(screen<MapaQuest>(), nullptr);
        h.tap(950, 300);  // the star tutorial
        ASSERT_TRUE(onStage<StarsTutorial>(*main).empty());
    }
    // The picture, its Match3 mode, and level `level` of the file drawn.
    void chooseMatchThree(unsigned level) {
        ASSERT_TRUE(tapPicture(kMiniGameSlot));
        auto modes = popUp<ModeSelectScreen>();
        ASSERT_NE(modes, nullptr);
        std::shared_ptr<Button> pick;
        for (const auto& b : modes->modeSelectBtnArr())
            if (b->name == "math") pick = b;
        ASSERT_NE(pick, nullptr);
        // The story's level draw, pinned: the class made as the launcher makes it with --level.
        const auto real = platform::ClassRegistry::instance().factory(StoryModeScene::kName);
        ScopedRegistration pinned(StoryModeScene::kName, [real, level](const platform::ClassRegistry::Args&) {
            return real({level});
        });
        ASSERT_TRUE(tap(*pick));
        h.advance(StoryWindows::kCloseDelayMs);
        // Waits here because the pinned registration ends with this function, so the scene has to
        // be made before it returns. It gives up after 40 frames without failing, which the test
        // with the missing level file depends on; other callers check playing() themselves.
        for (int i = 0; i < 40 && !(playing() && playing()->started()); ++i) h.advanceFrames(1);
    }
    std::shared_ptr<StoryModeScene> playing() const { return screen<StoryModeScene>(); }
};

TEST_F(StoryMatchThree, TheMiniGamePicturePlaysALevelToAWinAndBooksIt) {
    enterMissionZero();
    chooseMatchThree(9);  // three of each colour
    auto scene = playing();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(info->energy(), 190u);
    EXPECT_EQ(scene->goals().size(), 5u);
    EXPECT_EQ(scene->timeArr()[0], 30);
    EXPECT_NE(scene->matchTut(), nullptr);  // the first match-three level of mission 0
    std::string line;
    auto player = platform::make<MatchThreePlayer>(scene, [&line](const std::string& l) { line = l; });
    // Gives the automatic player up to 60 seconds of game time and stops as soon as it reports a
    // result line.
    for (int s = 0; s < 60 && line.empty(); ++s) h.advance(1000);
    ASSERT_EQ(line.rfind("autoplay: won", 0), 0u) << line;
    auto summary = popUp<PointSummary>();
    ASSERT_NE(summary, nullptr);
    EXPECT_GE(info->missionInfo[0].currentScore, 15u);
    EXPECT_GE(info->sceneInfo[0][kMiniGameSlot].starsNum, 1u);
    bool done = false;
    for (const auto& row : info->sceneInfo[0][kMiniGameSlot].modeSelectArr) {
        // A mode is held either as text or as a number; get_if returns null for the numeric rows,
        // which are skipped.
        const auto* mode = std::get_if<std::string>(&row.mode);
        done |= mode && *mode == "math" && row.done == 1;
    }
    EXPECT_TRUE(done);
    EXPECT_FALSE(story()->playing());
    EXPECT_EQ(scene->grid(), nullptr);  // torn down once booked
}

TEST_F(StoryMatchThree, ATimeOutShowsTheTimeUpWindow) {
    enterMissionZero();
    chooseMatchThree(4);  // 20 s
    auto scene = playing();
    ASSERT_NE(scene, nullptr);
    // The three tutorial pages must be tapped away first: while they are up the clock stands
    // still, and the 21 seconds below would not use up the level's 20.
    for (int page = 0; page < 3; ++page) h.tap(512, 300);  // the tutorial, which holds the clock
    EXPECT_FALSE(scene->matchTut()->onStage());
    h.advance(21000);
    EXPECT_NE(popUp<TimeUpScreen>(), nullptr);
    EXPECT_FALSE(story()->playing());
}

TEST_F(StoryMatchThree, ALevelFileThatDoesNotLoadGivesTheEnergyBack) {
    enterMissionZero();
    // An empty folder makes the level read fail. It is swapped in only after mission 0 is open, so
    // the maps still load from the real files, and synchronous reading is set again because this
    // is a new object.
    TempFolder empty;
    auto files = platform::make<platform::AssetFiles>(empty.path(), h.runtime().queuePtr());
    files->setSynchronous(true);
    h.runtime().setAssets(files);
    LogCapture log;
    // Counted before the choice, so a loading cover left behind on the stage would show as one
    // child too many.
    const auto before = h.stage().numChildren();
    chooseMatchThree(0);
    EXPECT_EQ(info->energy(), 200u);
    EXPECT_NE(screen<MapaQuest>(), nullptr);
    EXPECT_FALSE(story()->playing());
    EXPECT_TRUE(TimeManager::getInstance()->isStop());
    EXPECT_EQ(h.stage().numChildren(), before);  // the cover went
    EXPECT_TRUE(log.contains("DataManager: cannot read"));
    EXPECT_TRUE(log.contains("energy is given back"));
}

}  // namespace
