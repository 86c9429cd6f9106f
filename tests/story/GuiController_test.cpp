/*
 * Follows the menu's controller from start-up to quitting: the splash that gives way to the first
 * menu, switches by controller name, and what the menu's buttons set off. Time is simulated, so
 * fades and presses move only when a test advances the clock. The fixture replaces the newsletter
 * screen with an empty sprite under the same registered name and spies on clicks and controller
 * switches. Tests compare those records with the children of the root container, where a leftover
 * or doubled screen shows up as a wrong count.
 */
#include "story/GuiController.h"

#include <gtest/gtest.h>

#include "ads/admorvane/AdvertisementScreen.h"
#include "core/Constants.h"
#include "core/EventManager.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/Settings.h"
#include "platform/storage/RecordStore.h"
#include "story/CreditsScene.h"
#include "story/MenuFixture.h"
#include "story/Splash.h"
#include "support/CoreDoubles.h"
#include "support/EventSpy.h"
#include "support/LogCapture.h"
#include "support/ScopedRegistration.h"

namespace {

using namespace testing_support;

// Counts the writes of the player's record.
class CountingStore : public platform::MemoryRecordStore {
public:
    // Counts the call first and then stores as usual, so a test can both count saves and read back
    // what was saved.
    bool write(const std::string& name, const std::string& text) override {
        ++writes;
        return MemoryRecordStore::write(name, text);
    }
    int writes = 0;
};

// A stand-in for the newsletter screen, which is built elsewhere.
class FakeNewsletter : public platform::Sprite {};

class MenuController : public MenuFixture {
protected:
    EventSpy bus{EventManager::instance(), {CustomEvents::CHANGE_CONTROLLER, CustomEvents::BUTTON_CLICKED}};
    // The controller creates the newsletter by this name, so the fake is what appears on the stage
    // and no service is needed.
    ScopedRegistration newsletter = ScopedRegistration::of<FakeNewsletter>("EmailInput");

    int newslettersShown() const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise; a child of another type gives a null
        // pointer.
        for (const auto& child : main->children()) n += dynamic_cast<FakeNewsletter*>(child.get()) != nullptr;
        return n;
    }
    std::vector<std::string> switchesAsked() const {
        std::vector<std::string> out;
        for (const auto& r : bus.records()) {
            if (r.type == CustomEvents::CHANGE_CONTROLLER) out.push_back(std::any_cast<std::string>(r.data));
        }
        return out;
    }
};

TEST_F(MenuController, StartUpShowsTheSplashForSixSecondsThenTheMenuWithoutTheNewsletter) {
    start();
    auto controller = gui();
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->showInputEmail());
    std::shared_ptr<Splash> splash = controller->splash();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(onMain(*splash));
    EXPECT_EQ(menu(), nullptr);
    // The flag is never set in play; even set, the first menu goes without the newsletter.
    GameManager::instance().gameInfo()->showEmailScreen = true;

    h.tap(512, 300);  // the splash takes no taps
    // These are points on the clock, while advance() takes a duration, hence the subtraction.
    // Going from 2000 to 3000 advances 1000 ms, whatever the tap before the loop used up.
    for (int64_t t : {1000, 2000, 3000, 3990}) {
        h.advance(t - h.clock().now());
        EXPECT_DOUBLE_EQ(splash->alpha(), 1) << t;
    }
    // At five seconds the splash is partly faded and there is still no menu: the menu waits for
    // the fade to finish.
    h.advance(5000 - h.clock().now());
    EXPECT_GT(splash->alpha(), 0);
    EXPECT_LT(splash->alpha(), 1);
    EXPECT_EQ(menu(), nullptr);

    // The 50 ms past six seconds leave room for the frame in which the fade ends and the menu is
    // built.
    h.advance(6050 - h.clock().now());
    EXPECT_TRUE(splash->destroyed());
    EXPECT_EQ(splash->parent(), nullptr);
    EXPECT_EQ(controller->splash(), nullptr);
    ASSERT_NE(menu(), nullptr);
    EXPECT_TRUE(onMain(*menu()));
    EXPECT_EQ(main->numChildren(), 1);
    EXPECT_EQ(newslettersShown(), 0);
    // The tap on the splash must not have been passed on as a button click.
    EXPECT_EQ(bus.count(CustomEvents::BUTTON_CLICKED), 0u);
}

