#include <gtest/gtest.h>

#include "core/Constants.h"
#include "core/TimeManager.h"
#include "story/AreYouSure.h"
#include "story/PauseScreen.h"
#include "story/StarsTutorial.h"
#include "story/StoryWindowsFixture.h"
#include "support/EventSpy.h"

namespace {

using namespace testing_support;

class StoryPause : public StoryWindowsFixture {
protected:
    void SetUp() override { startStory(); }
    void deactivate() { h.runtime().lifecycle().post(platform::Runtime::kDeactivate); }
};

TEST_F(StoryPause, LeavingAPlayPausesItInOneWindowAndResumeGoesOnWithTheTimeLeft) {
    story()->showScene(platform::make<FakeScene>());
    auto clock = TimeManager::getInstance();
    EventSpy tick(*clock, {CustomEvents::TIME_TICK});
    auto ticks = [&tick] { return int(tick.count(CustomEvents::TIME_TICK)); };
    clock->startTime();
    // 3500 ms stops the clock between two whole seconds. The number of ticks so far is read, not
    // assumed, so the later checks compare only with this count.
    h.advance(3500);
    const int before = ticks();
    // The second deactivation arrives while the pause window is already up and must not stack
    // another one on it.
    deactivate();
    deactivate();
    const auto windows = shown<PauseScreen>(*main);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_TRUE(clock->isPause());
    EXPECT_EQ(textOf(*windows[0], "title"), nullptr);
    ASSERT_EQ(windows[0]->txtVec().size(), 1u);
    EXPECT_EQ(windows[0]->txtVec()[0][0]->text(), english("Pause"));
    // Ten seconds on a running clock would add ticks, so an equal count shows that the pause
    // really holds the time.
    h.advance(10'000);
    EXPECT_EQ(ticks(), before);

    ASSERT_TRUE(tap(*buttonOf(*windows[0], "windowOnResume")));
    EXPECT_TRUE(windows[0]->destroyed());
    EXPECT_FALSE(clock->isPause());
    h.advance(1000);
    EXPECT_EQ(ticks(), before + 1);
}

// MAP and MENU end the pause before the controller acts on them.
TEST_F(StoryPause, MapAndMenuEndThePause) {
    // The order counts: onMenu leaves the story, so it goes last, and the check after the loop
    // relies on that.
    for (const char* button : {"onLevelMenu", "onMenu"}) {
        SCOPED_TRACE(button);
        if (!story()) EventManager::instance().post(CustomEvents::CHANGE_CONTROLLER, std::string("StoryModeController"));
        story()->showScene(platform::make<FakeScene>());
        TimeManager::getInstance()->startTime();
        deactivate();
        auto window = shown<PauseScreen>(*main).at(0);
        // Made after the window is up and before the tap, so it counts only what the button itself
        // posts.
        EventSpy resumed(EventManager::instance(), {CustomEvents::GAME_RESUMED});
        ASSERT_TRUE(tap(*buttonOf(*window, button)));
        EXPECT_EQ(resumed.count(CustomEvents::GAME_RESUMED), 1u);
        EXPECT_TRUE(window->destroyed());
    }
    EXPECT_EQ(story(), nullptr);  // MENU went to the menu
}

TEST_F(StoryPause, OnAMapOrInTheModeChoiceNoWindowOpens) {
    story()->showScene(platform::make<FakeMap>());
    // The map is the current scene and the mode choice lies over it, so one deactivation covers
    // both cases.
    openModes(0, 1, "ho", "2");
    deactivate();
    EXPECT_TRUE(shown<PauseScreen>(*main).empty());
}

TEST_F(StoryPause, TheStarTutorialClosesOnceOnOkOrAnywhere) {
    for (bool onOk : {true, false}) {
        SCOPED_TRACE(onOk);
        auto tutorial = platform::ClassRegistry::instance().createAs<StarsTutorial>("StarsTutorial", {false, true});
        ASSERT_NE(tutorial, nullptr);
        h.stage().addChild(tutorial);
        EXPECT_EQ(textOf(*tutorial, "mes_34")->text(), english("mes_34"));
        EXPECT_EQ(textOf(*tutorial, "mes_35")->text(), english("mes_35"));
        // The first pass taps the tutorial's own button, the second a bare stage point. Either tap
        // must both destroy the tutorial and take it off its parent.
        if (onOk) ASSERT_TRUE(tap(*buttonOf(*tutorial, "tutHide")));
        else h.tap(950, 300);
        EXPECT_TRUE(tutorial->destroyed());
        EXPECT_EQ(tutorial->parent(), nullptr);
    }
}

TEST_F(StoryPause, TheQuitQuestionLeavesOnYesAndOnlyClosesOnNo) {
    auto asked = platform::make<AreYouSure>();
    main->addChild(asked);
    ASSERT_EQ(asked->txtVec().size(), 2u);
    EXPECT_EQ(asked->txtVec()[0][0]->text(), english("Are you sure!"));
    ASSERT_TRUE(tap(*buttonOf(*asked, "")));
    EXPECT_TRUE(asked->destroyed());
    ASSERT_NE(story(), nullptr);

    // The first answer destroyed its window, so the other button needs a new one.
    asked = platform::make<AreYouSure>();
    main->addChild(asked);
    ASSERT_TRUE(tap(*buttonOf(*asked, "onMenu")));
    EXPECT_EQ(story(), nullptr);
}

}  // namespace
