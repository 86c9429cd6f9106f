#include <gtest/gtest.h>

#include "core/Constants.h"
#include "core/TimeManager.h"
#include "story/GiftsWindow.h"
#include "story/KeysSuccesScreen.h"
#include "story/PointSummary.h"
#include "story/StoryWindowsFixture.h"
#include "story/TimeUpScreen.h"

namespace {

using namespace testing_support;

class SceneResults : public StoryWindowsFixture {
protected:
    void SetUp() override { startStory(); }

    // Hangs the window on the root container directly, without going through the popup manager, so
    // the caller has to destroy it. The scene number comes from the current game configuration, so
    // the scene must have been chosen before this is called.
    std::shared_ptr<PointSummary> summary(unsigned timeScore, unsigned points) {
        auto window = platform::make<PointSummary>(story()->gameConf().currentSceneNum, timeScore, points);
        main->addChild(window);
        return window;
    }
    // Null when the window has no panel or the panel is of another class. The first test relies on
    // this to see that a destroyed window has let go of its panel.
    static FakeMissionPanel* panelOf(const BaseResultScreen& window) {
        return dynamic_cast<FakeMissionPanel*>(window.panel().get());
    }
};

TEST_F(SceneResults, AWinShowsItsRowsOneAfterTheOtherWithTheChosenPicture) {
    auto choice = openModes(0, 1, "ho", "2");
    // The picture is taken before the choice window is destroyed, since it is compared later with
    // the copy in the summary.
    const auto chosen = choice->picture();
    choice->destroy();
    // A static count that becomes the fourth row. Destroying the window puts it back to 0, which
    // the end of the test checks, so gems do not carry over into the next scene.
    Constants::GEMS_COLLECTED_IN_THIS_SCENE = 3;
    auto window = summary(30, 120);

    const auto& rows = window->rowValues();
    std::vector<std::string> texts;
    for (const auto& row : rows) texts.push_back(row->text());
    // The rows are time score, points, their sum (30 + 120 = 150) and gems. The same 150 goes to
    // the panel as the score to add.
    EXPECT_EQ(texts, (std::vector<std::string>{"30", "120", "150", "3"}));
    EXPECT_EQ(window->kindLabel()->text(), english("HO game"));
    ASSERT_NE(panelOf(*window), nullptr);
    EXPECT_EQ(panelOf(*window)->scoreToAdd, 150);
    EXPECT_EQ(panelOf(*window)->y(), 520);

    // Transparent at first, each in after the one above it, the star last.
    for (const auto& row : rows) EXPECT_EQ(row->alpha(), 0);
    const auto star = window->_graphDic.at("starSelect");
    // The clock stops at 1000, 2000 and 2600 ms. At 1000 the first row is in and the second has
    // not begun; at 2000 the third is in and the fourth is not yet full; by 2600 the fourth row
    // and the star are both done.
    h.advance(1000);
    EXPECT_EQ(rows[0]->alpha(), 1);
    EXPECT_EQ(rows[1]->alpha(), 0);
    h.advance(1000);
    EXPECT_EQ(rows[2]->alpha(), 1);
    EXPECT_LT(rows[3]->alpha(), 1);
    EXPECT_EQ(star->alpha(), 0);
    h.advance(600);
    EXPECT_EQ(rows[3]->alpha(), 1);
    EXPECT_EQ(star->alpha(), 1);

    // The chosen picture, where and as it stood at the mode choice, under its pin.
    auto picture = std::dynamic_pointer_cast<platform::Bitmap>(window->_graphDic.at("picture"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixelData(), chosen->pixelData());
    EXPECT_EQ(picture->x(), chosen->x());
    EXPECT_EQ(picture->rotation(), -15);
    // A higher child index is drawn later, so the pin lies over the picture.
    EXPECT_GT(window->getChildIndex(window->_graphDic.at("pineskaSelect").get()), window->getChildIndex(picture.get()));

    window->destroy();
    EXPECT_EQ(Constants::GEMS_COLLECTED_IN_THIS_SCENE, 0);
    EXPECT_EQ(panelOf(*window), nullptr);
}

TEST_F(SceneResults, AMiniGameShowsItselfInBothWindows) {
    story()->choose(9, "puz", "1");
    const auto minigame = h.runtime().library().pixels("minigame_btn");
    auto won = summary(10, 40);
    auto timedOut = platform::make<TimeUpScreen>();
    main->addChild(timedOut);
    // The casts give both list elements one common pointer type, which the braced list needs in
    // order to deduce its element type.
    for (const BaseResultScreen* window : {static_cast<BaseResultScreen*>(won.get()),
                                           static_cast<BaseResultScreen*>(timedOut.get())}) {
        EXPECT_EQ(window->kindLabel()->text(), english("Minigame"));
        auto picture = std::dynamic_pointer_cast<platform::Bitmap>(window->_graphDic.at("picture"));
        EXPECT_EQ(picture->pixelData(), minigame);
        EXPECT_EQ(picture->rotation(), -15);
    }
}

// NEXT leads on exactly when the mission's points and done modes both suffice; the
// mission-complete dialogue comes with it in the highest mission reached, once until NEXT.
TEST_F(SceneResults, NextAndTheMissionCompleteDialogue) {
    struct Case {
        unsigned mission, biggest;
        uint32_t score;
        unsigned done;
        bool next, dialogue;
    };
    // In mission 0, 899 points with 5 modes and 900 points with 4 modes each fall one short, while
    // 900 with 5 passes. Mission 2 passes too but gets no dialogue, because mission 3 has already
    // been reached.
    for (const Case& c : {Case{0, 0, 899, 5, false, false}, Case{0, 0, 900, 4, false, false},
                          Case{0, 0, 900, 5, true, true}, Case{2, 3, 1100, 7, true, false},
                          Case{31, 31, 4000, 12, true, true}}) {
        // Puts the mission above a four-digit score, so mission 2 with 1100 points traces as
        // 21100. The second and third cases both trace as 900.
        SCOPED_TRACE(c.mission * 10000 + c.score);
        // The flag is static and a dialogue in an earlier pass uses it up, so each case has to
        // turn it on again.
        Constants::showMissionCutScene = true;
        story()->dialogues.clear();
        // The higher mission is set first and the played one second. Going back to a lower mission
        // leaves the highest one standing, which is how the fourth case gets 3 as highest with 2
        // as current.
        info->setCurrentMission(c.biggest);
        info->setCurrentMission(c.mission);
        info->missionInfo[c.mission].currentScore = c.score;
        auto& slots = info->sceneInfo[c.mission];
        // The record is shared by all cases, so modes done in an earlier pass would otherwise be
        // counted again.
        for (auto& slot : slots) slot = SceneInfo{};
        // Fills three modes per picture before moving on: 5 done modes give slot 0 modes 0, 1 and
        // 2, and slot 1 modes 0 and 1.
        for (unsigned i = 0; i < c.done; ++i) {
            slots[i / 3].isEnable = true;
            slots[i / 3].modeSelectArr.push_back({"Word", int64_t(i % 3), 1});
        }
        story()->choose(0, "ho", "2");
        auto window = summary(20, 80);
        EXPECT_EQ(panelOf(*window)->next, c.next);
        EXPECT_EQ(window->nextActive(), c.next);
        EXPECT_EQ(story()->dialogues, c.dialogue ? std::vector<int>{6} : std::vector<int>{});
        if (c.dialogue) {
            // It covers the window and starts nothing when it ends; a second win shows none.
            auto cs = story()->cutScene();
            ASSERT_NE(cs, nullptr);
            EXPECT_EQ(cs->parent(), &h.stage());
            EXPECT_EQ(cs->tf_1()->text(), english("mes_38"));
            ASSERT_TRUE(tap(*buttonOf(*cs, "onCutSceneClick")));
            EXPECT_EQ(story()->cutScene(), nullptr);
            EXPECT_TRUE(story()->plays.empty());
            EXPECT_FALSE(window->destroyed());
            // A second win in the same mission without NEXT pressed; the dialogue count has to
            // stay at one.
            summary(20, 80)->destroy();
            EXPECT_EQ(story()->dialogues.size(), 1u);
        }
        window->destroy();
    }
}

TEST_F(SceneResults, TheTimeUpWindowComesByNameAndNeverLeadsOn) {
    story()->choose(1, "ho", "2");
    // Points and done modes are far above what mission 0 needs, so NEXT staying closed can only
    // come from the window being the time-up one.
    info->missionInfo[0].currentScore = 5000;
    for (auto& slot : info->sceneInfo[0]) slot = {true, 1, {{"a", int64_t(0), 1}, {"b", int64_t(1), 1}, {"c", int64_t(2), 1}}};
    EventManager::instance().post(CustomEvents::TIME_END);
    auto window = std::dynamic_pointer_cast<TimeUpScreen>(story()->popUpScreen());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parent(), main.get());
    EXPECT_FALSE(panelOf(*window)->next);
    // The time-up window passes -1 where a win passes its total.
    EXPECT_EQ(panelOf(*window)->scoreToAdd, -1);
    EXPECT_EQ(window->kindLabel()->text(), english("HO mission"));
    EXPECT_EQ(textOf(*window, "title")->text(), english("You lose"));
    EXPECT_EQ(buttonOf(*window, "onLevelMenu")->windowToDestroy(), true);
    EXPECT_EQ(buttonOf(*window, "onPlayAgainTime")->windowToDestroy(), false);
}

// A replay takes its 10 energy once per window, and the window closes a second later.
TEST_F(SceneResults, TheReplayChargeIsTakenOncePerWindow) {
    story()->choose(1, "ho", "2");
    // 10 is exactly the price and 9 is one short. With 10 the first call succeeds and leaves 0;
    // with 9 both calls fail and the energy stays at 9.
    for (uint32_t energy : {10u, 9u}) {
        SCOPED_TRACE(energy);
        info->setEnergy(energy);
        auto window = summary(0, 50);
        const bool enough = energy >= 10;
        EXPECT_EQ(window->restartAnimEnergy(), enough);
        EXPECT_FALSE(window->restartAnimEnergy());
        EXPECT_EQ(info->energy(), enough ? 0u : 9u);
        // 990 and then 20 more put the two checks on either side of the 1000 ms close. A refused
        // replay must leave the window open past that point.
        h.advance(990);
        EXPECT_FALSE(window->destroyed());
        h.advance(20);
        EXPECT_EQ(window->destroyed(), enough);
        window->destroy();
    }
}

TEST_F(SceneResults, TheGiftTableGrantsEachGiftOnce) {
    struct Case {
        unsigned gift;
        const char* picture;
        uint32_t energy, single, multi, time;
    };
    // From 95 energy, 5 single hints, 5 triple hints and 5 time boosters.
    for (const Case& c : {Case{1, "energyPack", 105, 5, 5, 5}, Case{2, "energyPack", 115, 5, 5, 5},
                          Case{3, "energyPack", 125, 5, 5, 5}, Case{4, "energyPack", 135, 5, 5, 5},
                          Case{5, "energyPack", 145, 5, 5, 5}, Case{6, "hintPack", 95, 7, 5, 5},
                          Case{7, "hintPack", 95, 9, 5, 5}, Case{8, "hintPack", 95, 5, 7, 5},
                          Case{9, "hintPack", 95, 5, 9, 5}, Case{10, "timePack", 95, 5, 5, 9}}) {
        SCOPED_TRACE(c.gift);
        info->setEnergy(95);
        info->setSingleHint(5);
        info->setMultiHint(5);
        info->setTimePack(5);
        // Aims at the middle of the gift's tenth of the 0 to 1 range: gift 1 draws 0.05 and gift
        // 10 draws 0.95. Staying off the edges keeps rounding from picking a neighbour.
        h.runtime().random().script({(c.gift - 1 + 0.5) / 10});
        auto window = platform::make<GiftsWindow>();
        PopupManager::instance()->addWindow(window);
        EXPECT_EQ(window->gift(), c.gift);
        // The amounts are already booked while the window is still open; pressing OK below only
        // closes it and must not add them again.
        EXPECT_EQ(info->energy(), c.energy);
        EXPECT_EQ(info->singleHint(), c.single);
        EXPECT_EQ(info->multiHint(), c.multi);
        EXPECT_EQ(info->timePack(), c.time);
        // Gifts are numbered from 1, the table is indexed from 0.
        EXPECT_EQ(window->infoText()->text(), english(GiftsWindow::gifts()[c.gift - 1].info));
        for (const char* pack : {"energyPack", "hintPack", "timePack"})
            EXPECT_EQ(window->_graphDic.at(pack)->alpha(), std::string(pack) == c.picture ? 1 : 0) << pack;
        ASSERT_TRUE(tap(*buttonOf(*window, "okBtn")));
        EXPECT_TRUE(window->destroyed());
        EXPECT_EQ(info->energy(), c.energy);  // granted once
    }
}

TEST_F(SceneResults, TheKeyWindowClosesAtAnyPress) {
    // One pass presses the button, the other a spot away from it; both have to close the window
    // and leave no popup behind.
    for (bool onOk : {true, false}) {
        auto window = platform::make<KeysSuccesScreen>(false, true);
        PopupManager::instance()->addWindow(window);
        EXPECT_EQ(textOf(*window, "mes_111")->text(), english("mes_111"));
        if (onOk) ASSERT_TRUE(tap(*buttonOf(*window, "onCutSceneClick")));
        else h.tap(900, 60);
        EXPECT_TRUE(window->destroyed());
        EXPECT_TRUE(PopupManager::instance()->windows().empty());
    }
}

}  // namespace
