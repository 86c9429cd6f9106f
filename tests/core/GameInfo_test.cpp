/*
 * Exercises the record of counters, doors, missions and scene slots that the fixture hands to the
 * tests as info. The tests call its setters and read the values back, and some also watch the
 * global EventManager for the events the setters send. Two effects reach further than the value
 * being set: gems can turn into a key, and low energy starts the tick of the GlobalTime singleton.
 */
#include "core/GameInfo.h"

#include <gtest/gtest.h>

#include "core/CustomEvents.h"
#include "core/EventManager.h"
#include "core/GlobalTime.h"
#include "support/EventSpy.h"
#include "support/GameFixture.h"

namespace {

using testing_support::EventSpy;

class GameInfoTest : public testing_support::GameFixture {};

TEST_F(GameInfoTest, AFreshRecord) {
    EXPECT_EQ(info->energy(), 200u);
    EXPECT_EQ(info->timePack(), 5u);
    EXPECT_EQ(info->singleHint(), 5u);
    EXPECT_EQ(info->multiHint(), 5u);
    EXPECT_EQ(info->currentGemCounts(), 0u);
    EXPECT_EQ(info->currentKeyCount(), 0u);
    EXPECT_EQ(info->currentMission(), 0u);
    EXPECT_EQ(info->matchThreeCount, 0u);
    // These sizes are asserted because the loop below indexes the first two vectors up to 55.
    ASSERT_EQ(info->sceneInfo.size(), 56u);
    ASSERT_EQ(info->missionInfo.size(), 56u);
    ASSERT_EQ(info->stsrsToComplete.size(), 56u);
    for (int m = 0; m < 56; ++m) {
        EXPECT_EQ(info->sceneInfo[m].size(), 14u);
        const bool door = m == 4 || m == 10 || m == 18 || m == 26 || m == 34 || m == 43 || m == 54;
        EXPECT_EQ(info->missionInfo[m].unlockMissionArr.has_value(), door) << m;
        EXPECT_EQ(info->missionInfo[m].currentPattern, -1);
    }
    EXPECT_EQ(*info->missionInfo[54].unlockMissionArr, (DoorRow{54, 50, 16}));
}

TEST_F(GameInfoTest, GemsTurnIntoAtMostOneKeyPerSet) {
    struct Case {
        int64_t gems;
        uint32_t keysBefore, keysAfter, gemsAfter;
    };
    // With 0 keys a key costs 2 gems, so 20 gems give one key and leave 18, even though more sets
    // would fit. With 1 key the threshold is 3.5 and 4 whole gems are taken: 3 stay untouched, 4
    // leave 0 and 5 leave 1.
    const std::vector<Case> cases = {{2, 0, 1, 0}, {3, 1, 1, 3}, {4, 1, 2, 0}, {5, 1, 2, 1}, {20, 0, 1, 18}};
    for (const auto& c : cases) {
        info->setCurrentKeyCount(c.keysBefore);
        // The spy starts after the key count is prepared, so nothing that setter announces can
        // enter the expected list.
        EventSpy spy(EventManager::instance(), {CustomEvents::CHANGE_KEYS_COUNT, CustomEvents::CHANGE_GEMS_COUNT});
        info->setCurrentGemCounts(c.gems);
        EXPECT_EQ(info->currentKeyCount(), c.keysAfter) << c.gems;
        EXPECT_EQ(info->currentGemCounts(), c.gemsAfter) << c.gems;
        std::vector<std::string> expected;
        // A key is announced before the gems, and only if one was made. The gem event comes in
        // each case and carries what is left, not the number passed in.
        if (c.keysAfter > c.keysBefore) expected.push_back(CustomEvents::CHANGE_KEYS_COUNT);
        expected.push_back(CustomEvents::CHANGE_GEMS_COUNT);
        EXPECT_EQ(spy.types(), expected) << c.gems;
        EXPECT_EQ(std::any_cast<std::string>(spy.records().back().data), std::to_string(c.gemsAfter));
    }
    // The next set makes the next key when the gems still reach the new threshold (3.5 for 1 key).
    info->setCurrentKeyCount(1);
    // One key is held, so 4 of the 18 gems go and 14 remain.
    info->setCurrentGemCounts(18);
    EXPECT_EQ(info->currentKeyCount(), 2u);
    EXPECT_EQ(info->currentGemCounts(), 14u);
}

TEST_F(GameInfoTest, CounterSettersAnnounceTheirValuesAsText) {
    EventSpy spy(EventManager::instance(), {CustomEvents::CHANGE_TIME_TEXT, CustomEvents::CHANGE_SINGLE_HINT_TEXT,
                                             CustomEvents::CHANGE_MULTI_HINT_TEXT, CustomEvents::CHANGE_ENERGY_TEXT});
    info->setTimePack(7);
    info->setSingleHint(3);
    info->setMultiHint(0);
    info->setEnergy(150);
    ASSERT_EQ(spy.records().size(), 4u);
    const std::vector<std::string> values = {"7", "3", "0", "150"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(std::any_cast<std::string>(spy.records()[i].data), values[i]);
}

TEST_F(GameInfoTest, CountersStopAtZeroInsteadOfWrapping) {
    // The cast makes 5 - 9 a real -4. In unsigned arithmetic it would wrap to a huge count before
    // the setter could stop it at zero.
    info->setSingleHint(int64_t(info->singleHint()) - 9);
    info->setEnergy(-10);
    info->setCurrentKeyCount(-1);
    EXPECT_EQ(info->singleHint(), 0u);
    EXPECT_EQ(info->energy(), 0u);
    EXPECT_EQ(info->currentKeyCount(), 0u);
}

TEST_F(GameInfoTest, CurrentMissionRaisesTheBiggestOnly) {
    info->setCurrentMission(12);
    info->setCurrentMission(5);
    EXPECT_EQ(info->currentMission(), 5u);
    EXPECT_EQ(info->biggestMission(), 12u);
}

TEST_F(GameInfoTest, EnergyBelowTheCapStartsTheEnergyClock) {
    info->setEnergy(100);
    EXPECT_FALSE(GlobalTime::instance().timeTick());
    // 100 itself counts as full, so 99 is the first value that starts the clock.
    info->setEnergy(99);
    EXPECT_TRUE(GlobalTime::instance().timeTick());
}

TEST_F(GameInfoTest, TotalStarsCountDoneModesOfEnabledSlots) {
    auto& slots = info->sceneInfo[3];
    slots[0].isEnable = true;
    // The third field marks a mode as done. Slot 0 gives 2 stars and slot 2 gives 1, while the
    // done mode in slot 1 is left out because that slot is disabled, which makes 3.
    slots[0].modeSelectArr = {{"a", int64_t(0), 1}, {"b", int64_t(2), 0}, {"c", std::string("memory"), 1}};
    slots[1].isEnable = false;
    slots[1].modeSelectArr = {{"a", int64_t(0), 1}};
    slots[2].isEnable = true;
    slots[2].modeSelectArr = {{"a", int64_t(5), 1}};
    info->standardRewardVideo = true;
    EXPECT_EQ(info->getTotalStars(3), 3u);
    info->resetStoryMode(3);
    EXPECT_EQ(info->getTotalStars(3), 0u);
    EXPECT_EQ(slots[0].modeSelectArr.size(), 3u);  // the drawn modes stay
    EXPECT_FALSE(info->standardRewardVideo);
    // Only missions 0 to 55 have slots, so an index past the end must give zero stars.
    EXPECT_EQ(info->getTotalStars(99), 0u);
    info->matchThreeCount = 4;
    info->resetMatchMode();
    EXPECT_EQ(info->matchThreeCount, 0u);
}

TEST_F(GameInfoTest, OpeningADoorLeavesTheTableAlone) {
    (*info->missionInfo[4].unlockMissionArr)[2] = 0;
    info->setCurrentMission(4);
    // Everything that reads the table still finds the door shut.
    EXPECT_EQ(Constants::getParamsToUnlockMission(4), (DoorRow{4, 100, 10}));
    // The third number of row 4 is still 10, although this record's copy of it was set to 0. If
    // the record shared the row with the table, both forms of the call would see the change.
    EXPECT_EQ(Constants::keysToNext(true), 10u);
    EXPECT_EQ(Constants::keysToNext(3, false), 10u);
    // A record made now fills its rows afresh, so it too must get the shut door.
    EXPECT_EQ(*GameInfo().missionInfo[4].unlockMissionArr, (DoorRow{4, 100, 10}));
}

}  // namespace
