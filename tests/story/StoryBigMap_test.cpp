#include "story/StoryBigMap.h"

#include <gtest/gtest.h>

#include "display/Button.h"
#include "display/GemsInfo.h"
#include "display/KeysInfo.h"
#include "display/Text.h"
#include "platform/display/MovieClip.h"
#include "story/StoryFixture.h"

namespace {

using testing_support::StoryFixture;

class StoryBigMapTest : public StoryFixture {};

TEST_F(StoryBigMapTest, AFreshRecordOpensMissionZeroOnlyWithTheRingOnIt) {
    startStory();
    auto map = bigMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->y(), StoryBigMap::kBigMapY);
    // Every mission mark (a 40-point picture from its button's corner) lies on the stage.
    for (unsigned m = 0; m < StoryBigMap::kMissions; ++m) {
        const platform::Point at = map->btnVec()[m]->localToGlobal({0, 0});
        EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x + 40 <= 1024 && at.y + 40 <= 600) << m << " at " << at.y;
    }
    ASSERT_EQ(map->btnVec().size(), StoryBigMap::kMissions);
    // Mission 0 is the only button that takes the mouse on a fresh record.
    for (unsigned m = 0; m < StoryBigMap::kMissions; ++m) EXPECT_EQ(map->btnVec()[m]->mouseEnabled, m == 0) << m;
    ASSERT_NE(map->explosion(), nullptr);
    EXPECT_FALSE(map->explosion()->mouseEnabled);
    EXPECT_TRUE(map->explosion()->isPlaying());
    // Centred on the button: 6 points up and left of its corner, the ring being 12 points larger.
    EXPECT_EQ(map->explosion()->x(), 68 - 6);
    EXPECT_EQ(map->explosion()->y(), 579 - 6);
    // Beneath the last photo pair and every button.
    EXPECT_LT(map->getChildIndex(map->explosion().get()), map->getChildIndex(map->_graphDic.at("foto8a").get()));
    // Each pair holds the photo before and after its chapter is finished, stacked and switched by
    // alpha. With no chapter finished the first of every pair shows.
    for (const auto& [a, b] : map->levelCompleteArr()) {
        EXPECT_EQ(a->alpha(), 1);
        EXPECT_EQ(b->alpha(), 0);
    }
    EXPECT_EQ(map->gemsInfo()->gemsCount()->text(), "0");
    EXPECT_EQ(map->keysInfo()->keysCount()->text(), "0");
    EXPECT_EQ(map->keysInfo()->textColor(), StoryBigMap::kCounterColour);
}

TEST_F(StoryBigMapTest, OpenButtonsFollowTheHighestMissionAndThePhotosTheCurrentOne) {
    info->setBiggestMission(60);  // past the last mission: all open, the ring on 54
    info->setCurrentMission(5);
    startStory();
    auto map = bigMap();
    for (const auto& button : map->btnVec()) EXPECT_TRUE(button->mouseEnabled);
    EXPECT_EQ(map->explosion()->x(), 485 - 6);
    const auto& pairs = map->levelCompleteArr();
    ASSERT_EQ(pairs.size(), 8u);
    // Current mission 5 means two finished chapters, so pairs 0 and 1 show their second photo
    // although the highest mission is far beyond.
    for (std::size_t i = 0; i < pairs.size(); ++i) EXPECT_EQ(pairs[i].second->alpha(), i < 2 ? 1 : 0) << i;
}

TEST_F(StoryBigMapTest, ChaptersByCurrentMission) {
    struct Case {
        unsigned current;
        unsigned chapters;
    };
    // The values sit on both sides of the steps: 4 still gives one chapter and 5 gives two, 42
    // gives six and 43 seven, 53 gives seven and 54 eight. Past 54 the count stays at eight.
    for (Case c : {Case{0, 0}, {1, 1}, {4, 1}, {5, 2}, {11, 3}, {42, 6}, {43, 7}, {53, 7}, {54, 8}, {55, 8}})
        EXPECT_EQ(StoryBigMap::finishedChapters(c.current), c.chapters) << c.current;
}

