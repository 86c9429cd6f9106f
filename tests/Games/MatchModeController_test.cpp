/*
 * Checks how the levels of the match-three mode grow and how the mode moves between play, its
 * result windows and the menus. The number of levels won, matchThreeCount, decides the goals and
 * the time; a win raises it and a time out leaves it alone. The fixture enters the mode by posting
 * CHANGE_CONTROLLER, then finds controller, scene and window anew at each call, because they come
 * and go as a level ends or restarts. Time passes only as the tests advance it.
 */
#include "Games/MatchThree/MatchModeController.h"

#include <gtest/gtest.h>

#include "Games/MatchThree/MatchModeScene.h"
#include "Games/MatchThree/MatchModeScreen.h"
#include "Games/MatchThree/MatchThreePlayer.h"
#include "core/ControllerManager.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/Main.h"
#include "core/SceneLaunch.h"
#include "core/SaveData.h"
#include "display/BaseTimeBar.h"
#include "story/GuiController.h"
#include "story/MenuFixture.h"
#include "story/TimeUpScreen.h"

namespace {

using testing_support::MenuFixture;

TEST(MatchModeLevels, GoalsAndTimeGrowWithTheLevelsWon) {
    struct Case {
        unsigned n, each, seconds;
    };
    // Each goal asks for 5 * (n + 1) gems, and the time is 60 seconds plus 25 for every three
    // levels won. For n = 5 that is 30 gems and 60 + 25 = 85 seconds; n = 6 gives 35 gems and 110
    // seconds.
    for (const Case& c : {Case{0, 5, 60}, Case{2, 15, 60}, Case{3, 20, 85}, Case{5, 30, 85}, Case{6, 35, 110}}) {
        SCOPED_TRACE(c.n);
        const auto goals = MatchModeController::goalsFor(c.n);
        ASSERT_EQ(goals.size(), 5u);
        std::vector<std::string> colours;
        for (const auto& goal : goals) {
            EXPECT_EQ(goal[0], c.each);
            EXPECT_EQ(goal[1], 0);
            colours.push_back(goal[2]);
        }
        EXPECT_EQ(colours, (std::vector<std::string>{"red", "green", "yellow", "blue", "purple"}));
        // An array with a single time, where the level file lists three for each level.
        EXPECT_EQ(MatchModeController::timeFor(c.n), nlohmann::json::array({c.seconds}));
    }
}

class MatchMode : public MenuFixture {
protected:
    MatchMode() { h.runtime().assets()->setSynchronous(true); }

