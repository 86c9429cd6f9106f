#include "story/StoryPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Constants.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "story/MenuFixture.h"
#include "story/StoryBigMap.h"
#include "story/StoryModeController.h"

namespace {

using namespace testing_support;

class StoryPlayerRun : public MenuFixture {
protected:
    StoryPlayerRun() { static_cast<void>(StoryModeController::kName); }

    // The game from its splash, played by the story player until it stops or `limitMs` of virtual time.
    void play(unsigned through, int64_t limitMs) {
        start();
        player = platform::make<StoryPlayer>(
            through, [this](const std::string& line) { lines.push_back(line); },
            [this](bool completed) {
                done = true;
                this->completed = completed;
            });
        for (int64_t t = 0; t < limitMs && !done; t += 1000) h.advance(1000);
    }
    std::string table() const {
        std::string text;
        for (const auto& line : lines) text += line + "\n";
        return text;
    }

    std::shared_ptr<StoryPlayer> player;
    std::vector<std::string> lines;
    bool done = false, completed = false;
};

// From a fresh record through mission 6, past the first door (mission 4) and into the missions
// whose star goal needs their mini-game: every mission reached with the stars and points its NEXT
// asks and the stars and keys the table says; the door paid once; the record saved.
TEST_F(StoryPlayerRun, PlaysAFreshRecordThroughMissionSix) {
    constexpr unsigned kThrough = 6;  // each mission costs seconds of the suite
    play(kThrough, int64_t(24) * 3600 * 1000);
    ASSERT_TRUE(done) << table();
    ASSERT_TRUE(completed) << table();
    ASSERT_EQ(lines.size(), kThrough + 2) << table();  // a line a mission and the summary
    for (unsigned m = 0; m <= kThrough; ++m)
        EXPECT_EQ(lines[m].rfind("mission " + std::to_string(m) + ": ", 0), 0u) << lines[m];
    EXPECT_EQ(player->missionsCompleted(), kThrough + 1);

    h.advance(5000);  // NEXT reaches the big map
    const auto& record = GameManager::instance().gameInfo();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->biggestMission(), kThrough + 1);
    EXPECT_EQ(record->currentMission(), kThrough + 1);
    for (unsigned m = 0; m <= kThrough; ++m) {
        SCOPED_TRACE(m);
        EXPECT_GE(record->getTotalStars(m), Constants::getStarsToComplete(m));
        EXPECT_GE(record->missionInfo[m].currentScore, Constants::getMissionPointsToEnd(m));
        const std::string stars = "stars " + std::to_string(record->getTotalStars(m)) + "/";
        EXPECT_NE(lines[m].find(stars), std::string::npos) << lines[m];
    }
    const std::string keys = "keys " + std::to_string(record->currentKeyCount()) + ", ";
    EXPECT_NE(lines[kThrough].find(keys), std::string::npos) << lines[kThrough];
    const bool byKeys = lines.back().find("doors by keys 1, by energy 0") != std::string::npos;
    const bool byEnergy = lines.back().find("doors by keys 0, by energy 1") != std::string::npos;
    EXPECT_TRUE(byKeys || byEnergy) << lines.back();
    const auto door = Constants::KEY_MISSIONS[0].door;
    const auto& opened = record->missionInfo[door].unlockMissionArr;
    EXPECT_TRUE(!opened || (*opened)[1] == 0 || (*opened)[2] == 0) << "the door of mission " << door;
    auto saved = SaveData::loadData();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(SaveData::toText(*saved), SaveData::toText(*record));
}

// The story's last mission on a record that has reached it: the run ends only once the game has
// taken its NEXT and saved it, so a kept record is found complete the next time.
TEST_F(StoryPlayerRun, TheStorysLastNextIsSavedBeforeTheRunEnds) {
    constexpr unsigned kLast = StoryBigMap::kLastMission;
    info->setCurrentMission(kLast);
    info->setBiggestMission(kLast);
    info->setEnergy(200);
    ASSERT_TRUE(SaveData::saveData(*info));
    play(kLast, int64_t(6) * 3600 * 1000);
    ASSERT_TRUE(done) << table();
    ASSERT_TRUE(completed) << table();
    auto saved = SaveData::loadData();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->currentMission(), kLast + 1) << table();
    EXPECT_EQ(saved->biggestMission(), kLast + 1) << table();
}

}  // namespace
