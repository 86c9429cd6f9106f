/*
 * Opens the window in which the player picks a mode for a picture, and follows a choice through to
 * the play it starts. The window draws three modes when the slot's list in the record is empty,
 * stores them there, and shows the stored list on later visits; tests clear the list to force a
 * draw or fill it to fix the buttons. A choice takes energy at once and starts the play about a
 * second later, so the tests advance the clock before looking at the controller's list of plays.
 */
#include "story/ModeSelectScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/Constants.h"
#include "core/HoType.h"
#include "story/StoryWindowsFixture.h"
#include "support/EventSpy.h"

namespace {

using namespace testing_support;

class ModeChoice : public StoryWindowsFixture {
protected:
    void SetUp() override { startStory(); }
};

TEST_F(ModeChoice, MissionZeroOffersTheThreePlainestModesAndRemembersThem) {
    struct Case {
        const char* mode;
        std::set<std::string> offered;
    };
    for (const Case& c : {Case{"ho", {"0", "1", "2"}}, Case{"math", {"math", "puz", "fdgame"}}}) {
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(std::string(c.mode) + " seed " + std::to_string(seed));
            h.runtime().random().seed(seed);
            // Without this the second seed would meet the modes remembered from the first, and
            // nothing would be drawn again.
            info->sceneInfo[0][3].modeSelectArr.clear();
            auto window = openModes(0, 3, c.mode, "1");
            const auto names = modeNames(*window);
            // Compared as sets, because the order may change with the seed while the three modes
            // may not.
            EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), c.offered);
            const auto& remembered = info->sceneInfo[0][3].modeSelectArr;
            ASSERT_EQ(remembered.size(), 3u);
            for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(window->modeSelectBtnArr()[i]->name, names[i]);
            window->destroy();
        }
    }
}

// Frenzy, and pair memory among the mini-games, come only as the top button, and Frenzy only
// for the pictures that have a Frenzy room.
TEST_F(ModeChoice, RowFourOnlyOnTopAndFrenzyOnlyForItsPictures) {
    const std::set<std::string> frenzyPictures = {"1", "2", "5", "6", "12"};
    std::set<std::string> frenzySeenOn;
    bool pairsSeen = false;
    for (uint64_t seed = 1; seed <= 400; ++seed) {
        h.runtime().random().seed(seed);
        // Every fifth seed is a mini-game, 80 of the 400. The others go round pictures 1 to 17, so
        // each picture gets 18 to 20 draws; seed 21 gives 1 + 21 % 17 = 5.
        const bool minigame = seed % 5 == 0;
        const std::string picture = minigame ? "1" : std::to_string(1 + seed % 17);
        info->sceneInfo[5][2].modeSelectArr.clear();
        auto window = openModes(5, 2, minigame ? "math" : "ho", picture);
        const auto names = modeNames(*window);
        ASSERT_EQ(names.size(), 3u);
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 3u) << "a mode twice";
        const std::string rowFour = minigame ? "classicmem" : "4";
        for (std::size_t i = 1; i < 3; ++i) EXPECT_NE(names[i], rowFour) << "seed " << seed;
        if (names[0] == rowFour) {
            if (minigame) pairsSeen = true;
            else frenzySeenOn.insert(picture);
        }
        window->destroy();
    }
    // Equality checks both directions: no other picture was offered Frenzy, and each of these five
    // was offered it at least once. The second half depends on there being enough seeds, so
    // lowering their number can break it.
    EXPECT_EQ(frenzySeenOn, frenzyPictures);
    EXPECT_TRUE(pairsSeen);
}

TEST_F(ModeChoice, AReopenedPictureShowsTheSameModesInTheSameOrderWithStars) {
    h.runtime().random().seed(7);
    auto first = openModes(3, 9, "ho", "4");
    const auto names = modeNames(*first);
    first->destroy();
    info->sceneInfo[3][9].modeSelectArr[1].done = 1;  // the second mode was won since

    // A different seed, so that a fresh draw would be likely to show up as another set or order.
    h.runtime().random().seed(99);
    auto again = openModes(3, 9, "ho", "4");
    EXPECT_EQ(modeNames(*again), names);
    EXPECT_EQ(info->sceneInfo[3][9].modeSelectArr.size(), 3u);
    // One star, beside the second button; labels in their own case, with the price.
    std::vector<double> stars;
    for (const auto& child : again->children()) {
        if (child->name == "starSelect") stars.push_back(child->y());
    }
    ASSERT_EQ(stars.size(), 1u);
    const auto& buttons = again->modeSelectBtnArr();
    // The star has to lie between the first and third buttons, which is the second one's row,
    // without fixing its exact height.
    EXPECT_GT(stars[0], buttons[0]->y());
    EXPECT_LT(stars[0], buttons[2]->y());
    EXPECT_EQ(buttons[1]->y() - buttons[0]->y(), 80);
    const auto& row = info->sceneInfo[3][9].modeSelectArr[0];
    ASSERT_NE(buttons[0]->getTextByName("modeName"), nullptr);
    h.advance(10);
    // The record holds the label as a text key, so it is translated before it is compared with the
    // button.
    EXPECT_EQ(buttons[0]->getTextByName("modeName")->text(), english(row.label));
    EXPECT_EQ(buttons[0]->getTextByName("price")->text(), "-10");
}

