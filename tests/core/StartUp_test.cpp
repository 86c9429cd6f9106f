/*
 * Runs the real Main, ControllerManager, GameManager and popup registry on a headless stage, with
 * fakes registered for the controllers, windows and services they create by name. Start-up has two
 * parts: Main begins when it joins the stage, then waits for the texts, and the rest runs from the
 * runtime's queue until a controller exists. After that the tests drive the game through events,
 * button clicks and lifecycle messages and read the results from the heard list, the store and the
 * audio record. The energy tests also move the wall clock, alone or together with the game clock.
 */
#include <gtest/gtest.h>

#include "core/Constants.h"
#include "core/ControllerManager.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/Main.h"
#include "core/SaveData.h"
#include "core/Sounds.h"
#include "core/TimeManager.h"
#include "display/Button.h"
#include "display/MessageTextScreen.h"
#include "platform/audio/NullAudio.h"
#include "support/CoreDoubles.h"
#include "support/EventSpy.h"
#include "support/HeadlessStage.h"
#include "platform/time/Timer.h"
#include "platform_sdl/support/QueueWait.h"

namespace {

using namespace testing_support;
using platform::ClassRegistry;

// The whole start-up with doubles for the parts built elsewhere.
class StartUp : public ::testing::Test {
protected:
    // Constants and the heard list are shared by the whole process, so they are reset here before
    // any Main exists. The members below are already built when this body runs, so the doubles are
    // registered by then.
    StartUp() {
        Constants::resetRunValues();
        heard().clear();
    }
    ~StartUp() override { Constants::resetRunValues(); }

    void start() {
        main = Main::create();
        h.stage().addChild(main);
        settle();  // the texts arrive
    }
    // Until the texts have arrived and start-up has run to its end.
    void settle() {
        // A failed ASSERT leaves only this helper, not the test that called it. The test is marked
        // as failed but goes on, so code after start may still meet a null ControllerManager.
        ASSERT_TRUE(drainUntil(h.runtime().queue(), [] { return ControllerManager::instance() != nullptr; }));
    }
    std::shared_ptr<FakeController> controller() {
        // Gives null when the current controller is no FakeController. A ControllerManager must
        // exist, so call it only after start.
        return std::dynamic_pointer_cast<FakeController>(ControllerManager::instance()->currentController());
    }
    platform::NullAudio& audio() { return static_cast<platform::NullAudio&>(h.runtime().audio()); }
    // Searches the whole list, because music started earlier may still be playing after later
    // effects.
    bool playing(const std::string& sound) {
        for (const auto& p : audio().plays()) {
            if (p.sound == sound && audio().isPlaying(p.channel)) return true;
        }
        return false;
    }
    platform::MemoryRecordStore& store() { return static_cast<platform::MemoryRecordStore&>(h.runtime().records()); }
    // A click that carries just a name. Controllers react to it, but no display object comes with
    // it, so it cannot tell the popup registry which window to close.
    void click(const std::string& name) { EventManager::instance().post(CustomEvents::BUTTON_CLICKED, ClickRecord{name}); }
    // The button is passed as a pointer to DisplayObject, from which the registry can find the
    // window it sits in.
    void clickButton(const std::shared_ptr<Button>& b) {
        EventManager::instance().post(CustomEvents::BUTTON_CLICKED, std::shared_ptr<platform::DisplayObject>(b));
    }