TEST_F(StoryBigMapTest, TheFirstMissionOfAChapterTurnsItsPhotoWhileItHasNoPoints) {
    info->setCurrentMission(43);
    startStory();
    auto map = bigMap();
    // Mission 43 brings the count of finished chapters to seven, so the pair that turns is the
    // seventh, at index 6.
    const auto [a, b] = map->levelCompleteArr()[6];
    EXPECT_EQ(a->alpha(), 1);
    EXPECT_EQ(b->alpha(), 0);
    // The incoming photo starts enlarged, shifted 40 points left and transparent, then settles at
    // scale 1 in its own place as the old one fades.
    EXPECT_DOUBLE_EQ(b->scaleX(), 1.3);
    EXPECT_EQ(b->x(), 308 - 40);
    h.advance(3000);
    EXPECT_EQ(a->alpha(), 0);
    EXPECT_EQ(b->alpha(), 1);
    EXPECT_DOUBLE_EQ(b->scaleX(), 1);
    EXPECT_EQ(b->x(), 308);
    EXPECT_EQ(b->y(), 343);
}

TEST_F(StoryBigMapTest, AChapterStartWithPointsOrAMidChapterMissionDoesNotAnimate) {
    // With mission 1 current, its 10 points hold the first pair still. With 5 and 54 that pair
    // belongs to a chapter finished earlier, so it shows its second photo at once.
    for (unsigned current : {1u, 5u, 54u}) {
        info->setCurrentMission(current);
        info->missionInfo[1].currentScore = 10;
        auto map = platform::make<StoryBigMap>();
        EXPECT_FALSE(platform::Runtime::current().tweens().isTweening(map->levelCompleteArr()[0].first.get())) << current;
        EXPECT_EQ(map->levelCompleteArr()[0].second->alpha(), 1) << current;
        map->destroy();
    }
}

TEST_F(StoryBigMapTest, EnteringAMissionReloadsItWithStarsAndGeneratesItWithout) {
    info->setBiggestMission(3);
    // A single star on any one picture is enough for the mission to be loaded instead of made
    // anew.
    info->sceneInfo[2][5].starsNum = 1;
    startStory();
    ASSERT_TRUE(tapMission(2));
    EXPECT_EQ(info->currentMission(), 2u);
    EXPECT_EQ(story()->loads, 1);
    EXPECT_EQ(story()->generations, 0);
    EXPECT_NE(missionMap(), nullptr);

    // Entering mission 2 replaced the big map, and tapMission only works while the big map is the
    // current scene.
    story()->show(platform::make<StoryBigMap>());
    ASSERT_TRUE(tapMission(3));
    EXPECT_EQ(info->currentMission(), 3u);
    EXPECT_EQ(story()->resets, 1);
    EXPECT_EQ(story()->generations, 1);
}

TEST_F(StoryBigMapTest, OnlyAShutDoorOpensTheDoorWindow) {
    info->setBiggestMission(43);
    startStory();
    ASSERT_TRUE(tapMission(42));  // under the sixth star mark, with no door
    EXPECT_EQ(doorWindow(), nullptr);
    EXPECT_EQ(info->currentMission(), 42u);

    story()->show(platform::make<StoryBigMap>());
    ASSERT_TRUE(tapMission(43));
    ASSERT_NE(doorWindow(), nullptr);
    // The window gets the door's own row, which starts with the mission number.
    EXPECT_EQ(*doorWindow()->paramsArr(), (DoorRow{43, 140, 15}));
    EXPECT_NE(bigMap(), nullptr);
    EXPECT_EQ(info->currentMission(), 42u);  // unchanged until the door is paid

    (*info->missionInfo[4].unlockMissionArr)[2] = 0;  // an opened door lets the player straight in
    // The old window has to go first, since doorWindow() would still find it among the popups and
    // the check after the tap would fail.
    doorWindow()->destroy();
    ASSERT_TRUE(tapMission(4));
    EXPECT_EQ(doorWindow(), nullptr);
    EXPECT_EQ(info->currentMission(), 4u);
}

}  // namespace