TEST_F(ModeChoice, AChoiceTakesTheEnergyOnceAndStartsThePlayASecondLater) {
    struct Case {
        uint32_t energy;
        bool accepted;
    };
    // A play costs 10: exactly enough, one too few, and plenty.
    for (const Case& c : {Case{10, true}, Case{9, false}, Case{200, true}}) {
        SCOPED_TRACE(c.energy);
        story()->plays.clear();
        info->setEnergy(c.energy);
        EventSpy offers(EventManager::instance(), {CustomEvents::SHOW_ADSORB_POPUP});
        auto window = openModes(2, 1, "ho", "3");
        story()->setPopUp(window);
        const auto button = window->modeSelectBtnArr()[0];
        ASSERT_TRUE(h.tapObject(*button));
        EXPECT_EQ(info->energy(), c.accepted ? c.energy - 10 : c.energy);  // at once
        // Holds for the refused choice too: the mode is set whether or not there is energy for the
        // play.
        EXPECT_EQ(Constants::HO_TYPE, std::stoul(button->name));
        h.advance(300);
        if (!c.accepted) h.tap(20, 580);  // away with the window that says why nothing starts
        // In the accepted case this press must not charge again, so 200 ends at 190 and not 180.
        // In the refused case it asks again, which makes two offers.
        ASSERT_TRUE(h.tapObject(*button));  // a second press in the wait
        // Together with the 300 ms above this is 1100 ms since the first press, just past the wait
        // of a second.
        h.advance(800);
        EXPECT_EQ(info->energy(), c.accepted ? c.energy - 10 : c.energy);
        if (c.accepted) {
            EXPECT_TRUE(window->destroyed());
            EXPECT_EQ(story()->plays, std::vector<std::string>{"ho:3"});
            EXPECT_EQ(offers.count(CustomEvents::SHOW_ADSORB_POPUP), 0u);
        } else {
            EXPECT_FALSE(window->destroyed());
            EXPECT_TRUE(story()->plays.empty());
            ASSERT_EQ(offers.count(CustomEvents::SHOW_ADSORB_POPUP), 2u);
            EXPECT_EQ(std::any_cast<std::string>(offers.records()[0].data), "notEnoughEnergy");
            window->destroy();
            for (const auto& open : PopupManager::instance()->windows()) PopupManager::instance()->removeWindow(open);
        }
    }
}

// What a choice sets for the play: the mode, six objects for Memory, the mini-game.
TEST_F(ModeChoice, AChoiceSetsThePlayItStarts) {
    // Filled in beforehand so that the first button is known. The type of the id tells the kinds
    // apart: a number for a mode of the picture game, a string for a mini-game.
    info->sceneInfo[4][1].modeSelectArr = {{"Memory", int64_t(HoType::MEMORY), 0}, {"Word", int64_t(2), 0},
                                           {"Shape", int64_t(1), 0}};
    auto window = openModes(4, 1, "ho", "7");
    ASSERT_TRUE(h.tapObject(*window->modeSelectBtnArr()[0]));
    EXPECT_EQ(Constants::HO_TYPE, HoType::MEMORY);
    EXPECT_EQ(Constants::NUMBER_HO_ITEMS, 6);
    h.advance(1000);

    info->sceneInfo[4][0].modeSelectArr = {{"mes_52", std::string("fdgame"), 0}, {"Match3", std::string("math"), 0},
                                           {"Puzzle", std::string("puz"), 0}};
    window = openModes(4, 0, "math", "1");
    ASSERT_TRUE(h.tapObject(*window->modeSelectBtnArr()[0]));
    EXPECT_EQ(story()->gameConf().mode, "fdgame");
    // Back to 0 after the Memory choice above, so a mini-game does not inherit the mode of the
    // previous play.
    EXPECT_EQ(Constants::HO_TYPE, 0u);
    h.advance(1000);
    EXPECT_EQ(story()->plays, (std::vector<std::string>{"ho:7", "fdgame:1"}));
}

// The play starts even when the window is already gone (BACK in the wait), and only in the
// controller the choice was made in.
TEST_F(ModeChoice, TheStartOutlivesTheWindowButNotTheController) {
    info->sceneInfo[2][1].modeSelectArr = {{"Word", int64_t(2), 0}, {"Shape", int64_t(1), 0},
                                           {"Picture", int64_t(0), 0}};
    auto window = openModes(2, 1, "ho", "3");
    ASSERT_TRUE(h.tapObject(*window->modeSelectBtnArr()[0]));
    ASSERT_TRUE(tap(*buttonOf(*window, "onBack")));
    EXPECT_TRUE(window->destroyed());
    // Drops the test's own pointer as well, so the pending start cannot lean on the window being
    // kept alive from here.
    window.reset();
    h.advance(1000);
    EXPECT_EQ(story()->plays, std::vector<std::string>{"ho:3"});

    window = openModes(2, 1, "ho", "3");
    ASSERT_TRUE(h.tapObject(*window->modeSelectBtnArr()[0]));
    // Holding the old controller keeps its address from being used again, so the comparison after
    // the change really tells the two apart.
    auto first = story();
    // The new controller is of the same kind, so it could carry out the pending start; it must
    // not, as the choice belonged to the old one.
    EventManager::instance().post(CustomEvents::CHANGE_CONTROLLER, std::string("StoryModeController"));
    ASSERT_NE(story(), first);
    h.advance(1000);
    EXPECT_TRUE(story()->plays.empty());
}

}  // namespace
