// The mini-game picture of a mission map played as card memory and as pair memory, by the real
// games, through the pointer, to a booked win.
#include <gtest/gtest.h>

#include "Games/BaseClassicMemory.h"
#include "Games/BaseMemory.h"
#include "Games/ClassicMemory_1.h"
#include "Games/MemoryAutoPlayer.h"
#include "Games/Memory_3.h"
#include "story/GiftsWindow.h"
#include "story/StoryRoadFixture.h"

namespace {

class StoryMemoryGames : public testing_support::StoryRoadFixture {
protected:
    // The play on screen, played by the scripted player until the point summary opens.
    std::shared_ptr<PointSummary> playToSummary() {
        auto game = std::dynamic_pointer_cast<BaseMiniGame>(story()->currentScene());
        EXPECT_TRUE(game);
        if (!game) return nullptr;
        auto player = platform::make<MemoryAutoPlayer>(game, [](const std::string&) {});
        for (int s = 0; s < 300 && !popUp<PointSummary>(); ++s) h.advance(1000);
        player->stop();
        return popUp<PointSummary>();
    }
};

TEST_F(StoryMemoryGames, TheMiniGamePicturePlaysBothMemoryGamesToABookedWin) {
    static_cast<void>(typeid(Memory_3));
    static_cast<void>(typeid(ClassicMemory_1));
    h.runtime().random().seed(11);
    playFromMenu();
    ASSERT_TRUE(tapMission(0));
    ASSERT_NE(screen<MapaQuest>(), nullptr);
    h.tap(950, 300);          // the stars tutorial
    const unsigned slot = 9;  // the mini-game picture of mission 0
    auto& picture = info->sceneInfo[0][slot];
    ASSERT_TRUE(picture.isEnable);
    picture.modeSelectArr = {{"Memory", std::string("mem"), 0},
                             {"mes_50", std::string("classicmem"), 0},
                             {"Puzzle", std::string("puz"), 0}};
    picture.starsNum = 0;

    ASSERT_TRUE(choose(slot, 0));
    ASSERT_TRUE(std::dynamic_pointer_cast<Memory_3>(story()->currentScene()));
    EXPECT_EQ(Constants::NUMBER_HO_ITEMS, 12);
    auto summary = playToSummary();
    ASSERT_NE(summary, nullptr);
    const int64_t afterCards = info->missionInfo[0].currentScore;
    EXPECT_GE(afterCards, 40);
    EXPECT_EQ(picture.modeSelectArr[0].done, 1);
    EXPECT_GE(picture.starsNum, 1u);  // rated by its clock
    EXPECT_EQ(story()->currentScene(), nullptr);
    for (const auto& window : PopupManager::instance()->windows()) {
        if (auto gift = std::dynamic_pointer_cast<GiftsWindow>(window))
            ASSERT_TRUE(tap(*buttonOf(*gift, "okBtn")));
    }
    ASSERT_TRUE(tap(*buttonOf(*summary, "onLevelMenu")));
    h.advance(1500);
    ASSERT_NE(screen<MapaQuest>(), nullptr);

    const unsigned stars = picture.starsNum;
    ASSERT_TRUE(choose(slot, 1));
    ASSERT_TRUE(std::dynamic_pointer_cast<ClassicMemory_1>(story()->currentScene()));
    summary = playToSummary();
    ASSERT_NE(summary, nullptr);
    EXPECT_GT(info->missionInfo[0].currentScore, afterCards);  // its time bonus
    EXPECT_EQ(picture.modeSelectArr[1].done, 1);
    EXPECT_EQ(picture.starsNum, stars);  // pair memory rates nothing
}

}  // namespace
