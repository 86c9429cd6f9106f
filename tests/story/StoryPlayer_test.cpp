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

// From a fresh record through the first door (mission 4): every mission reached with the stars
// and points its NEXT asks and the stars the table says; the door paid; the record saved.
TEST_F(StoryPlayerRun, PlaysAFreshRecordThroughTheFirstDoor) {
    constexpr unsigned kThrough = 4;  // the first door; each mission costs seconds of the suite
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
    const auto door = Constants::KEY_MISSIONS[0].door;
    const auto& opened = record->missionInfo[door].unlockMissionArr;
    EXPECT_TRUE(!opened || (*opened)[1] == 0 || (*opened)[2] == 0) << "the door of mission " << door;
    auto saved = SaveData::loadData();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(SaveData::toText(*saved), SaveData::toText(*record));
}

}  // namespace
