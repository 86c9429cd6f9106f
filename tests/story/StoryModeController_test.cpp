#include "story/StoryModeController.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "HO/SceneHO_2.h"
#include "HO/SceneHO_2_hide.h"
#include "core/SceneLaunch.h"
#include "core/TimeManager.h"
#include "platform_sdl/support/QueueWait.h"
#include "display/ClickPayload.h"
#include "display/Text.h"
#include "hoengine/AutoPlayer.h"
#include "hoengine/BaseHO.h"
#include "hoengine/FirstSceneTutorials.h"
#include "hoengine/GemsKeysTutorial.h"
#include "hoengine/HoTutorial.h"
#include "story/GiftsWindow.h"
#include "story/KeysSuccesScreen.h"
#include "story/PauseScreen.h"
#include "story/StarsTutorial.h"
#include "story/StoryRoadFixture.h"
#include "support/EventSpy.h"
#include "support/LogCapture.h"

namespace {

using namespace testing_support;

class StoryRoad : public StoryRoadFixture {
protected:
    // PLAY, then mission 0 with its star tutorial closed.
    void enterMissionZero() {
        playFromMenu();
        ASSERT_TRUE(tapMission(0));
        ASSERT_NE(screen<MapaQuest>(), nullptr);
        h.tap(950, 300);
        ASSERT_TRUE(onStage<StarsTutorial>(*main).empty());
    }
    std::shared_ptr<StubPlay> stubPlaying() const { return screen<StubPlay>(); }
    std::size_t shownOnMain(const std::string& windowName) const {
        std::size_t n = 0;
        for (const auto& child : main->children()) n += child->name == windowName;
        return n;
    }
    static int valueOf(const PointSummary& summary, std::size_t row) { return std::stoi(summary.rowValues()[row]->text()); }
};

// What a gift grants, by the record's counters.
struct Counters {
    int64_t energy = 200, single = 5, multi = 5, time = 5;
    void grant(unsigned gift) {
        if (gift <= 5) energy += 10 * gift;
        else if (gift <= 7) single += gift == 6 ? 2 : 4;
        else if (gift <= 9) multi += gift == 8 ? 2 : 4;
        else time += 4;
    }
};

// The whole road of mission 0 on a fresh record: each picture and mode in turn, one of them the
// real room 2 played through the pointer, until the mission is complete; then NEXT to mission 1.
TEST_F(StoryRoad, FromPlayThroughMissionZeroToMissionOne) {
    static_cast<void>(typeid(SceneHO_2));
    static_cast<void>(typeid(SceneHO_2_hide));
    h.runtime().random().seed(6);
    stubs.addRoom(8);
    stubs.addRoom(10);
    stubs.addMiniGames();
    playFromMenu();
    ASSERT_NE(screen<StoryBigMap>(), nullptr);
    EXPECT_EQ(screen<StoryBigMap>()->y(), StoryBigMap::kBigMapY);

    ASSERT_TRUE(tapMission(0));
    ASSERT_NE(screen<MapaQuest>(), nullptr);
    EXPECT_EQ(Constants::GAME_TIME, 120);
    EXPECT_EQ(info->stsrsToComplete[0], 6u);
    EXPECT_EQ(onStage<StarsTutorial>(*main).size(), 1u);
    EXPECT_EQ(stored(), SaveData::toText(*info));  // saved with the map's choices
    h.tap(950, 300);
    EXPECT_TRUE(onStage<StarsTutorial>(*main).empty());

    Counters expected;
    GameInfo gemsLedger;
    int64_t score = 0;
    std::set<std::pair<unsigned, std::size_t>> won;
    int realWins = 0;
    bool complete = false;
    for (unsigned slot : {1u, 7u, 9u, 11u}) {
        for (std::size_t i = 0; i < 3 && !complete; ++i) {
            SCOPED_TRACE(std::to_string(slot) + "/" + std::to_string(i));
            ASSERT_TRUE(choose(slot, i));
            expected.energy -= 10;
            auto scene = story()->currentScene();
            if (!scene) {
                // No match-three in this game yet: the energy comes back, the map is shown again.
                EXPECT_EQ(story()->gameConf().mode, "math");
                ASSERT_NE(screen<MapaQuest>(), nullptr);
                expected.energy += 10;
                EXPECT_EQ(info->energy(), expected.energy);
                continue;
            }
            EXPECT_EQ(Constants::TEMP_SCORE_POINTS, 0);
            if (auto room = std::dynamic_pointer_cast<BaseHO>(scene)) {
                // The room is played through the pointer; a room whose last objects the scripted
                // player cannot reach runs out of time instead, and books nothing.
                auto player = platform::make<AutoPlayer>(room, [](const std::string&) {});
                for (int step = 0; step < 100 && !popUp<PointSummary>() && !popUp<TimeUpScreen>(); ++step)
                    h.advance(AutoPlayer::kStepMs);
                player->stop();
                if (auto timeUp = popUp<TimeUpScreen>()) {
                    ASSERT_TRUE(tap(*buttonOf(*timeUp, "onLevelMenu")));
                    continue;
                }
                ++realWins;
            } else {
                auto stub = std::dynamic_pointer_cast<StubPlay>(scene);
                ASSERT_NE(stub, nullptr);
                stub->win(120, slot == 7 && i == 0 ? 90 : 30);
                EXPECT_EQ(stub->ratings, 1);
                EXPECT_EQ(stub->teardowns, 1);
            }
            auto summary = popUp<PointSummary>();
            ASSERT_NE(summary, nullptr);
            EXPECT_EQ(story()->currentScene(), nullptr);
            EXPECT_EQ(Constants::TEMP_SCORE_POINTS, 0);
            EXPECT_EQ(Constants::TIME_TO_POINTS, 0);
            score += valueOf(*summary, 2);
            gemsLedger.setCurrentGemCounts(int64_t(gemsLedger.currentGemCounts()) + valueOf(*summary, 3));
            won.insert({slot, i});
            std::shared_ptr<GiftsWindow> gift;
            for (const auto& window : PopupManager::instance()->windows()) {
                EXPECT_EQ(std::dynamic_pointer_cast<KeysSuccesScreen>(window), nullptr);  // no keys yet
                if (auto g = std::dynamic_pointer_cast<GiftsWindow>(window)) gift = g;
            }
            EXPECT_EQ(gift != nullptr, valueOf(*summary, 0) >= 84);
            if (gift) {
                expected.grant(gift->gift());
                ASSERT_TRUE(tap(*buttonOf(*gift, "okBtn")));
            }
            if (summary->nextActive()) {
                complete = true;
                auto cs = dialogue();
                ASSERT_NE(cs, nullptr);
                EXPECT_EQ(cs->tf_1()->text(), Text::lookUp("mes_38"));
                ASSERT_TRUE(tap(*buttonOf(*cs, "onCutSceneClick")));
                EXPECT_EQ(dialogue(), nullptr);
                EXPECT_EQ(story()->currentScene(), nullptr);  // nothing starts after it
                ASSERT_TRUE(tap(*nextOf(*summary)));
            } else {
                ASSERT_TRUE(tap(*buttonOf(*summary, "onLevelMenu")));
                ASSERT_NE(screen<MapaQuest>(), nullptr);
            }
        }
    }
    ASSERT_TRUE(complete);
    EXPECT_GE(realWins, 1);

    // NEXT: the big map with mission 1 current, and the record saved.
    ASSERT_NE(screen<StoryBigMap>(), nullptr);
    EXPECT_EQ(popUp<PointSummary>(), nullptr);
    EXPECT_EQ(info->currentMission(), 1u);
    EXPECT_EQ(info->biggestMission(), 1u);
    EXPECT_TRUE(Constants::showMissionCutScene);
    EXPECT_EQ(stored(), SaveData::toText(*info));

    // What the rules give for mission 0.
    EXPECT_EQ(info->missionInfo[0].currentScore, score);
    EXPECT_GE(score, 900);
    EXPECT_EQ(info->getTotalStars(0), won.size());
    EXPECT_GE(won.size(), 5u);
    for (unsigned slot : {1u, 7u, 9u, 11u}) {
        const auto& rows = info->sceneInfo[0][slot].modeSelectArr;
        for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].done, int(won.count({slot, i}))) << slot << i;
    }
    for (unsigned slot : {1u, 7u, 11u}) {
        const bool played = won.count({slot, 0}) > 0;
        EXPECT_EQ(info->sceneInfo[0][slot].starsNum, played ? 1u : 0u) << slot;
    }
    EXPECT_EQ(info->energy(), expected.energy);
    EXPECT_EQ(info->singleHint(), expected.single);
    EXPECT_EQ(info->multiHint(), expected.multi);
    EXPECT_EQ(info->timePack(), expected.time);
    EXPECT_EQ(info->currentGemCounts(), gemsLedger.currentGemCounts());
    EXPECT_EQ(info->currentKeyCount(), gemsLedger.currentKeyCount());

    // Mission 1 is prepared and saved as it is entered.
    ASSERT_TRUE(tapMission(1));
    ASSERT_NE(screen<MapaQuest>(), nullptr);
    EXPECT_EQ(Constants::GAME_TIME, 80);
    EXPECT_EQ(info->missionInfo[1].currentPattern, 1);
    EXPECT_EQ(info->missionInfo[1].hoOrderArr.size(), Constants::SCENE_NUMBERS);
    EXPECT_TRUE(onStage<StarsTutorial>(*main).empty());
    EXPECT_EQ(stored(), SaveData::toText(*info));
}

