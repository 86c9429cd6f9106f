/*
 * Checks the window before a shut door on the big map: paying with keys or energy, the prices
 * shown, going back, and what is saved at which moment. openDoor fills the record, shows the map
 * and taps the mission; a test then presses one of the window's buttons and lets the door fade.
 * The outcome is read from the record, from the third entry of the mission's unlockMissionArr, and
 * from which map is on show.
 */
#include "story/WaitingScreen.h"

#include <gtest/gtest.h>

#include "display/Button.h"
#include "display/ShopPanel.h"
#include "display/Text.h"
#include "story/StoryFixture.h"

namespace {

using testing_support::StoryFixture;

// Virtual time that outlasts the fade; the tests ask only that the door is done by then, not at
// this exact moment.
constexpr int64_t kFadeMs = 1100;

class WaitingScreenTest : public StoryFixture {
protected:
    // The big map with missions 0 to `biggest` open, `current` current, and the door of `door`
    // tapped.
    void openDoor(unsigned door, unsigned current, uint32_t keys, uint32_t energy) {
        info->setBiggestMission(door);
        info->setCurrentMission(current);
        info->setCurrentKeyCount(keys);
        info->setEnergy(energy);
        // The payment table calls this once a case. From the second case on the story is already
        // running, so only a new big map is shown.
        if (story())
            story()->show(platform::make<StoryBigMap>());
        else
            startStory();
        ASSERT_TRUE(tapMission(door));
        ASSERT_NE(doorWindow(), nullptr);
    }
    // A third entry above zero means shut. The array is dereferenced unchecked, so ask only about
    // missions that have a door.
    bool doorShut(unsigned door) const { return (*info->missionInfo[door].unlockMissionArr)[2] > 0; }
    // The window must be open, and at() throws if its panel has no such button.
    Button& backButton() { return *std::dynamic_pointer_cast<Button>(doorWindow()->panel()->_graphDic.at("onPanelBack")); }
};

TEST_F(WaitingScreenTest, PayingADoor) {
    struct Case {
        const char* what;
        unsigned door, current;
        uint32_t keys, energy;
        bool withKeys;
        bool paid;
        uint32_t keysLeft, energyLeft;
    };
    // The pairs sit on either side of a price: 10 keys pay and 9 do not, 100 energy pays and 99
    // does not. 200 energy leaves 100, so the price is taken once and the rest stays.
    const Case cases[] = {
        {"10 keys at mission 4", 4, 4, 10, 50, true, true, 0, 50},
        {"9 keys at mission 4", 4, 4, 9, 50, true, false, 9, 50},
        {"100 energy", 4, 3, 0, 100, false, true, 0, 0},
        {"99 energy", 4, 3, 0, 99, false, false, 0, 99},
        {"200 energy", 4, 3, 0, 200, false, true, 0, 100},
        {"door 10 from mission 4 asks door 4's keys", 10, 4, 10, 0, true, true, 0, 0},
        {"door 43's energy", 43, 42, 0, 140, false, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A paid case leaves its door open and its keys spent, so each case gets a new record. The
        // fixture and the GameManager must hold the same one, since openDoor writes through info.
        info = std::make_shared<GameInfo>();
        GameManager::instance().setGameInfo(info);
        openDoor(c.door, c.current, c.keys, c.energy);
        auto window = doorWindow();
        Button& pressed = c.withKeys ? *window->playBtn() : *window->playForEnergyBtn();
        ASSERT_TRUE(tap(pressed));
        if (c.paid) {
            // The door fades first; the window is still open meanwhile.
            EXPECT_LT(window->closedDoor()->alpha(), 1);
            EXPECT_NE(doorWindow(), nullptr);
            h.advance(kFadeMs);
        }
        // The window closes in both cases: a press the player cannot afford also shuts it, but
        // takes nothing.
        EXPECT_EQ(doorWindow(), nullptr);
        EXPECT_EQ(info->currentKeyCount(), c.keysLeft);
        EXPECT_EQ(info->energy(), c.energyLeft);
        EXPECT_EQ(doorShut(c.door), !c.paid);
        // Paying moves the player to the door's mission, for example from 3 to 4; otherwise the
        // current mission stays.
        EXPECT_EQ(info->currentMission(), c.paid ? c.door : c.current);
        EXPECT_EQ(missionMap() != nullptr, c.paid);
        // The table itself never changes.
        EXPECT_EQ(Constants::KEY_MISSIONS[0].keys, 10u);
        // Payment changes the record's own array, so it still equals the table's row only when the
        // door was not paid.
        EXPECT_EQ(*Constants::getParamsToUnlockMission(int(c.door)) == *info->missionInfo[c.door].unlockMissionArr,
                  !c.paid);
    }
}

TEST_F(WaitingScreenTest, TheKeyPriceFollowsTheCurrentMissionAndItsColourTheKeysHeld) {
    struct Case {
        unsigned current;
        unsigned price;
    };
    // The price steps up just after a door: mission 4 asks 10, missions 5 to 10 ask 11, and
    // mission 11 asks 12.
    for (Case c : {Case{4, 10}, {5, 11}, {9, 11}, {10, 11}, {11, 12}, {43, 15}, {44, 16}, {54, 16}}) {
        info->setCurrentMission(c.current);
        EXPECT_EQ(WaitingScreen::keyPrice(), c.price) << c.current;
    }
    info->setCurrentMission(4);
    info->setCurrentKeyCount(9);
    // Both windows get the same row and the same mission; only the keys held go from 9 to 10.
    // Against a price of 10 that alone turns the colour. The energy price, 110, comes from the
    // row.
    auto grey = platform::make<WaitingScreen>(false, false, DoorRow{10, 110, 11});
    EXPECT_EQ(grey->playBtn()->getTextByName("price")->text(), "10");
    EXPECT_EQ(grey->playBtn()->getTextByName("price")->defaultFormat().color, WaitingScreen::kUnaffordableColour);
    EXPECT_EQ(grey->playForEnergyBtn()->getTextByName("price")->text(), "110");
    info->setCurrentKeyCount(10);
    auto light = platform::make<WaitingScreen>(false, false, DoorRow{10, 110, 11});
    EXPECT_EQ(light->playBtn()->getTextByName("price")->defaultFormat().color, WaitingScreen::kAffordableColour);
}

TEST_F(WaitingScreenTest, BackClosesTheWindowAndChargesNothing) {
    openDoor(4, 4, 10, 200);
    ASSERT_TRUE(tap(backButton()));
    EXPECT_EQ(doorWindow(), nullptr);
    EXPECT_EQ(info->currentKeyCount(), 10u);
    EXPECT_EQ(info->energy(), 200u);
    EXPECT_TRUE(doorShut(4));
    EXPECT_NE(bigMap(), nullptr);
}

TEST_F(WaitingScreenTest, BackDuringTheFadeStillPaysAndEnters) {
    openDoor(4, 4, 10, 200);
    ASSERT_TRUE(tap(*doorWindow()->playBtn()));
    // Back does not call off a payment already made. It cuts the fade short: with no time
    // advanced, the window is gone, the 10 keys are spent and the mission is entered.
    ASSERT_TRUE(tap(backButton()));
    EXPECT_EQ(doorWindow(), nullptr);
    EXPECT_EQ(info->currentKeyCount(), 0u);
    EXPECT_FALSE(doorShut(4));
    EXPECT_EQ(info->currentMission(), 4u);
    ASSERT_NE(missionMap(), nullptr);
    h.advance(kFadeMs);  // nothing is posted twice
    EXPECT_EQ(story()->generations, 1);
}

TEST_F(WaitingScreenTest, AnEnergyDoorIsSavedBeforeTheMissionOpens) {
    openDoor(4, 4, 10, 200);
    ASSERT_TRUE(tap(*doorWindow()->playForEnergyBtn()));
    h.advance(kFadeMs);
    // What storage held when the mission was entered, before its generation saved.
    const auto& before = story()->savedWhenEntered;
    ASSERT_NE(before, nullptr);
    // 200 less door 4's price of 100; the keys stay at 10 because energy paid.
    EXPECT_EQ(before->energy(), 100u);
    EXPECT_EQ(before->currentKeyCount(), 10u);
    EXPECT_EQ((*before->missionInfo[4].unlockMissionArr)[2], 0u);
}

TEST_F(WaitingScreenTest, AKeyDoorIsMarkedOpenBeforeTheGenerationSaves) {
    openDoor(4, 4, 10, 200);
    ASSERT_TRUE(tap(*doorWindow()->playBtn()));
    h.advance(kFadeMs);
    EXPECT_EQ(story()->savedWhenEntered, nullptr);  // the keys' door saves nothing itself
    auto saved = SaveData::loadData();
    ASSERT_NE(saved, nullptr);
    // This save came from the generation, after the mission was entered. Had the door been marked
    // open any later, storage would hold the keys as spent and the door still shut.
    EXPECT_EQ((*saved->missionInfo[4].unlockMissionArr)[2], 0u);
    EXPECT_EQ(saved->currentKeyCount(), 0u);
    EXPECT_EQ(saved->energy(), 200u);
}

}  // namespace