    // The count is set before the controller is asked for, since the level is built from it. A
    // failed ASSERT leaves only this helper, not the test that called it, so expectLevel checks
    // the scene again.
    void startMode(unsigned n) {
        startInMenu();
        GameManager::instance().setGameInfo(info);
        info->matchThreeCount = n;
        EventManager::instance().post(CustomEvents::CHANGE_CONTROLLER, std::string("MatchModeController"));
        for (int i = 0; i < 40 && !scene(); ++i) h.advanceFrames(1);
        ASSERT_NE(scene(), nullptr);
        for (int i = 0; i < 20 && !scene()->started(); ++i) h.advanceFrames(1);
    }
    // Null when there is no manager or another controller is current, which is how a test sees
    // that the mode has been left.
    std::shared_ptr<MatchModeController> mode() const {
        auto manager = ControllerManager::instance();
        return manager ? std::dynamic_pointer_cast<MatchModeController>(manager->currentController()) : nullptr;
    }
    std::shared_ptr<MatchModeScene> scene() const {
        auto m = mode();
        return m ? std::dynamic_pointer_cast<MatchModeScene>(m->currentScene()) : nullptr;
    }
    // Null unless the open pop-up is a T and is on the stage, so a window of another kind or one
    // already closed does not count.
    template <class T>
    std::shared_ptr<T> window() const {
        auto m = mode();
        auto w = m ? std::dynamic_pointer_cast<T>(m->popUpScreen()) : nullptr;
        return w && w->onStage() ? w : nullptr;
    }
    // Matches the button's own name, not its key in the dictionary, and passes over objects that
    // are not buttons.
    std::shared_ptr<Button> button(const BaseDisplayObject& owner, const std::string& name) {
        for (const auto& [key, object] : owner._graphDic) {
            auto b = std::dynamic_pointer_cast<Button>(object);
            if (b && b->name == name) return b;
        }
        return nullptr;
    }
    // The bar starts at twice the value of timeFor: 60 gives 120 for n = 0, and 85 gives 170 for n
    // = 4.
    void expectLevel(unsigned each, int seconds) {
        auto s = scene();
        ASSERT_NE(s, nullptr);
        for (const auto& goal : s->goals()) EXPECT_EQ(goal.count, each);
        EXPECT_EQ(s->time()->start(), seconds);
    }
};

TEST_F(MatchMode, AWinIsSavedAtOnceAndNextPlaysTheFollowingLevel) {
    startMode(0);
    expectLevel(5, 120);
    std::string line;
    auto player = platform::make<MatchThreePlayer>(scene(), [&line](const std::string& l) { line = l; });
    // Up to 130 seconds, a little more than the level's 120, so the level is over one way or the
    // other by the end of the loop.
    for (int s = 0; s < 130 && line.empty(); ++s) h.advance(1000);
    // rfind from position 0 can match only at the start, so this tests for a prefix.
    ASSERT_EQ(line.rfind("autoplay: won", 0), 0u) << line;
    EXPECT_EQ(info->matchThreeCount, 1u);
    // Read back before any button is tapped, so the save cannot depend on the player choosing to
    // go on.
    auto saved = SaveData::loadData();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->matchThreeCount, 1u);
    auto win = window<MatchModeScreen>();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(scene(), nullptr);
    auto next = button(*win, "onPlay");
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(tap(*next));
    EXPECT_FALSE(win->onStage());
    for (int i = 0; i < 20 && scene() && !scene()->started(); ++i) h.advanceFrames(1);
    // One level won gives 5 * 2 = 10 gems; the time grows only at the third win.
    expectLevel(10, 120);
}

TEST_F(MatchMode, ReplayAfterATimeOutRepeatsTheLevelAndOkGoesBackToTheMenus) {
    startMode(4);
    expectLevel(25, 170);
    // One second past the 170 of this level, with no swipe made.
    h.advance(171000);
    auto timeUp = window<TimeUpScreen>();
    ASSERT_NE(timeUp, nullptr);
    ASSERT_TRUE(tap(*button(*timeUp, "onPlayAgainTime")));
    for (int i = 0; i < 20 && scene() && !scene()->started(); ++i) h.advanceFrames(1);
    expectLevel(25, 170);
    EXPECT_EQ(info->matchThreeCount, 4u);
    h.advance(171000);
    timeUp = window<TimeUpScreen>();
    ASSERT_NE(timeUp, nullptr);
    ASSERT_TRUE(tap(*button(*timeUp, "onLevelMenu")));
    h.advanceFrames(2);
    // The mode is no longer the current controller, and the menus are back.
    EXPECT_EQ(mode(), nullptr);
    EXPECT_NE(gui(), nullptr);
}

}  // namespace

namespace {

// The launcher's --controller: the game starts as it does and switches from its menus at once.
TEST_F(MatchMode, TheLauncherSwitchesToTheModeFromTheMenus) {
    SceneLaunch launch;
    launch.controller = "MatchModeController";
    main = Main::create(launch);
    h.stage().addChild(main);
    ASSERT_TRUE(testing_support::drainUntil(h.runtime().queue(), [this] { return mode() != nullptr; }));
    EXPECT_EQ(ControllerManager::instance()->currentControllerName(), "MatchModeController");
    for (int i = 0; i < 40 && !(scene() && scene()->started()); ++i) h.advanceFrames(1);
    ASSERT_NE(scene(), nullptr);
    EXPECT_EQ(scene()->parent(), main.get());
    // No count is set in this test, so these are the values for a game without a level won.
    expectLevel(5, 120);
}

}  // namespace