TEST_F(StoryRoad, ATimeOutOffersReplayForTenEnergyAndOkGoesBackToTheMap) {
    stubs.addRoom(8);
    enterMissionZero();
    ASSERT_TRUE(choose(7, 0));
    auto first = stubPlaying();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(info->energy(), 190u);

    // One time-up window, and the play is over: a win that comes after it books nothing.
    Constants::TEMP_SCORE_POINTS = 77;  // found before the time ran out
    EventManager::instance().post(CustomEvents::TIME_END);
    EventManager::instance().post(CustomEvents::TIME_END);
    EXPECT_EQ(shownOnMain("TimeUpScreen"), 1u);
    first->win(100, 50);
    EXPECT_EQ(popUp<PointSummary>(), nullptr);
    EXPECT_EQ(info->missionInfo[0].currentScore, 0u);
    auto timeUp = popUp<TimeUpScreen>();
    ASSERT_NE(timeUp, nullptr);
    EXPECT_EQ(first->parent(), main.get());  // the scene stays under it

    // REPLAY, pressed twice in its wait: 10 energy once, and a second later the same play anew
    // with none of the lost play's points.
    EventSpy starts(EventManager::instance(), {CustomEvents::START_LEVEL});
    ASSERT_TRUE(tap(*buttonOf(*timeUp, "onPlayAgainTime")));
    ASSERT_TRUE(tap(*buttonOf(*timeUp, "onPlayAgainTime")));
    EXPECT_EQ(info->energy(), 180u);
    h.advance(StoryWindows::kCloseDelayMs);
    EXPECT_TRUE(timeUp->destroyed());
    ASSERT_EQ(stubs.made.size(), 2u);
    EXPECT_EQ(first->teardowns, 1);
    EXPECT_EQ(stubPlaying(), stubs.last());
    EXPECT_EQ(stubs.last()->className.rfind("HO.SceneHO_8", 0), 0u);
    EXPECT_EQ(starts.count(CustomEvents::START_LEVEL), 1u);
    EXPECT_EQ(Constants::TEMP_SCORE_POINTS, 0);
    EXPECT_FALSE(TimeManager::getInstance()->isStop());

    // With 9 energy REPLAY does nothing; OK goes back to the map.
    EventManager::instance().post(CustomEvents::TIME_END);
    timeUp = popUp<TimeUpScreen>();
    ASSERT_NE(timeUp, nullptr);
    info->setEnergy(9);
    ASSERT_TRUE(tap(*buttonOf(*timeUp, "onPlayAgainTime")));
    h.advance(2 * StoryWindows::kCloseDelayMs);
    EXPECT_EQ(info->energy(), 9u);
    EXPECT_FALSE(timeUp->destroyed());
    ASSERT_TRUE(tap(*buttonOf(*timeUp, "onLevelMenu")));
    EXPECT_TRUE(timeUp->destroyed());
    EXPECT_EQ(stubs.last()->teardowns, 1);
    ASSERT_NE(screen<MapaQuest>(), nullptr);
    EXPECT_TRUE(TimeManager::getInstance()->isStop());
    EXPECT_EQ(stubs.made.size(), 2u);
}

