#include "hoengine/AutoPlayer.h"

#include <gtest/gtest.h>

#include "hoengine/HoSceneFixture.h"
#include "hoengine/MemoScreen.h"
#include "hoengine/SpyGlassHoScenes.h"
#include "hoengine/TutorialPage.h"
#include "platform/display/Stage.h"

namespace {

using testing_support::frenzyLayout;
using testing_support::hoLayout;

class ScriptedPlay : public testing_support::HoSceneFixture {
protected:
    ~ScriptedPlay() override {
        if (player) player->stop();
    }
    void startPlayer() {
        player = platform::make<AutoPlayer>(scene, [this](const std::string& line) { lines.push_back(line); });
    }
    std::size_t found() const { return expected - scene->wanted().size(); }
    std::size_t tutorialsOpen() {
        std::size_t open = 0;
        for (const auto& child : h.stage().children()) open += dynamic_cast<TutorialPage*>(child.get()) != nullptr;
        return open;
    }

    std::shared_ptr<AutoPlayer> player;
    std::vector<std::string> lines;
    std::size_t expected = 0;
};

struct Play {
    unsigned mode;
    std::size_t wanted;
    bool tutorials;   // the first scene of mission 0: three pages to close first
    int firstFindStep;  // the windows over the room take the steps before
};

class EveryKindOfPlay : public ScriptedPlay, public ::testing::WithParamInterface<Play> {};

// One find a step, each through the pointer, up to the win; the line tells its points and bonus.
TEST_P(EveryKindOfPlay, FindsEveryObjectAtAPlayersPaceAndTellsTheResult) {
    const Play play = GetParam();
    Constants::isHoTutorial = play.tutorials;
    open(play.mode, play.mode == HoType::FRENZY ? frenzyLayout() : hoLayout(38, 0));
    expected = scene->wanted().size();
    ASSERT_EQ(expected, play.wanted);
    EXPECT_EQ(tutorialsOpen(), play.tutorials ? 3u : 0u);
    startPlayer();

    h.advance(play.firstFindStep * AutoPlayer::kStepMs - 100);
    EXPECT_EQ(Constants::TEMP_SCORE_POINTS, 0);
    EXPECT_EQ(tutorialsOpen(), 0u);
    if (play.mode == HoType::MEMORY) {
        EXPECT_TRUE(scene->memoryScreen()->destroyed());  // closed on its OK
    }
    h.advance(200);  // a find leaves the wanted list a second after its click
    EXPECT_GT(Constants::TEMP_SCORE_POINTS, 0);
    EXPECT_EQ(found(), 0u);
    h.advance(1000);
    EXPECT_EQ(found(), 1u);
    h.advance(AutoPlayer::kStepMs);
    EXPECT_EQ(found(), 2u);

    for (int step = 0; step < 40 && lines.empty(); ++step) h.advance(AutoPlayer::kStepMs);
    ASSERT_EQ(results.types(), std::vector<std::string>{CustomEvents::SCENE_FINISHED});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_GT(Constants::TIME_TO_POINTS, 0);
    EXPECT_EQ(lines[0], "autoplay: success, points " + std::to_string(Constants::TEMP_SCORE_POINTS) + ", time bonus " +
                            std::to_string(Constants::TIME_TO_POINTS));
    EXPECT_FALSE(player->running());
}

INSTANTIATE_TEST_SUITE_P(Modes, EveryKindOfPlay,
                         ::testing::Values(Play{HoType::IMAGES, 12, false, 1}, Play{HoType::WORDS, 12, true, 4},
                                           Play{HoType::FRENZY, 10, false, 1}, Play{HoType::MEMORY, 6, false, 2}),
                         [](const ::testing::TestParamInfo<Play>& p) { return "mode" + std::to_string(p.param.mode); });

// In the dark each find takes two taps: one sends the torch, the next finds through the opening.
TEST_F(ScriptedPlay, PlaysASpyglassRoomByTheTorch) {
    auto glass = open<testing_support::FixtureSpyGlass>(HoType::IMAGES, hoLayout(38, 0));
    expected = glass->wanted().size();
    startPlayer();
    for (int step = 0; step < 60 && lines.empty(); ++step) h.advance(AutoPlayer::kStepMs);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("autoplay: success, points ", 0), 0u) << lines[0];
    EXPECT_TRUE(glass->wanted().empty());
}

// A play that runs out of time ends lost, and the player stops with it.
TEST_F(ScriptedPlay, ATimeOutEndsThePlayLost) {
    open(HoType::IMAGES, hoLayout(38, 0));
    expected = scene->wanted().size();
    startPlayer();
    h.advance(AutoPlayer::kStepMs + 100);
    EXPECT_GT(Constants::TEMP_SCORE_POINTS, 0);
    EventManager::instance().post(CustomEvents::TIME_END);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("autoplay: time up, points ", 0), 0u) << lines[0];
    const int points = Constants::TEMP_SCORE_POINTS;
    h.advance(5 * AutoPlayer::kStepMs);
    EXPECT_EQ(Constants::TEMP_SCORE_POINTS, points);
    EXPECT_FALSE(player->running());
}

// A scene left in the middle of a play takes no more taps: the player stops at its next step.
TEST_F(ScriptedPlay, StopsWithItsScene) {
    open(HoType::IMAGES, hoLayout(38, 0));
    startPlayer();
    h.advance(AutoPlayer::kStepMs + 100);
    scene->destroy();
    root->removeChildren();
    scene.reset();
    h.advance(2 * AutoPlayer::kStepMs);
    EXPECT_FALSE(player->running());
    EXPECT_TRUE(lines.empty());
}

}  // namespace