TEST_F(MenuController, ASwitchBackByNameShowsTheMenuAtOnceWithTheNewsletterWhenAsked) {
    start();
    // Two seconds in, the splash is still fully shown, so the switch interrupts a controller with
    // its fade ahead of it.
    h.advance(2000);
    auto first = gui();
    GameManager::instance().gameInfo()->showEmailScreen = true;
    EventManager::instance().post(CustomEvents::CHANGE_CONTROLLER, std::string("GuiController"));
    auto second = gui();
    ASSERT_NE(second, first);
    EXPECT_TRUE(second->showInputEmail());
    EXPECT_EQ(second->splash(), nullptr);
    ASSERT_NE(menu(), nullptr);
    EXPECT_TRUE(onMain(*menu()));
    EXPECT_EQ(newslettersShown(), 1);

    // The first controller's splash fade never comes back to build a menu of its own.
    h.advance(6000);
    // The clock is at least at 8000 ms, past the old splash's end at about 6000. Menu and
    // newsletter make two children; a menu from the first controller would make three.
    EXPECT_EQ(main->numChildren(), 2);

    // The flag is read afresh at each switch, so clearing it is enough to get a menu without the
    // newsletter.
    GameManager::instance().gameInfo()->showEmailScreen = false;
    EventManager::instance().post(CustomEvents::CHANGE_CONTROLLER, std::string("GuiController"));
    EXPECT_EQ(newslettersShown(), 0);
    EXPECT_NE(menu(), nullptr);
}

TEST_F(MenuController, PlayAsksForTheStoryInTheNormalDifficulty) {
    startInMenu();
    // Difficulty and mode both start from other values, so the ones checked below must have been
    // set by the tap.
    Constants::DIFFICULT_LEVEL = DifficultLevel::EXPERT;
    Constants::gameMode = GameMode::MATCH_THREE;
    // Kept before the switch, since the test has to ask the old menu itself whether it was
    // destroyed.
    auto shown = menu();
    auto story = ScopedRegistration::of<FakeStoryController>("StoryModeController");
    ASSERT_TRUE(tap(*menuButton("0")));
    EXPECT_EQ(switchesAsked(), std::vector<std::string>{"StoryModeController"});
    EXPECT_EQ(Constants::DIFFICULT_LEVEL, DifficultLevel::NORMAL);
    EXPECT_EQ(Constants::gameMode, GameMode::STORY);
    EXPECT_EQ(ControllerManager::instance()->currentControllerName(), "StoryModeController");
    EXPECT_TRUE(shown->destroyed());
    EXPECT_EQ(main->numChildren(), 0);
}

TEST_F(MenuController, CreditsBlockTheMenuUntilMenuClosesThem) {
    startInMenu();
    ASSERT_TRUE(tap(*menuButton("2")));
    std::shared_ptr<CreditsScene> credits = gui()->credits();
    ASSERT_NE(credits, nullptr);
    EXPECT_TRUE(onMain(*credits));
    EXPECT_EQ(main->getChildIndex(credits.get()), 1);  // over the menu
    // The credits are a child of the root container and not a popup, so the popup manager knows
    // nothing of them.
    EXPECT_TRUE(PopupManager::instance()->windows().empty());

    // The backdrop takes every tap: PLAY, the columns and the logo do nothing.
    auto play = menuButton("0");
    // The place is taken in stage coordinates so the taps can go through normal hit testing, where
    // the backdrop lies in front.
    const auto playAt = h.stageBounds(*play);
    // Opening the credits was itself a click; it has to be forgotten before counting clicks from
    // zero.
    bus.clear();
    for (auto [x, y] :
         {std::pair{playAt.x + 20, playAt.y + 20}, {300.0, 160.0}, {140.0, 360.0}, {20.0, 20.0}}) {
        h.tap(x, y);
        // Gives a press time to turn into a click, so the zero below does not just mean that the
        // click was still to come.
        h.advance(300);
    }
    EXPECT_EQ(bus.count(CustomEvents::BUTTON_CLICKED), 0u);
    EXPECT_TRUE(onMain(*credits));

    // The closing button is kept under an empty name. at() throws if there is none.
    auto close = std::dynamic_pointer_cast<Button>(credits->_graphDic.at(""));
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(tap(*close));
    EXPECT_TRUE(credits->destroyed());
    EXPECT_EQ(credits->parent(), nullptr);
    // Closing the credits uncovers the menu that was there all along, without a controller switch.
    EXPECT_TRUE(switchesAsked().empty());

    // The same menu works again.
    ASSERT_TRUE(tap(*play));
    EXPECT_EQ(switchesAsked(), std::vector<std::string>{"StoryModeController"});
}

TEST_F(MenuController, CreditsOpenOnceHoweverOftenCreditsIsPressed) {
    startInMenu();
    // Counts on the stage rather than asking the controller, which holds one pointer and could not
    // reveal a second scene.
    auto creditsShown = [this] {
        int n = 0;
        for (const auto& child : main->children()) n += dynamic_cast<CreditsScene*>(child.get()) != nullptr;
        return n;
    };
    auto credits = menuButton("2");
    // Two quick taps, and the same click heard twice.
    ASSERT_TRUE(h.tapObject(*credits));
    h.advance(60);
    ASSERT_TRUE(h.tapObject(*credits));
    h.advance(300);
    EXPECT_EQ(creditsShown(), 1);
    // Posting the event directly goes around the backdrop, so here the controller itself has to
    // refuse a second scene.
    EventManager::instance().post(CustomEvents::BUTTON_CLICKED, std::shared_ptr<platform::DisplayObject>(credits));
    EXPECT_EQ(creditsShown(), 1);

    // One MENU closes them, and CREDITS opens them again.
    ASSERT_TRUE(tap(*std::dynamic_pointer_cast<Button>(gui()->credits()->_graphDic.at(""))));
    EXPECT_EQ(creditsShown(), 0);
    ASSERT_TRUE(tap(*credits));
    EXPECT_EQ(creditsShown(), 1);
}