TEST_F(StoryRoad, AFrenzyPlayHasItsDialogueFirstAndItsReplayNone) {
    // Mission 1 on pattern 1, with picture 5 in slot 3 and Frenzy its first mode.
    info->setBiggestMission(1);
    auto order = MapaQuest::poolFor(1);
    std::swap(order[3], order[5]);
    ASSERT_EQ(order[3], "ho5");
    info->missionInfo[1].hoOrderArr = order;
    info->missionInfo[1].currentPattern = 1;
    auto rows = ModeSelectScreen::hoTypesBtnArr();
    info->sceneInfo[1][3].modeSelectArr = {rows[4], rows[0], rows[1]};
    stubs.addRoom(5);
    playFromMenu();
    ASSERT_TRUE(tapMission(1));

    ASSERT_TRUE(choose(3, 0));
    EXPECT_EQ(Constants::HO_TYPE, unsigned(HoType::FRENZY));
    auto cs = dialogue();
    ASSERT_NE(cs, nullptr);
    EXPECT_EQ(cs->tf_1()->text(), Text::lookUp("mes_41"));
    EXPECT_TRUE(stubs.made.empty());
    ASSERT_TRUE(tap(*buttonOf(*cs, "onCutSceneClick")));
    EXPECT_EQ(dialogue(), nullptr);
    ASSERT_EQ(stubs.made.size(), 1u);
    EXPECT_EQ(stubPlaying(), stubs.last());

    stubs.last()->win(100, 20);
    auto summary = popUp<PointSummary>();
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(info->sceneInfo[1][3].modeSelectArr[0].done, 1);
    ASSERT_TRUE(tap(*buttonOf(*summary, "onPlayAgainTime")));
    h.advance(StoryWindows::kCloseDelayMs);
    EXPECT_EQ(dialogue(), nullptr);
    ASSERT_EQ(stubs.made.size(), 2u);
    EXPECT_EQ(stubPlaying(), stubs.last());
}

