// The mission map's mini-game picture playing find the differences and the swap puzzle from the
// story, by the real level classes, to a win that the story books.
#include <gtest/gtest.h>

#include "Games/BaseFDGames.h"
#include "Games/FDGames_1.h"
#include "Games/FDScriptedPlayer.h"
#include "Games/SwapPuzzle.h"
#include "Games/SwapPuzzle1.h"
#include "Games/SwapPuzzleScriptedPlayer.h"
#include "HO/RoomLayouts.h"
#include "story/GiftsWindow.h"
#include "story/StarsTutorial.h"
#include "story/StoryRoadFixture.h"

namespace {

using namespace testing_support;

class StoryMiniGames : public StoryRoadFixture {
protected:
    // Mission 0's map with its star tutorial closed; the slot of its mini-game picture.
    unsigned enterMissionZero() {
        playFromMenu();
        EXPECT_TRUE(tapMission(0));
        h.tap(950, 300);
        EXPECT_TRUE(onStage<StarsTutorial>(*main).empty());
        const auto& order = info->missionInfo[0].hoOrderArr;
        for (unsigned slot = 0; slot < order.size(); ++slot)
            if (MapaQuest::buttonNameFor(order[slot]) == "math_1" && info->sceneInfo[0][slot].isEnable)
                return slot;
        ADD_FAILURE() << "no mini-game picture";
        return 0;
    }
};

TEST_F(StoryMiniGames, TheMiniGamePicturePlaysBothGamesToAWinAndBooksThem) {
    // The levels and the rooms they borrow, linked in.
    static_cast<void>(typeid(FDGames_1));
    static_cast<void>(typeid(SwapPuzzle1));
    static_cast<void>(typeid(RoomLayouts));
    const unsigned slot = enterMissionZero();
    info->sceneInfo[0][slot].modeSelectArr = {{"mes_52", std::string("fdgame"), 0},
                                              {"Puzzle", std::string("puz"), 0},
                                              {"Match3", std::string("math"), 0}};
    uint32_t score = info->missionInfo[0].currentScore;
    for (std::size_t mode : {0u, 1u}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(choose(slot, mode));
        auto scene = story()->currentScene();
        std::shared_ptr<MiniGameScriptedPlayer> player;
        auto quiet = [](const std::string&) {};
        if (auto fd = std::dynamic_pointer_cast<BaseFDGames>(scene)) {
            EXPECT_EQ(mode, 0u);
            player = platform::make<FDScriptedPlayer>(fd, quiet);
        } else if (auto puzzle = std::dynamic_pointer_cast<SwapPuzzle>(scene)) {
            EXPECT_EQ(mode, 1u);
            player = platform::make<SwapPuzzleScriptedPlayer>(puzzle, quiet);
        }
        ASSERT_TRUE(player);
        // The tutorial page first (both games show one in mission 0), then the play.
        for (int s = 0; s < 200 && !popUp<PointSummary>() && !popUp<TimeUpScreen>(); ++s) h.advance(1000);
        player->stop();
        ASSERT_TRUE(popUp<PointSummary>());
        EXPECT_EQ(story()->currentScene(), nullptr);
        EXPECT_EQ(info->sceneInfo[0][slot].modeSelectArr[mode].done, 1);
        EXPECT_GT(info->missionInfo[0].currentScore, score);
        score = info->missionInfo[0].currentScore;
        if (mode == 1) EXPECT_GE(info->sceneInfo[0][slot].starsNum, 2u);  // the puzzle rates its play
        // A quick win brings the gift window over the summary.
        for (const auto& window : PopupManager::instance()->windows()) {
            if (auto gift = std::dynamic_pointer_cast<GiftsWindow>(window))
                ASSERT_TRUE(tap(*buttonOf(*gift, "okBtn")));
        }
        ASSERT_TRUE(tap(*buttonOf(*popUp<PointSummary>(), "onLevelMenu")));
        ASSERT_NE(screen<MapaQuest>(), nullptr);
    }
}

}  // namespace