TEST_F(MenuController, QuitStampsTheRecordAndEndsTheGameWithOneSave) {
    auto store = std::make_shared<CountingStore>();
    // The store is swapped before the game starts, so the writes made during start-up go to it as
    // well.
    h.runtime().setRecords(store);
    startInMenu();
    int exits = 0;
    h.runtime().lifecycle().listen(platform::Runtime::kExiting, [&](platform::Event&) { ++exits; });
    // Start-up may already have saved, so only the difference counts.
    const int writesBefore = store->writes;
    // A fixed wall clock makes the stamp exact. 1,700,000,000,000 is far below 2^53, so a double
    // holds it without rounding and plain equality works.
    h.runtime().wallClock().set(1'700'000'000'000);

    ASSERT_TRUE(tap(*menuButton("4")));
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(h.runtime().quitRequested());
    EXPECT_EQ(GameManager::instance().gameInfo()->timeShutDown, 1'700'000'000'000.0);
    // The game manager's exit saves; the menu does not save a second time.
    EXPECT_EQ(store->writes, writesBefore + 1);
    // Reads the stored text back: the stamp must be set before the save, or the record would hold
    // an older time.
    const auto saved = store->read(SaveData::recordName());
    ASSERT_TRUE(saved.has_value());
    auto record = SaveData::fromText(*saved);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->timeShutDown, 1'700'000'000'000.0);
}

TEST_F(MenuController, BothPromotionButtonsOpenTheStorePageSetting) {
    startInMenu();
    std::vector<std::string> opened;
    gui()->setStorePageOpener(platform::UrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    }));
    // Unset, each opens the window of the studio's games instead.
    for (const char* button : {"duskmoor", "toDuskmoor"}) {
        ASSERT_TRUE(tap(*menuButton(button)));
        EXPECT_TRUE(opened.empty());
        std::vector<std::shared_ptr<AdvertisementScreen>> games;
        for (const auto& child : main->children())
            if (auto window = std::dynamic_pointer_cast<AdvertisementScreen>(child)) games.push_back(window);
        ASSERT_EQ(games.size(), 1u) << button;
        // The window has to go before the next round, or the second button would find two of them.
        games.front()->destroy();
    }

    // Both buttons read this one setting, so the same address is expected twice.
    Settings::set(GuiController::kStorePageSetting, "https://store.example/duskmoor");
    ASSERT_TRUE(tap(*menuButton("duskmoor")));
    ASSERT_TRUE(tap(*menuButton("toDuskmoor")));
    Settings::set(GuiController::kStorePageSetting, "");
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://store.example/duskmoor", "https://store.example/duskmoor"}));
    EXPECT_TRUE(onMain(*menu()));
    EXPECT_TRUE(switchesAsked().empty());
}

}  // namespace

namespace {

TEST_F(MenuController, TheMoreButtonOpensTheShippedCatalogueAndCloseClosesIt) {
    startInMenu();
    // The payload is a plain name here instead of a button object; the controller has to
    // understand both forms.
    EventManager::instance().post(CustomEvents::BUTTON_CLICKED, std::string("more_btn"));
    std::shared_ptr<AdvertisementScreen> games;
    for (const auto& child : main->children())
        if (auto window = std::dynamic_pointer_cast<AdvertisementScreen>(child)) games = window;
    ASSERT_NE(games, nullptr);
    // The carousel is looked for only after two frames, which gives the window time to build it.
    h.advanceFrames(2);
    ASSERT_NE(games->carousel(), nullptr) << "the assets' copy, offline";
    std::size_t shown = 0;
    // Slots may be empty, so only those holding content are counted: a filled slot adds 1, an
    // empty one 0.
    for (const auto& layer : games->carousel()->layers())
        for (const auto& slot : layer->slots()) shown += slot->content().has_value();
    EXPECT_EQ(shown, 5u);
    // A tap in the carousel keeps the window; CLOSE closes it.
    ASSERT_TRUE(h.tapObject(*games->carousel()->layers().front()));
    // Waits three press times, so a tap that wrongly closed the window would have taken effect by
    // now.
    h.advance(Button::kPressMs * 3);
    EXPECT_TRUE(onMain(*games));
    auto close = games->_graphDic.find("");  // CLOSE has no name of its own
    ASSERT_NE(close, games->_graphDic.end());
    ASSERT_TRUE(tap(*close->second));
    EXPECT_FALSE(onMain(*games));
    // The ad service is shared and outlives the window, so a listener left behind would still be
    // called after the window was closed.
    EXPECT_EQ(AdMorvane::instance()->listenerCount(), 0u);
}

}  // namespace