TEST_F(StoryRoad, APauseInPlayHoldsTheClockUnderOneWindowUntilResumeMapOrMenu) {
    stubs.addRoom(8);
    enterMissionZero();
    deactivate();
    EXPECT_TRUE(onStage<PauseScreen>(*main).empty());  // not on a map
    activate();

    ASSERT_TRUE(choose(7, 0));
    auto clock = TimeManager::getInstance();
    EventSpy ticks(*clock, {CustomEvents::TIME_TICK});
    h.advance(2500);
    const auto before = ticks.count(CustomEvents::TIME_TICK);
    EXPECT_EQ(before, 2u);

    // Away and back: one window, the clock held, nothing lost in storage.
    deactivate();
    deactivate();
    ASSERT_EQ(onStage<PauseScreen>(*main).size(), 1u);
    auto pause = onStage<PauseScreen>(*main)[0];
    EXPECT_TRUE(clock->isPause());
    EXPECT_EQ(stored(), SaveData::toText(*info));
    h.advance(10'000);
    activate();
    h.advance(10'000);
    EXPECT_EQ(ticks.count(CustomEvents::TIME_TICK), before);
    EXPECT_TRUE(pause->onStage());
    ASSERT_TRUE(tap(*buttonOf(*pause, "windowOnResume")));
    EXPECT_FALSE(clock->isPause());
    EXPECT_TRUE(story()->playing());
    h.advance(1000);
    EXPECT_EQ(ticks.count(CustomEvents::TIME_TICK), before + 1);

    // MAP: back to the mission map, nothing booked, the energy stays spent.
    deactivate();
    ASSERT_TRUE(tap(*buttonOf(*onStage<PauseScreen>(*main).at(0), "onLevelMenu")));
    ASSERT_NE(screen<MapaQuest>(), nullptr);
    EXPECT_EQ(stubs.last()->teardowns, 1);
    EXPECT_TRUE(TimeManager::getInstance()->isStop());
    EXPECT_EQ(info->missionInfo[0].currentScore, 0u);
    EXPECT_EQ(info->energy(), 190u);

    // Left in the second before a replay starts: the play starts held under the pause window.
    ASSERT_TRUE(choose(7, 0));
    stubs.last()->win(100, 10);
    ASSERT_TRUE(tap(*buttonOf(*popUp<PointSummary>(), "onPlayAgainTime")));
    deactivate();
    ASSERT_EQ(onStage<PauseScreen>(*main).size(), 1u);
    h.advance(StoryWindows::kCloseDelayMs);
    ASSERT_EQ(stubPlaying(), stubs.last());
    EXPECT_TRUE(TimeManager::getInstance()->isPause());
    pause = onStage<PauseScreen>(*main).at(0);
    ASSERT_TRUE(tap(*buttonOf(*pause, "windowOnResume")));
    EXPECT_FALSE(TimeManager::getInstance()->isPause());

    // A win that comes under the pause window ends the play at RESUME.
    deactivate();
    pause = onStage<PauseScreen>(*main).at(0);
    stubs.last()->win(50, 5);
    EXPECT_FALSE(popUp<PointSummary>());
    ASSERT_TRUE(tap(*buttonOf(*pause, "windowOnResume")));
    ASSERT_NE(popUp<PointSummary>(), nullptr);

    // MENU: the menu, the record saved.
    deactivate();
    ASSERT_TRUE(tap(*buttonOf(*onStage<PauseScreen>(*main).at(0), "onMenu")));
    EXPECT_EQ(story(), nullptr);
    EXPECT_NE(menu(), nullptr);
    EXPECT_EQ(stored(), SaveData::toText(*info));
}

// Left while the first play's three tutorial pages are up: the pause window comes under them, and
// closing them lets the clock run no more than the pause window does, until its RESUME.
TEST_F(StoryRoad, TheClockThePauseWindowHoldsWaitsForResumeWhateverWindowCloses) {
    stubs.addRoom(8);
    enterMissionZero();
    ASSERT_TRUE(choose(7, 0));
    Constants::isHoTutorial = true;
    ASSERT_TRUE(FirstSceneTutorials::show());  // as the first room of mission 0 shows them
    auto clock = TimeManager::getInstance();
    EventSpy ticks(*clock, {CustomEvents::TIME_TICK});
    EXPECT_TRUE(clock->isPause());
    deactivate();
    auto pause = onStage<PauseScreen>(*main).at(0);
    for (int page = 0; page < 3; ++page) {
        h.advance(500);
        h.tap(950, 300);
    }
    ASSERT_TRUE(onStage<HoTutorial>(h.stage()).empty());
    ASSERT_TRUE(onStage<GemsKeysTutorial>(h.stage()).empty());
    h.advance(20'000);
    EXPECT_EQ(ticks.count(CustomEvents::TIME_TICK), 0u);
    EXPECT_TRUE(clock->isPause());
    ASSERT_TRUE(pause->onStage());
    ASSERT_TRUE(tap(*buttonOf(*pause, "windowOnResume")));
    h.advance(1000);
    EXPECT_EQ(ticks.count(CustomEvents::TIME_TICK), 1u);
}

// A play won or timed out while the pause window is up ends at its RESUME, with its windows over
// the play; MAP leaves it, booking nothing and opening nothing over the mission map.
TEST_F(StoryRoad, APlayEndingUnderThePauseWindowEndsAtResumeAndMapLeavesIt) {
    struct Case {
        bool won;
        const char* button;
    };
    stubs.addRoom(8);
    enterMissionZero();
    std::size_t mode = 0;
    for (const Case& c : {Case{true, "windowOnResume"}, Case{true, "onLevelMenu"}, Case{false, "windowOnResume"},
                          Case{false, "onLevelMenu"}}) {
        SCOPED_TRACE(std::string(c.won ? "won, " : "timed out, ") + c.button);
        ASSERT_TRUE(choose(7, mode++ % 3));
        const auto score = info->missionInfo[0].currentScore;
        deactivate();
        auto pause = onStage<PauseScreen>(*main).at(0);
        if (c.won) stubs.last()->win(100, 100);  // a bonus that earns the gift
        else EventManager::instance().post(CustomEvents::TIME_END);
        h.advance(3000);
        EXPECT_TRUE(story()->playing());
        EXPECT_FALSE(popUp<PointSummary>());
        EXPECT_FALSE(popUp<TimeUpScreen>());
        EXPECT_TRUE(PopupManager::instance()->windows().empty());
        EXPECT_EQ(main->children().back(), pause);
        EXPECT_EQ(info->missionInfo[0].currentScore, score);

        ASSERT_TRUE(tap(*buttonOf(*pause, c.button)));
        if (std::string(c.button) == "onLevelMenu") {
            ASSERT_NE(screen<MapaQuest>(), nullptr);
            EXPECT_FALSE(story()->playing());
            EXPECT_FALSE(popUp<PointSummary>());
            EXPECT_TRUE(PopupManager::instance()->windows().empty());
            EXPECT_EQ(info->missionInfo[0].currentScore, score);
            continue;
        }
        std::shared_ptr<BaseResultScreen> result;
        if (c.won) {
            result = popUp<PointSummary>();
            ASSERT_NE(result, nullptr);
            EXPECT_EQ(info->missionInfo[0].currentScore, score + 200);
            ASSERT_EQ(PopupManager::instance()->windows().size(), 1u);
            EXPECT_NE(std::dynamic_pointer_cast<GiftsWindow>(PopupManager::instance()->windows()[0]), nullptr);
            for (const auto& window : PopupManager::instance()->windows())
                if (auto b = std::dynamic_pointer_cast<BaseDisplayObject>(window)) b->destroy();
        } else {
            result = popUp<TimeUpScreen>();
            ASSERT_NE(result, nullptr);
        }
        EXPECT_FALSE(story()->playing());
        ASSERT_TRUE(tap(*buttonOf(*result, "onLevelMenu")));
        ASSERT_NE(screen<MapaQuest>(), nullptr);
    }

    // Left after a win, with its windows up: MAP takes them all along.
    ASSERT_TRUE(choose(7, 0));
    stubs.last()->win(100, 100);
    ASSERT_NE(popUp<PointSummary>(), nullptr);
    ASSERT_FALSE(PopupManager::instance()->windows().empty());
    deactivate();
    ASSERT_TRUE(tap(*buttonOf(*onStage<PauseScreen>(*main).at(0), "onLevelMenu")));
    ASSERT_NE(screen<MapaQuest>(), nullptr);
    EXPECT_FALSE(popUp<PointSummary>());
    EXPECT_TRUE(PopupManager::instance()->windows().empty());
}

// The launcher's --scene plays a room as the story plays it: under the story controller, with the
// hint buttons, the time-up window when the time runs out (and its REPLAY), and a win booked into
// the mission with its point summary.
TEST_F(StoryRoad, ARoomStartedAloneIsPlayedAsTheStoryPlaysIt) {
    static_cast<void>(typeid(SceneHO_2));
    h.runtime().setDeviceLanguage("en");
    main = Main::create(SceneLaunch{"SceneHO_2", HoType::IMAGES, 1, {}});
    h.stage().addChild(main);
    ASSERT_TRUE(drainUntil(h.runtime().queue(), [this] { return main->numChildren() > 0; }));
    ASSERT_NE(story(), nullptr);
    auto room = screen<BaseHO>();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(story()->playing());
    EXPECT_EQ(story()->gameConf().mode, "ho");
    EXPECT_EQ(story()->gameConf().currentModeNum, "2");
    ASSERT_NE(room->_panel, nullptr);
    EXPECT_NE(room->_panel->hint1Btn(), nullptr);
    EXPECT_NE(room->_panel->hint2Btn(), nullptr);
    EXPECT_EQ(Constants::GAME_TIME, 80);

    h.advance(81'000);
    auto timeUp = popUp<TimeUpScreen>();
    ASSERT_NE(timeUp, nullptr);
    EXPECT_FALSE(story()->playing());
    const auto info = GameManager::instance().gameInfo();
    EXPECT_EQ(info->missionInfo[1].currentScore, 0u);

    ASSERT_TRUE(tap(*buttonOf(*timeUp, "onPlayAgainTime")));
    h.advance(StoryWindows::kCloseDelayMs);
    room = screen<BaseHO>();
    ASSERT_NE(room, nullptr);
    std::string result;  // what --autoplay prints
    auto player = platform::make<AutoPlayer>(room, [&result](const std::string& line) { result = line; });
    for (int step = 0; step < 200 && !popUp<PointSummary>(); ++step) h.advance(AutoPlayer::kStepMs);
    player->stop();
    auto summary = popUp<PointSummary>();
    ASSERT_NE(summary, nullptr);
    EXPECT_GT(info->missionInfo[1].currentScore, 0u);
    EXPECT_EQ(result, "autoplay: success, points " + std::to_string(valueOf(*summary, 1)) + ", time bonus " +
                          std::to_string(valueOf(*summary, 0)));
    EXPECT_EQ(story()->currentScene(), nullptr);
}

// After a win: the key window once a run when the keys reach the next door, the gift from a bonus
// of 7/10 of the level time on, stacked in that order over the point summary.
TEST_F(StoryRoad, TheKeyWindowComesOnceARunAndTheGiftFromSevenTenthsOfTheTime) {
    struct Case {
        int bonus;
        bool key, gift;
    };
    stubs.addRoom(8);
    enterMissionZero();
    info->setCurrentKeyCount(10);
    std::size_t mode = 0;
    for (const Case& c : {Case{41, true, false}, Case{42, false, true}}) {
        SCOPED_TRACE(c.bonus);
        ASSERT_TRUE(choose(7, mode++));
        Constants::GAME_TIME = 60;
        stubs.last()->win(10, c.bonus);
        auto summary = popUp<PointSummary>();
        ASSERT_NE(summary, nullptr);
        std::vector<std::string> stack;
        for (const auto& child : main->children())
            if (child.get() == summary.get() || std::dynamic_pointer_cast<KeysSuccesScreen>(child) ||
                std::dynamic_pointer_cast<GiftsWindow>(child))
                stack.push_back(child.get() == summary.get() ? "summary"
                                : std::dynamic_pointer_cast<GiftsWindow>(child) ? "gift"
                                                                                 : "key");
        std::vector<std::string> expected = {"summary"};
        if (c.key) expected.push_back("key");
        if (c.gift) expected.push_back("gift");
        EXPECT_EQ(stack, expected);
        for (const auto& window : PopupManager::instance()->windows())
            if (auto b = std::dynamic_pointer_cast<BaseDisplayObject>(window)) b->destroy();
        ASSERT_TRUE(tap(*buttonOf(*summary, "onLevelMenu")));
    }
}

// A choice the game has no scene for: logged, the energy given back, the mission map again.
TEST_F(StoryRoad, APlayThatCannotBeMadeGivesTheEnergyBack) {
    struct Case {
        unsigned slot;
        std::string mode;  // the mode button; "" for the first
    };
    // Slot 11's room made nothing, nor slot 9's match-three level once its level file is in.
    stubs.addMissing("HO.SceneHO_10");
    stubs.addMissing("HO.SceneHO_10_hide");
    stubs.addMissing("Games.StoryModeScene");
    h.runtime().assets()->setSynchronous(true);
    enterMissionZero();
    for (const Case& c : {Case{11, ""}, Case{9, "math"}}) {
        SCOPED_TRACE(c.slot);
        LogCapture log;
        ASSERT_TRUE(tapPicture(c.slot));
        auto modes = popUp<ModeSelectScreen>();
        ASSERT_NE(modes, nullptr);
        std::shared_ptr<Button> pick = modes->modeSelectBtnArr().at(0);
        for (const auto& b : modes->modeSelectBtnArr())
            if (b->name == c.mode) pick = b;
        ASSERT_TRUE(tap(*pick));
        EXPECT_EQ(info->energy(), 190u);
        h.advance(StoryWindows::kCloseDelayMs);
        h.advanceFrames(20);  // the level file and its pictures, one a step
        EXPECT_EQ(info->energy(), 200u);
        ASSERT_NE(screen<MapaQuest>(), nullptr);
        EXPECT_FALSE(story()->playing());
        EXPECT_TRUE(TimeManager::getInstance()->isStop());
        EXPECT_TRUE(log.contains("energy is given back"));
    }
}

// A press already on its way when its screen moved on acts no more: NEXT moves one mission,
// a second picture opens no second mode choice.
TEST_F(StoryRoad, PressesOnTheirWayAfterTheScreenMovedOnDoNothing) {
    // Mission 0 one won play short of complete; the winning slot already has its star.
    auto rows = ModeSelectScreen::hoTypesBtnArr();
    info->missionInfo[0].currentScore = 880;
    info->sceneInfo[0][1].modeSelectArr = {rows[0], rows[1], rows[2]};
    info->sceneInfo[0][7].modeSelectArr = {rows[0], rows[1], rows[2]};
    for (auto* row : {&info->sceneInfo[0][1].modeSelectArr[0], &info->sceneInfo[0][1].modeSelectArr[1],
                      &info->sceneInfo[0][1].modeSelectArr[2], &info->sceneInfo[0][7].modeSelectArr[0]})
        row->done = 1;
    info->sceneInfo[0][7].starsNum = 1;
    stubs.addRoom(8);
    playFromMenu();
    ASSERT_TRUE(tapMission(0));
    h.tap(950, 300);  // the star tutorial

    ASSERT_TRUE(tapPicture(7));
    auto modes = popUp<ModeSelectScreen>();
    ASSERT_NE(modes, nullptr);
    auto map = screen<MapaQuest>();
    EventManager::instance().post(CustomEvents::BUTTON_CLICKED,
                                  std::shared_ptr<platform::DisplayObject>(map->btnVec()[1]));
    EXPECT_EQ(popUp<ModeSelectScreen>(), modes);
    EXPECT_EQ(shownOnMain("ModeSelectScreen"), 1u);
    ASSERT_TRUE(tap(*modes->modeSelectBtnArr()[1]));
    h.advance(StoryWindows::kCloseDelayMs);

    // A win with no better rating is still kept in storage.
    stubs.last()->win(20, 10);
    auto summary = popUp<PointSummary>();
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(stored(), SaveData::toText(*info));
    ASSERT_TRUE(summary->nextActive());
    ASSERT_TRUE(tap(*buttonOf(*dialogue(), "onCutSceneClick")));

    auto next = nextOf(*summary);
    ASSERT_TRUE(tap(*next));
    EXPECT_EQ(info->currentMission(), 1u);
    EventManager::instance().post(CustomEvents::BUTTON_CLICKED, std::shared_ptr<platform::DisplayObject>(next));
    EventManager::instance().post(CustomEvents::BUTTON_CLICKED, ClickRecord{"onNextMission"});
    EXPECT_EQ(info->currentMission(), 1u);
    EXPECT_EQ(info->biggestMission(), 1u);
    ASSERT_NE(screen<StoryBigMap>(), nullptr);
    // An OK still on its way from the closed summary leaves the big map as it is.
    EventManager::instance().post(CustomEvents::BUTTON_CLICKED, ClickRecord{"onLevelMenu"});
    ASSERT_NE(screen<StoryBigMap>(), nullptr);
}

}  // namespace