    // Members are destroyed in reverse order, so the stage, declared first, outlives the
    // registrations, the hooks and main.
    HeadlessStage h;
    std::vector<bool> guiArgs;
    // The defaults given to arg, true and false, are the opposite of what the start-up test
    // expects. An argument that was not passed at all would therefore show up as a failure. The
    // lambda writes to guiArgs, which for that reason is declared before it.
    ScopedRegistration gui{"GuiController", [this](const ClassRegistry::Args& args) {
                               guiArgs = {ClassRegistry::arg(args, 0, true), ClassRegistry::arg(args, 1, false)};
                               heard().push_back("GuiController");
                               return std::static_pointer_cast<platform::Object>(platform::make<FakeController>());
                           }};
    ScopedRegistration story = ScopedRegistration::of<FakeStoryController>("StoryModeController");
    ScopedRegistration pause = ScopedRegistration::of<FakePauseScreen>("PauseScreen");
    ScopedRegistration timeUp = ScopedRegistration::of<FakeWindow>("TimeUpScreen");
    ScopedRegistration ads{"AdvertisingManager", [](const ClassRegistry::Args&) {
                               heard().push_back("AdvertisingManager");
                               return std::static_pointer_cast<platform::Object>(platform::make<FakeAdvertisingManager>());
                           }};
    ScopedHook adMorvane{"AdMorvane.start", [] { heard().push_back("AdMorvane.start"); }};
    ScopedHook dataManager{"DataManager.init", [] { heard().push_back("DataManager.init"); }};
    ScopedHook flurry{"FlurryManager.close", [] { heard().push_back("FlurryManager.close"); }};
    std::shared_ptr<Main> main;
};

TEST_F(StartUp, RunsItsStepsInOrderAndEndsWithTheMenuController) {
    main = Main::create();
    h.stage().addChild(main);
    // Checked before the queue is drained: joining the stage alone runs this one step, and the
    // others wait for the texts.
    EXPECT_EQ(heard(), (std::vector<std::string>{"AdMorvane.start"}));
    EXPECT_EQ(ControllerManager::instance(), nullptr);  // waiting for the texts
    settle();
    EXPECT_EQ(heard(), (std::vector<std::string>{"AdMorvane.start", "DataManager.init", "AdvertisingManager",
                                                 "GuiController"}));
    EXPECT_EQ(Constants::LANGUAGE, "en-US");
    EXPECT_EQ(guiArgs, (std::vector<bool>{false, true}));  // splash, no newsletter input
    EXPECT_EQ(ControllerManager::instance()->currentControllerName(), "GuiController");
    EXPECT_EQ(Constants::DIFFICULT_LEVEL, DifficultLevel::NORMAL);
    EXPECT_EQ(GameManager::instance().gameInfo()->energy(), 200u);  // a first launch
    EXPECT_EQ(GameManager::instance().stageHeight(), 600);
    EXPECT_TRUE(playing("muzaMenu"));

    // The registry hears a click first, then the reward manager, then the controller.
    auto window = platform::make<FakeWindow>();
    auto ok = platform::make<Button>();
    ok->name = "ok";
    window->addChild(ok);
    main->addChild(window);
    heard().clear();
    // Registered last, so it runs after the listeners made during start-up and can see whether the
    // window was closed by the same click. The window has to close only after the controller has
    // heard its button.
    EventManager::instance().listen(CustomEvents::BUTTON_CLICKED, [&](platform::Event&) {
        heard().push_back(window->destroyed ? "late:closed" : "late:open");
    });
    clickButton(ok);
    EXPECT_EQ(heard(), (std::vector<std::string>{"ads:ok", "controller:ok", "late:closed"}));
    EXPECT_EQ(window->destroyed, 1);
}

// The launcher's --scene: start-up runs as ever, then the named class goes on the root container
// in place of the menus, set up as the story would: mission, mode and item count, level time, and
// the level clock running for a play.
TEST_F(StartUp, AFirstSceneTakesThePlaceOfTheMenusSetUpAsTheStoryWould) {
    ScopedRegistration scene = ScopedRegistration::of<FakeScene>("Test.ShownAlone");
    main = Main::create(SceneLaunch{"ShownAlone", 5, 3, {}});  // the short name, memory, mission 3
    h.stage().addChild(main);
    // settle would not do here: it waits for a ControllerManager, and this kind of launch never
    // makes one. The scene appearing on the root container marks the end instead.
    ASSERT_TRUE(drainUntil(h.runtime().queue(), [this] { return main->numChildren() > 0; }));
    EXPECT_NE(dynamic_cast<FakeScene*>(main->getChildAt(0)), nullptr);
    EXPECT_EQ(ControllerManager::instance(), nullptr);
    EXPECT_EQ(heard(), (std::vector<std::string>{"AdMorvane.start", "DataManager.init", "AdvertisingManager"}));
    EXPECT_EQ(GameManager::instance().gameInfo()->currentMission(), 3u);
    // biggestMission is moved along with currentMission, so on a fresh record the chosen mission
    // counts as reached.
    EXPECT_EQ(GameManager::instance().gameInfo()->biggestMission(), 3u);
    EXPECT_EQ(Constants::HO_TYPE, 5u);
    EXPECT_EQ(Constants::NUMBER_HO_ITEMS, 6);
    EXPECT_EQ(Constants::GAME_TIME, 80);
    EXPECT_FALSE(TimeManager::getInstance()->isStop());
}

TEST_F(StartUp, TheLauncherFindsAClassByItsFullOrItsOnlyShortName) {
    ScopedRegistration a = ScopedRegistration::of<FakeScene>("HO.Room");
    ScopedRegistration b = ScopedRegistration::of<FakeScene>("HO.Twice");
    ScopedRegistration c = ScopedRegistration::of<FakeScene>("Games.Twice");
    EXPECT_EQ(SceneLaunch::resolve("HO.Room"), "HO.Room");
    EXPECT_EQ(SceneLaunch::resolve("Room"), "HO.Room");
    EXPECT_EQ(SceneLaunch::resolve("Twice"), "");  // which one: the full name must be given
    // A short name has to match the whole part after the dot; the end of a word is not enough.
    EXPECT_EQ(SceneLaunch::resolve("oom"), "");
    EXPECT_NE(SceneLaunch::knownNames().find("Games.Twice"), std::string::npos);
}

TEST_F(StartUp, ASavedRecordIsLoadedAndCaughtUp) {
    GameInfo saved;
    saved.restoreCounters({3, 3, 50, 1, 1, 1, 0, 0});
    h.runtime().wallClock().set(1'000'000'000'000);
    // The stamp lies 181 s before the wall clock, which makes one whole energy period of 120 s and
    // 61 s left over. It is passed explicitly because a plain save would stamp the current time
    // and leave nothing to catch up.
    SaveData::saveData(saved, 1'000'000'000'000 - 181'000.0);
    start();
    EXPECT_EQ(GameManager::instance().gameInfo()->currentMission(), 3u);
    // One whole period at once; the other 61 s count towards the next point.
    EXPECT_EQ(GameManager::instance().gameInfo()->energy(), 51u);
    // 61 s are already on the period, so 58 s more make 119 and pay nothing, and the next second
    // completes the 120.
    h.advance(58'000);
    EXPECT_EQ(GameManager::instance().gameInfo()->energy(), 51u);
    h.advance(1000);
    EXPECT_EQ(GameManager::instance().gameInfo()->energy(), 52u);
}

TEST_F(StartUp, SwitchingControllersByName) {
    start();
    auto first = controller();
    // A plain sprite that belongs to no window or controller, to show that the switch empties the
    // root container whatever is on it.
    auto a = platform::make<platform::Sprite>();
    main->addChild(a);
    EventSpy spy(EventManager::instance(), {CustomEvents::CONTROLLER_CHANGED});
    EventManager::instance().post(CustomEvents::CHANGE_CONTROLLER, std::string("StoryModeController"));
    EXPECT_EQ(main->numChildren(), 0);  // the root container is cleared
    EXPECT_EQ(spy.count(CustomEvents::CONTROLLER_CHANGED), 1u);
    EXPECT_EQ(ControllerManager::instance()->currentControllerName(), "StoryModeController");
    EXPECT_TRUE(playing("muza"));
    EXPECT_FALSE(playing("muzaMenu"));

    // "onMenu" switches back inside its own click: the old controller finishes it, the new one
    // never sees it, and the record is saved after the switch.
    auto storyController = controller();
    auto scene = platform::make<FakeScene>();
    storyController->showScene(scene);
    click("onMenu");
    EXPECT_EQ(storyController->clicks, std::vector<std::string>{"onMenu"});
    EXPECT_EQ(scene->destroyed, 1);
    EXPECT_TRUE(controller()->clicks.empty());
    EXPECT_EQ(ControllerManager::instance()->currentControllerName(), "GuiController");
    EXPECT_TRUE(store().read("Gloamhall31").has_value());
    EXPECT_TRUE(playing("muzaMenu"));

    // An unknown name changes nothing.
    auto menu = controller();
    EventManager::instance().post(CustomEvents::CHANGE_CONTROLLER, std::string("NoSuchController"));
    // The same object, not just the same name: an unknown name must not tear down and rebuild the
    // current controller.
    EXPECT_EQ(controller(), menu);
}

TEST_F(StartUp, CommonButtonsOfEveryController) {
    start();
    EventSpy spy(EventManager::instance(), {CustomEvents::GAME_PAUSING, CustomEvents::CHANGE_CONTROLLER});
    click("music_off");
    EXPECT_FALSE(Constants::IS_SOUND);
    // One button turns off music and effects together, although each has its own flag.
    EXPECT_FALSE(Constants::IS_SFX);
    EXPECT_FALSE(playing("muzaMenu"));
    click("music_on");
    EXPECT_TRUE(Constants::IS_SOUND);
    EXPECT_TRUE(playing("muzaMenu"));
    click("onPause");
    EXPECT_EQ(spy.count(CustomEvents::GAME_PAUSING), 1u);
    click("btn_skip");
    EXPECT_EQ(spy.count(CustomEvents::CHANGE_CONTROLLER), 1u);
}

TEST_F(StartUp, SceneEndAndTimeOut) {
    start();
    auto c = controller();
    auto scene = platform::make<FakeScene>();
    c->showScene(scene);
    auto clock = TimeManager::getInstance();
    clock->startTime();
    // Set away from 1 so that the reset at the end of the scene can be seen.
    Constants::CURRENT_ZOOM_SCALE = 1.6;
    EventManager::instance().post(CustomEvents::TIME_END);
    EventManager::instance().post(CustomEvents::TIME_END);  // a second countdown: still one window
    ASSERT_NE(c->popUpScreen(), nullptr);
    int windows = 0;
    // The cast gives null for children of other types, so the sum counts the windows only.
    for (const auto& child : main->children()) windows += dynamic_cast<FakeWindow*>(child.get()) != nullptr;
    EXPECT_EQ(windows, 1);
    // The end of a scene does all its cleaning up in one event: zoom back to 1, clock stopped,
    // scene destroyed and forgotten by the controller. The local pointer keeps the scene alive so
    // its counter can still be read.
    EventManager::instance().post(CustomEvents::SCENE_FINISHED, std::string("success"));
    EXPECT_EQ(Constants::CURRENT_ZOOM_SCALE, 1);
    EXPECT_TRUE(clock->isStop());
    EXPECT_EQ(scene->destroyed, 1);
    EXPECT_EQ(c->currentScene(), nullptr);
}

TEST_F(StartUp, PauseOnAMapOpensNoWindowAndActivationResumes) {
    start();
    EventSpy spy(EventManager::instance(), {CustomEvents::GAME_RESUMED});
    h.runtime().wallClock().set(5'000'000);
    h.runtime().lifecycle().post(platform::Runtime::kDeactivate);
    EXPECT_EQ(GameManager::instance().pauseScreen(), nullptr);
    // Saved with the pause stamp (no energy period running: the stamp is now).
    EXPECT_EQ(SaveData::fromText(*store().read("Gloamhall31"))->timeShutDown, 5'000'000.0);
    h.runtime().lifecycle().post(platform::Runtime::kActivate);
    // The second activation has no pause before it, so it must not announce another resume.
    h.runtime().lifecycle().post(platform::Runtime::kActivate);
    EXPECT_EQ(spy.count(CustomEvents::GAME_RESUMED), 1u);

    EventManager::instance().post(CustomEvents::CHANGE_CONTROLLER, std::string("StoryModeController"));
    // A map is shown by the story controller but is no play, so it behaves like the menu: no pause
    // window, and activation resumes at once. The spy keeps counting, hence 2.
    controller()->showScene(platform::make<FakeMap>());
    h.runtime().lifecycle().post(platform::Runtime::kDeactivate);
    h.runtime().lifecycle().post(platform::Runtime::kActivate);
    EXPECT_EQ(spy.count(CustomEvents::GAME_RESUMED), 2u);
    EXPECT_EQ(GameManager::instance().pauseScreen(), nullptr);
}

TEST_F(StartUp, PauseInPlayShowsOnePauseWindowAndPausesTheClock) {
    start();
    EventManager::instance().post(CustomEvents::CHANGE_CONTROLLER, std::string("StoryModeController"));
    controller()->showScene(platform::make<FakeScene>());
    auto clock = TimeManager::getInstance();
    clock->startTime();
    EventSpy spy(EventManager::instance(), {CustomEvents::GAME_RESUMED});
    h.runtime().lifecycle().post(platform::Runtime::kDeactivate);
    // A second deactivation while already paused must not put another window on top of the first.
    h.runtime().lifecycle().post(platform::Runtime::kDeactivate);
    h.runtime().lifecycle().post(platform::Runtime::kActivate);  // activation alone changes nothing
    EXPECT_TRUE(clock->isPause());
    int windows = 0;
    for (const auto& child : main->children()) windows += dynamic_cast<FakePauseScreen*>(child.get()) != nullptr;
    EXPECT_EQ(windows, 1);
    // In play the pause ends by a button in the pause window. Coming back to the app must leave
    // the clock paused, or the level time would run behind the window.
    EXPECT_EQ(spy.count(CustomEvents::GAME_RESUMED), 0u);
}

TEST_F(StartUp, ExitStopsTheSoundsSavesAndQuits) {
    start();
    // A change made after start-up and saved by nothing else in this test, so finding 2 in the
    // stored text proves that the exit itself saved.
    GameManager::instance().gameInfo()->setSingleHint(2);
    h.runtime().lifecycle().post(platform::Runtime::kExiting);
    EXPECT_FALSE(playing("muzaMenu"));
    EXPECT_EQ(heard().back(), "FlurryManager.close");
    EXPECT_EQ(SaveData::fromText(*store().read("Gloamhall31"))->singleHint(), 2u);
    EXPECT_TRUE(h.runtime().quitRequested());
}

TEST_F(StartUp, ResumingAfterAPauseCatchesUpTheEnergy) {
    start();
    auto info = GameManager::instance().gameInfo();
    // From here the wall clock moves with the game clock, so a single advance drives the timers
    // and the stamps alike.
    h.runtime().wallClock().followClock(h.clock(), 2'000'000'000);
    info->setEnergy(50);  // the energy clock starts its period now
    h.advance(75'000);    // 45 s left in the period
    h.runtime().lifecycle().post(platform::Runtime::kDeactivate);
    // The stamp is 75 s older than the pause. That way the part of the period already played is
    // kept: 75 s before and 50 s during the pause make 125 s on return, which pays one point.
    EXPECT_DOUBLE_EQ(info->timeShutDown, 2'000'000'000.0);  // stamped at the start of the period
    h.advance(50'000);
    h.runtime().lifecycle().post(platform::Runtime::kActivate);
    EXPECT_EQ(info->energy(), 51u);  // 125 s / 120 s rounds to 1
}

// Pauses of every kind against the energy the time pays: one point for each whole energy period
// since the clock started, whether played, paused, switched away or closed, never more, never less.
class PauseSequences : public StartUp {
protected:
    enum class Step { PauseButton, SwitchAway, SwitchBack, Resume, Exit, Restart };
    // One step of a sequence. The time passes first and the step follows, so seconds on a Restart
    // is the time between closing the game and opening it again.
    struct Action {
        Step step;
        int64_t seconds = 0;     // time that passes before the step
        bool suspended = false;  // the game's clock stands still meanwhile, as on a phone
    };
    // Ends the runs here, while the registrations and hooks of the base class still exist; those
    // members are destroyed only after this body.
    ~PauseSequences() override { closeAll(); }

    // The newest run, so launch must have been called; on an empty list back is undefined.
    platform::Runtime& live() { return runs.back()->runtime(); }
    uint32_t energy() { return GameManager::instance().gameInfo()->energy(); }
    void closeAll() {
        while (!runs.empty()) runs.pop_back();  // the newest runtime ends first
    }
    // A launch of the game on the shared records, the wall clock going on from `wallMs`.
    void launch(int64_t wallMs) {
        runs.push_back(std::make_unique<HeadlessStage>());
        live().setRecords(records);
        live().wallClock().followClock(live().clock(), wallMs);
        live().stage().addChild(Main::create());
        ASSERT_TRUE(drainUntil(live().queue(), [] { return ControllerManager::instance() != nullptr; }));
    }
    void run(const Action& a) {
        if (a.suspended) {
            // Ties the wall clock to the same game clock again, but further ahead. Real time jumps
            // while no timer of the game fires, as when the device sleeps. The other branch moves
            // both clocks, so timers do fire.
            live().wallClock().followClock(live().clock(), live().wallClock().nowMs() + a.seconds * 1000);
        } else {
            live().advance(a.seconds * 1000);
        }
        switch (a.step) {
            case Step::PauseButton: click("onPause"); break;
            case Step::SwitchAway: live().lifecycle().post(platform::Runtime::kDeactivate); break;
            case Step::SwitchBack: live().lifecycle().post(platform::Runtime::kActivate); break;
            case Step::Resume: click("windowOnResume"); break;
            case Step::Exit: live().lifecycle().post(platform::Runtime::kExiting); break;
            // The argument is worked out before launch adds the new runtime, so the time comes
            // from the run just closed and the wall clock goes on from there.
            case Step::Restart: launch(live().wallClock().nowMs()); break;
        }
    }

    // Shared by the launches of one sequence, so a Restart finds what the Exit before it saved.
    std::shared_ptr<platform::MemoryRecordStore> records;
    std::vector<std::unique_ptr<HeadlessStage>> runs;
};

TEST_F(PauseSequences, PayExactlyTheTimeThatPassed) {
    using S = Step;
    struct Case {
        std::string name;
        bool inPlay;
        std::vector<Action> actions;
    };
    std::vector<Action> tenSwitches;
    for (int i = 0; i < 10; ++i) tenSwitches.insert(tenSwitches.end(), {{S::SwitchAway}, {S::SwitchBack}});
    // The seconds of a sequence are added to the offset and divided by 120. The short sessions
    // take 50 + 10 + 70 + 100 + 5 = 235 s: from offset 0 that pays one point and leaves 115 s,
    // from offset 119 it is 354 s and pays two.
    const std::vector<Case> cases = {
        {"ten app switches, no time", false, tenSwitches},
        {"pause button and resume twice, no time", true,
         {{S::PauseButton}, {S::Resume}, {S::PauseButton}, {S::Resume}}},
        {"app switch in play, 50 s", true, {{S::SwitchAway}, {S::SwitchBack, 50}, {S::Resume}}},
        {"a second resume with no pause before it", true, {{S::PauseButton}, {S::Resume}, {S::Resume, 50}}},
        {"app switch on the menu, 605 s asleep", false, {{S::SwitchAway}, {S::SwitchBack, 605, true}}},
        {"pause button, then app switch, 605 s", true,
         {{S::PauseButton}, {S::SwitchAway, 5}, {S::SwitchBack, 600}, {S::Resume}}},
        {"pause button, then app switch, 605 s asleep", true,
         {{S::PauseButton}, {S::SwitchAway, 5, true}, {S::SwitchBack, 600, true}, {S::Resume}}},
        {"exit while paused, restart at once", true, {{S::SwitchAway}, {S::Exit}, {S::Restart}}},
        {"exit while paused after an hour away, restart", false,
         {{S::SwitchAway}, {S::Exit, 3600, true}, {S::Restart}}},
        {"pause button, exit, restart 50 s on", true, {{S::PauseButton}, {S::Exit, 10}, {S::Restart, 40, true}}},
        {"short sessions closed unpaused", false,
         {{S::Exit, 50}, {S::Restart, 10, true}, {S::Exit, 70}, {S::Restart}, {S::Exit, 100}, {S::Restart, 5, true}}},
        {"a short session closed unpaused in play", true, {{S::Exit, 90}, {S::Restart, 20, true}}},
    };
    for (const auto& c : cases) {
        // The offsets cover the start of a period, both sides of its middle and its last second,
        // where a lost or doubled remainder or a wrong rounding would change the number of points.
        for (int64_t offset : {0, 30, 59, 60, 75, 119}) {
            SCOPED_TRACE(c.name + ", " + std::to_string(offset) + " s into the period");
            // Old runs end and the store is replaced, so each combination begins as a first launch
            // with nothing to catch up.
            closeAll();
            records = std::make_shared<platform::MemoryRecordStore>();
            launch(2'000'000'000'000);
            if (c.inPlay) {
                EventManager::instance().post(CustomEvents::CHANGE_CONTROLLER, std::string("StoryModeController"));
                controller()->showScene(platform::make<FakeScene>());
            }
            GameManager::instance().gameInfo()->setEnergy(50);  // the energy clock starts its period
            live().advance(offset * 1000);
            int64_t counted = offset;
            for (const Action& a : c.actions) {
                run(a);
                counted += a.seconds;
            }
            // Integer division, so only whole periods pay. At offset 75 the 50 s app switch gives
            // 125 s, one point and an energy of 51.
            EXPECT_EQ(energy(), 50 + counted / 120);
            // The rest of the period carries on in play: the next point comes neither early nor late.
            const int64_t toNext = 120 - counted % 120;
            live().advance((toNext - 1) * 1000);
            EXPECT_EQ(energy(), 50 + counted / 120);
            live().advance(1000);
            EXPECT_EQ(energy(), 51 + counted / 120);
        }
    }
}

// Tests of the popup registry on a game that has already started with the menu controller.
class Registry : public StartUp {
protected:
    void SetUp() override { start(); }
    // Adds the button as a direct child, which matters because a window closes only for a button
    // placed directly in it.
    std::shared_ptr<Button> buttonIn(platform::DisplayObjectContainer& parent, const std::string& name) {
        auto b = platform::make<Button>();
        b->name = name;
        parent.addChild(b);
        return b;
    }
};

TEST_F(Registry, ThePauseWindowsButtonsEndThePauseAndCloseIt) {
    struct Case {
        std::string name;
        bool resumes, clockResumed;
    };
    const std::vector<Case> cases = {{"windowOnResume", true, true}, {"onLevelMenu", true, false}, {"onMenu", true, false}};
    for (const auto& c : cases) {
        // Repeated for each case, since onMenu goes back to the menu controller and clears the
        // root container.
        EventManager::instance().post(CustomEvents::CHANGE_CONTROLLER, std::string("StoryModeController"));
        auto clock = TimeManager::getInstance();
        clock->startTime();
        // The clock is started and then paused, as a pause in play leaves it. Without a paused
        // clock the isPause check below would hold even if nothing had been resumed.
        clock->pauseTime();
        auto window = platform::make<FakePauseScreen>();
        main->addChild(window);
        auto b = buttonIn(*window, c.name);
        EventSpy spy(EventManager::instance(), {CustomEvents::GAME_RESUMED});
        clickButton(b);
        EXPECT_EQ(spy.count(CustomEvents::GAME_RESUMED), c.resumes ? 1u : 0u) << c.name;
        // GAME_RESUMED resumes a paused clock in every case.
        EXPECT_FALSE(TimeManager::getInstance()->isPause()) << c.name;
        EXPECT_EQ(window->destroyed, 1) << c.name;
    }
}

TEST_F(Registry, WhichWindowsAClickCloses) {
    EventSpy spy(EventManager::instance(), {CustomEvents::GAME_RESUMED});
    // OK of the time-up window: closes it, resumes nothing.
    auto timeUp = platform::make<FakeWindow>();
    main->addChild(timeUp);
    // The same name resumes the game from a pause window. In a window of another type it only
    // closes, so the type of window decides, not the name alone.
    clickButton(buttonIn(*timeUp, "onLevelMenu"));
    EXPECT_EQ(timeUp->destroyed, 1);
    EXPECT_EQ(spy.count(CustomEvents::GAME_RESUMED), 0u);

    // windowToDestroy off: the owner decides.
    auto keep = platform::make<FakeWindow>();
    main->addChild(keep);
    auto replay = buttonIn(*keep, "replay");
    replay->setWindowToDestroy(false);
    clickButton(replay);
    EXPECT_EQ(keep->destroyed, 0);

    // A button in a panel inside a window: not the window's own button.
    auto outer = platform::make<FakeWindow>();
    auto panel = platform::make<platform::Sprite>();
    outer->addChild(panel);
    main->addChild(outer);
    clickButton(buttonIn(*panel, "inPanel"));
    EXPECT_EQ(outer->destroyed, 0);

    // popUpParent: the named window closes too; named and holding at once, it closes once.
    auto a = platform::make<FakeWindow>(), b = platform::make<FakeWindow>();
    main->addChild(a);
    main->addChild(b);
    auto both = buttonIn(*a, "both");
    both->buttonData().popUpParent = b;
    clickButton(both);
    EXPECT_EQ(a->destroyed, 1);
    EXPECT_EQ(b->destroyed, 1);
    auto c = platform::make<FakeWindow>();
    main->addChild(c);
    auto self = buttonIn(*c, "self");
    // The window is reached twice, as holder of the button and as popUpParent. destroyed counts
    // the calls, so 1 shows that the teardown did not run again.
    self->buttonData().popUpParent = c;
    clickButton(self);
    EXPECT_EQ(c->destroyed, 1);

    // Names and plain records close nothing.
    auto d = platform::make<FakeWindow>();
    main->addChild(d);
    click("takeGifts");
    EXPECT_EQ(d->destroyed, 0);
}

TEST_F(Registry, AddWindowListsItUntilItsTeardown) {
    auto w = platform::make<FakeWindow>();
    PopupManager::instance()->addWindow(w);
    EXPECT_EQ(w->parent(), main.get());
    ASSERT_EQ(PopupManager::instance()->windows().size(), 1u);
    // Removing does both halves of the work, taking the window off the list and off its parent.
    // One left on the root would stay visible with no owner.
    PopupManager::instance()->removeWindow(w);
    EXPECT_TRUE(PopupManager::instance()->windows().empty());
    EXPECT_EQ(w->parent(), nullptr);
}

// A window that hears the bus and runs a timer of its own, as the gift and key windows do.
class BusyWindow : public MessageTextScreen, public IMessageTextScreen {
public:
    void init() override {
        MessageTextScreen::init();
        EventManager::instance().listen(CustomEvents::CHANGE_ENERGY_TEXT, this, &BusyWindow::onEnergy);
        _timer = platform::Timer::create(1000);
        _timer->listen(platform::Timer::kTimer, this, &BusyWindow::onTick);
        _timer->start();
    }
    void destroy() override {
        // The timer is stopped before the base teardown so that no tick reaches a window half
        // taken down. The check lets a window be destroyed before init has made its timer.
        if (_timer) _timer->stop();
        MessageTextScreen::destroy();
    }
    void onEnergy(CustomEvents&) { ++heardEnergy; }
    void onTick(platform::Event&) { ++ticks; }
    int heardEnergy = 0, ticks = 0;

private:
    std::shared_ptr<platform::Timer> _timer;
};

TEST_F(Registry, AControllerSwitchEndsTheWindowsOfTheOldController) {
    EventManager::instance().post(CustomEvents::CHANGE_CONTROLLER, std::string("StoryModeController"));
    auto listed = platform::make<BusyWindow>();
    PopupManager::instance()->addWindow(listed);
    auto held = platform::make<BusyWindow>();  // added straight to the root, and still held elsewhere
    main->addChild(held);
    std::weak_ptr<BusyWindow> weakListed = listed;
    // Drops the test's own reference, so from here the window lives only through the registry and
    // the display tree, and the weak pointer shows when both have let go.
    listed.reset();
    h.advance(1000);
    EventManager::instance().post(CustomEvents::CHANGE_ENERGY_TEXT, 5u);
    // Proves that timer and listener work before the switch; otherwise the unchanged counts at the
    // end would mean nothing.
    ASSERT_EQ(weakListed.lock()->ticks, 1);
    ASSERT_EQ(held->heardEnergy, 1);

    EventManager::instance().post(CustomEvents::CHANGE_CONTROLLER, std::string("GuiController"));
    EXPECT_EQ(main->numChildren(), 0);
    EXPECT_TRUE(weakListed.expired());  // the registry does not keep it
    EXPECT_TRUE(PopupManager::instance()->windows().empty());
    // Long enough for three more ticks of the 1000 ms timer. The window still held here is the
    // harder case: its memory stays, so only a real teardown keeps its counts at 1.
    h.advance(3000);
    EventManager::instance().post(CustomEvents::CHANGE_ENERGY_TEXT, 6u);
    EXPECT_TRUE(held->destroyed());
    EXPECT_EQ(held->ticks, 1);
    EXPECT_EQ(held->heardEnergy, 1);
}

TEST_F(Registry, ASecondCatalogueTapOpensNoSecondCatalogue) {
    int opened = 0;
    // Counts at creation, so a second catalogue would be noticed even if it were thrown away
    // before being shown.
    ScopedRegistration catalogue{"AdvertisementScreen", [&opened](const ClassRegistry::Args&) {
                                     ++opened;
                                     return std::static_pointer_cast<platform::Object>(
                                         platform::make<FakeWindow>());
                                 }};
    const int before = main->numChildren();
    click("more_btn");
    click("more_btn");
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(main->numChildren(), before + 1);
    // Children are numbered from 0, so the former count is the index of the one just added.
    auto shown = std::dynamic_pointer_cast<FakeWindow>(main->childAt(before));
    ASSERT_NE(shown, nullptr);
    // Closed by its own destroy and not through the registry; the next tap must notice that and
    // open a new one.
    shown->destroy();
    click("more_btn");  // closed, it opens again
    EXPECT_EQ(opened, 2);
}

}  // namespace
