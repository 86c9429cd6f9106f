/*
 * Puts mission panels on the stage without a map around them and checks score, stars, energy
 * countdown and the next button. The tests write the record first, since a panel takes its
 * starting values from it when it is built. Later changes reach it by events, by passing time or
 * by direct calls.
 */
#include "story/MissionPanel.h"

#include <gtest/gtest.h>

#include "core/GlobalTime.h"
#include "display/BaseTimeBar.h"
#include "display/Button.h"
#include "display/DynamicText.h"
#include "display/Text.h"
#include "story/StoryFixture.h"

namespace {

using testing_support::ScopedRegistration;
using testing_support::StoryFixture;

class MissionPanelTest : public StoryFixture {
protected:
    // The points just won, which the panel counts in. Both -1 and 0 mean that there is nothing to
    // count.
    std::shared_ptr<MissionPanel> panel(int scoreToAdd = -1) {
        auto p = platform::make<MissionPanel>(scoreToAdd);
        p->setY(520);
        h.stage().addChild(p);
        panels.push_back(p);
        return p;
    }
    ~MissionPanelTest() override {
        for (const auto& p : panels) p->destroy();
    }
    static unsigned doneStars(const MissionPanel& p) {
        unsigned n = 0;
        for (const auto& star : p.stars()) n += star->name == "starActProgress" ? 1 : 0;
        return n;
    }
    std::vector<std::shared_ptr<MissionPanel>> panels;
};

TEST_F(MissionPanelTest, ScoreTargetAndStarRowByMission) {
    struct Case {
        unsigned mission;
        uint32_t score;
        const char* text;
        std::size_t stars;
    };
    // Targets are 900 plus 100 per mission up to 4000, and star rows 5 plus 1 per mission up to
    // 12: mission 7 gives 1600 and 12. No mode is done, so the next button stays inactive even
    // where the score meets its target.
    for (Case c : {Case{0, 0, "0/900", 5}, {2, 1100, "1100/1100", 7}, {7, 50, "50/1600", 12}, {31, 4500, "4500/4000", 12}}) {
        info->setCurrentMission(c.mission);
        info->missionInfo[c.mission].currentScore = c.score;
        auto p = panel();
        EXPECT_EQ(p->scoreTxt()->text(), c.text);
        EXPECT_EQ(p->stars().size(), c.stars);
        EXPECT_EQ(doneStars(*p), 0u);
        EXPECT_EQ(p->nextBtn()->name, "showstarsTut");
        // Full at the target and beyond.
        EXPECT_DOUBLE_EQ(std::min(1.0, p->progressBar()->progressMask()->scaleX()),
                         std::min(1.0, c.score / double(p->progressBar()->start())));
    }
}

TEST_F(MissionPanelTest, DoneStarsFillTheRowFromTheLeft) {
    // Enabled by hand, as no map is shown here to do it and stars of disabled slots do not count.
    info->sceneInfo[0][1].isEnable = true;
    info->sceneInfo[0][1].modeSelectArr = {{"a", int64_t(0), 1}, {"b", int64_t(1), 1}};
    auto p = panel();
    ASSERT_EQ(p->stars().size(), 5u);
    EXPECT_EQ(p->stars()[0]->name, "starActProgress");
    EXPECT_EQ(p->stars()[1]->name, "starActProgress");
    EXPECT_EQ(p->stars()[2]->name, "starUnacProgress");
    EXPECT_EQ(p->stars()[1]->x(), 23 + 18);
}

TEST_F(MissionPanelTest, PointsJustWonAreCountedIn) {
    // The record already includes the 250 points. The text therefore starts at 600 - 250 = 350 and
    // catches up between 1.9 and 2.1 seconds, while the bar stands at 600/900 from the beginning.
    info->missionInfo[0].currentScore = 600;
    auto p = panel(250);
    EXPECT_EQ(p->scoreTxt()->text(), "350/900");
    EXPECT_DOUBLE_EQ(p->progressBar()->progressMask()->scaleX(), 600.0 / 900);
    h.advance(1900);
    EXPECT_EQ(p->scoreTxt()->text(), "350/900");
    EXPECT_GT(p->scoreTxt()->scaleX(), 1);  // pulsing since 1.5 s
    h.advance(200);
    EXPECT_EQ(p->scoreTxt()->text(), "600/900");
    for (int none : {0, -1}) EXPECT_EQ(panel(none)->scoreTxt()->text(), "600/900");
}

TEST_F(MissionPanelTest, TheCountdownComesWithTheEnergyClockAndGoesWhenEnergyIsFull) {
    info->setEnergy(100);
    EXPECT_EQ(panel()->timeToNextEnergy(), nullptr);
    info->setEnergy(99);  // starts the clock
    auto p = panel();
    ASSERT_NE(p->timeToNextEnergy(), nullptr);
    EXPECT_EQ(p->timeToNextEnergy()->text(), "2:00");
    EXPECT_EQ(p->energyTxt()->text(), "x99");
    // Posted by hand instead of letting two minutes pass; the panel listens for the event itself.
    EventManager::instance().post(CustomEvents::GLOBAL_TIME_END);
    EXPECT_EQ(p->timeToNextEnergy(), nullptr);
    info->setEnergy(42);
    EXPECT_EQ(p->energyTxt()->text(), "x42");
}

class CountedTutorial : public platform::Sprite {
public:
    // Shared by all instances, so a test has to reset it before counting.
    static inline int made = 0;
    CountedTutorial() { ++made; }
};

TEST_F(MissionPanelTest, AnInactiveNextOpensOneStarsTutorialEvenWithTwoPanels) {
    CountedTutorial::made = 0;
    ScopedRegistration tutorial = ScopedRegistration::of<CountedTutorial>("StarsTutorial");
    auto lower = panel();
    // Both panels have the same place, and the later one lies on top and takes the tap. The one
    // beneath must not open a second tutorial for the same press.
    auto upper = panel();
    ASSERT_TRUE(tap(*upper->nextBtn()));
    EXPECT_EQ(CountedTutorial::made, 1);
    upper->activeNextBtn();
    EXPECT_EQ(upper->nextBtn()->name, "onNextMission");
    ASSERT_TRUE(tap(*upper->nextBtn()));
    EXPECT_EQ(CountedTutorial::made, 1);
}

}  // namespace
