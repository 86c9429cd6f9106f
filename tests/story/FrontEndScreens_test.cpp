/*
 * Walks the screens around the main menu, namely settings, mode choice, new game or continue,
 * information, collection and intro, and checks what is left on the stage and which controller is
 * asked for. Tests open a screen directly or by a posted click, then press its buttons with
 * simulated taps. A spy on the event bus records controller switches and animation ends, and
 * screens are counted by filtering the root container's children by type. Fake controllers
 * registered under the real names take over where a game mode would start.
 */
#include <gtest/gtest.h>

#include "ads/admorvane/AdvertisementScreen.h"
#include "core/Constants.h"
#include "core/EventManager.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/Settings.h"
#include "platform/audio/NullAudio.h"
#include "platform/display/MovieClip.h"
#include "story/BaseAnim.h"
#include "story/CollectionScreen.h"
#include "story/ContinueNewGameScreen.h"
#include "story/GameModeScreen.h"
#include "story/MenuFixture.h"
#include "story/PlusScreen.h"
#include "story/Settings.h"
#include "support/CoreDoubles.h"
#include "support/EventSpy.h"
#include "support/ScopedRegistration.h"

namespace {

using namespace testing_support;

class FrontEndScreens : public MenuFixture {
protected:
    // Records pile up until clear() is called, so tests that loop clear them at the end of a round
    // to compare against exactly one switch.
    EventSpy bus{EventManager::instance(),
                 {CustomEvents::CHANGE_CONTROLLER, CustomEvents::MOVIE_ANIMATION_STOP}};

    // Looks at direct children only and keeps their order. Callers check the size, so a screen
    // shown twice fails as surely as one not shown.
    template <class T>
    std::vector<std::shared_ptr<T>> onMainOf() const {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& child : main->children())
            if (auto found = std::dynamic_pointer_cast<T>(child)) out.push_back(found);
        return out;
    }
    std::vector<std::string> switchesAsked() const {
        std::vector<std::string> out;
        for (const auto& r : bus.records()) {
            // The cast throws unless the payload is exactly a std::string, which is why posts of
            // this event wrap their literal in std::string(...).
            if (r.type == CustomEvents::CHANGE_CONTROLLER) out.push_back(std::any_cast<std::string>(r.data));
        }
        return out;
    }
    // A click of a button that no shown layout carries, as the bus hears it.
    void clickNamed(const std::string& name) {
        auto button = platform::make<Button>();
        button->name = name;
        EventManager::instance().post(CustomEvents::BUTTON_CLICKED,
                                      std::shared_ptr<platform::DisplayObject>(button));
    }
    // Returns null both for an unknown key and for a part of another type. It uses find, so a
    // missing key is not added to the screen's map.
    template <class T>
    std::shared_ptr<T> part(BaseDisplayObject& screen, const std::string& key) const {
        auto found = screen._graphDic.find(key);
        return found == screen._graphDic.end() ? nullptr : std::dynamic_pointer_cast<T>(found->second);
    }
    // Calls the handler for the intro's end directly, which spares the test from playing the
    // intro. Null also covers the case of two mode screens at once.
    std::shared_ptr<GameModeScreen> openModeScreen() {
        CustomEvents end(CustomEvents::MOVIE_ANIMATION_STOP);
        gui()->introStop(end);
        auto shown = onMainOf<GameModeScreen>();
        return shown.size() == 1 ? shown.front() : nullptr;
    }
};

TEST_F(FrontEndScreens, SettingsSwitchTheGameMusicAndTheEffectsAndMenuLeavesOneMenu) {
    startInMenu();
    // The two switches start in opposite states, so frame 1 for on and frame 2 for off are both
    // seen, and a mix-up of the buttons would show.
    Constants::IS_SOUND = true;
    Constants::IS_SFX = false;
    auto settings = platform::make<story::Settings>();
    main->addChild(settings);
    ASSERT_NE(settings->musicBtn(), nullptr);
    ASSERT_NE(settings->soundBtn(), nullptr);
    EXPECT_EQ(settings->musicBtn()->currentFrame(), 1);
    EXPECT_EQ(settings->soundBtn()->currentFrame(), 2);

    auto& audio = static_cast<platform::NullAudio&>(h.runtime().audio());
    // plays() keeps sounds that have since stopped, so a match counts only while its channel is
    // still playing.
    auto playing = [&](const std::string& sound) {
        for (const auto& p : audio.plays())
            if (p.sound == sound && audio.isPlaying(p.channel)) return true;
        return false;
    };
    ASSERT_TRUE(playing("muzaMenu"));
    ASSERT_TRUE(h.tapObject(*settings->musicBtn()));
    EXPECT_FALSE(Constants::IS_SOUND);
    EXPECT_EQ(settings->musicBtn()->currentFrame(), 2);
    EXPECT_TRUE(playing("muzaMenu"));  // the menu's own music goes on
    ASSERT_TRUE(h.tapObject(*settings->musicBtn()));
    EXPECT_TRUE(Constants::IS_SOUND);
    // Turning the switch back on starts the game's music, a different sound from the menu's own.
    EXPECT_TRUE(playing("muza"));
    ASSERT_TRUE(h.tapObject(*settings->soundBtn()));
    EXPECT_TRUE(Constants::IS_SFX);
    EXPECT_EQ(settings->soundBtn()->currentFrame(), 1);

    // Held now because menu() returns the new menu after the tap, and the old one must be shown to
    // be destroyed.
    auto before = menu();
    auto menuButton = part<platform::DisplayObject>(*settings, "btn_common_menu");
    ASSERT_NE(menuButton, nullptr);
    ASSERT_TRUE(h.tapObject(*menuButton));
    EXPECT_TRUE(settings->destroyed());
    EXPECT_TRUE(before->destroyed());
    auto menus = onMainOf<Menu>();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus.front(), menu());
    EXPECT_EQ(main->numChildren(), 1);
}

TEST_F(FrontEndScreens, TheModeScreenStartsTheStoryInTheNormalDifficultyOrGoesBackToOneMenu) {
    // The registration lasts as long as this object, so it has to stay in scope for both rounds.
    auto story = ScopedRegistration::of<FakeStoryController>("StoryModeController");
    startInMenu();
    for (const char* button : {"StoryMode", "CasualMode"}) {
        auto screen = openModeScreen();
        ASSERT_NE(screen, nullptr);
        // Starts from another difficulty, so NORMAL afterwards can only come from the tap. That
        // holds for the button named "CasualMode" too.
        Constants::DIFFICULT_LEVEL = DifficultLevel::CASUAL;
        ASSERT_TRUE(tap(*part<Button>(*screen, button)));
        EXPECT_EQ(switchesAsked(), std::vector<std::string>{"StoryModeController"}) << button;
        EXPECT_EQ(Constants::DIFFICULT_LEVEL, DifficultLevel::NORMAL) << button;
        EXPECT_EQ(main->numChildren(), 0) << button;
        // The fake controller leaves the stage empty; the next round needs a menu controller to
        // open its screen. This post is recorded as well, hence the clear() after it.
        EventManager::instance().post(CustomEvents::CHANGE_CONTROLLER, std::string("GuiController"));
        bus.clear();
    }
}

TEST_F(FrontEndScreens, MenuFromTheModeScreenLeavesExactlyOneMenu) {
    startInMenu();
    auto screen = openModeScreen();
    ASSERT_NE(screen, nullptr);
    CustomEvents again(CustomEvents::MOVIE_ANIMATION_STOP);
    EventManager::instance().post(again);  // the controller heard the end once and let go
    EXPECT_EQ(onMainOf<GameModeScreen>().size(), 1u);

    ASSERT_TRUE(tap(*part<Button>(*screen, "onMenu")));
    EXPECT_EQ(switchesAsked(), std::vector<std::string>{"GuiController"});
    // Switching to the menu's controller already builds a menu. A second one made by the button
    // would bring this count to two.
    EXPECT_EQ(onMainOf<Menu>().size(), 1u);
    EXPECT_EQ(main->numChildren(), 1);
}

TEST_F(FrontEndScreens, NewGameResetsTheMatchThreeCountAndContinueKeepsIt) {
    auto match = ScopedRegistration::of<FakeController>("MatchModeController");
    startInMenu();
    // Both rounds start from a count of 7: "NewGame" brings it to 0, "Continue" leaves it at 7.
    for (const auto& [button, countAfter] : {std::pair{"NewGame", 0u}, {"Continue", 7u}}) {
        // Set in each round, because the "NewGame" round leaves it at 0.
        GameManager::instance().gameInfo()->matchThreeCount = 7;
        clickNamed("MatchThreeMode");
        // The mode is set by opening the choice, before either button is pressed.
        EXPECT_EQ(Constants::gameMode, GameMode::MATCH_THREE);
        auto shown = onMainOf<ContinueNewGameScreen>();
        ASSERT_EQ(shown.size(), 1u);
        ASSERT_TRUE(tap(*part<Button>(*shown.front(), button)));
        EXPECT_EQ(switchesAsked(), std::vector<std::string>{"MatchModeController"}) << button;
        EXPECT_EQ(GameManager::instance().gameInfo()->matchThreeCount, countAfter) << button;
        EXPECT_EQ(main->numChildren(), 0) << button;
        EventManager::instance().post(CustomEvents::CHANGE_CONTROLLER, std::string("GuiController"));
        bus.clear();
    }
}

TEST_F(FrontEndScreens, TheInfoScreenNeedsTwoTapsBeforeTheMenuShowsOverIt) {
    startInMenu();
    gui()->startPlanszePlus();
    auto plus = std::dynamic_pointer_cast<PlusScreen>(gui()->currentScene());
    ASSERT_NE(plus, nullptr);
    EXPECT_TRUE(onMainOf<Menu>().empty());  // the menu it replaced is gone
    auto upper = part<platform::DisplayObject>(*plus, "info_big_2");
    ASSERT_NE(upper, nullptr);

    // The first tap only hides the upper picture; the second brings the menu, at index 1 above the
    // information screen at index 0.
    h.tap(500, 300);
    EXPECT_FALSE(upper->visible());
    EXPECT_TRUE(onMainOf<Menu>().empty());
    h.tap(500, 300);
    ASSERT_EQ(onMainOf<Menu>().size(), 1u);
    EXPECT_EQ(main->getChildIndex(menu().get()), 1);
    EXPECT_TRUE(onMain(*plus));  // beneath, until the root container is emptied

    // Whatever asks for a menu again, one menu shows.
    gui()->startMenu(false);
    EXPECT_EQ(onMainOf<Menu>().size(), 1u);
    // Destroying the controller empties the root container, and that is what finally takes the
    // information screen away.
    ControllerManager::instance()->currentController()->destroy();
    EXPECT_TRUE(plus->destroyed());
}

TEST_F(FrontEndScreens, TitlesOpenTheirStorePagesAndCloseTheCollectionBackOnlyCloses) {
    startInMenu();
    std::vector<std::string> opened;
    // Takes the place of the real opener, so no browser starts; returning true reports the page as
    // opened.
    gui()->setStorePageOpener(platform::UrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    }));
    const std::vector<std::pair<std::string, std::string>> titles = {
        {"gloamhall1", "https://store.example/one"},
        {"gloamhall2", "https://store.example/two"},
        {"gloamhallVista", "https://store.example/xl"}};
    // Titles and settings are paired by position, so the order of the list above has to match that
    // of the setting names.
    for (int i = 0; i < 3; ++i) Settings::set(GuiController::kTitleStorePageSettings[i], titles[i].second);

    for (const auto& [button, url] : titles) {
        // The collection closes after each title, so it has to be opened again in every round.
        clickNamed("onCollection");
        auto shown = onMainOf<CollectionScreen>();
        ASSERT_EQ(shown.size(), 1u);
        ASSERT_TRUE(tap(*part<Button>(*shown.front(), button)));
        EXPECT_EQ(opened.back(), url);
        EXPECT_TRUE(shown.front()->destroyed()) << button;
    }
    clickNamed("onCollection");
    auto collection = onMainOf<CollectionScreen>().front();
    ASSERT_TRUE(tap(*part<Button>(*collection, "3")));  // the studio's games over it
    EXPECT_TRUE(onMain(*collection));
    auto games = onMainOf<AdvertisementScreen>();
    ASSERT_EQ(games.size(), 1u);
    games.front()->destroy();
    // The back button is registered under an empty name. It closes the screen without opening a
    // page, so the list of opened pages stays at three.
    ASSERT_TRUE(tap(*part<Button>(*collection, "")));
    EXPECT_TRUE(collection->destroyed());
    EXPECT_EQ(opened.size(), 3u);
    // Settings are static, so the store pages are cleared again for the tests that follow.
    for (int i = 0; i < 3; ++i) Settings::set(GuiController::kTitleStorePageSettings[i], "");
}

TEST_F(FrontEndScreens, TheIntroWaitsForGoTwiceAndPostsItsEndOnce) {
    startInMenu();
    auto intro = platform::make<BaseAnim>();
    main->addChild(intro);
    auto clip = intro->clip();
    ASSERT_NE(clip, nullptr);
    // The clip must reach the last frame the intro counts on, or the stops checked below could not
    // be reached.
    ASSERT_GE(clip->totalFrames(), BaseAnim::kEnd);
    auto go = part<Button>(*intro, "onAnimBtn");
    ASSERT_NE(go, nullptr);

    ASSERT_TRUE(tap(*go));  // before frame 61: nothing
    h.advance(BaseAnim::kToFirstStopMs);
    EXPECT_EQ(clip->currentFrame(), BaseAnim::kFirstStop);
    h.advance(1000);
    EXPECT_EQ(clip->currentFrame(), BaseAnim::kFirstStop);  // it waits

    ASSERT_TRUE(tap(*go));
    ASSERT_TRUE(tap(*go));  // while it runs: nothing
    // The second tap above must not restart or skip the stretch: after the normal running time the
    // clip stands exactly on the second stop.
    h.advance(BaseAnim::kToSecondStopMs);
    EXPECT_EQ(clip->currentFrame(), BaseAnim::kSecondStop);
    // Reaching a stop is not the end; the event belongs to the last frame alone.
    EXPECT_EQ(bus.count(CustomEvents::MOVIE_ANIMATION_STOP), 0u);

    ASSERT_TRUE(tap(*go));
    h.advance(BaseAnim::kToEndMs);
    EXPECT_EQ(clip->currentFrame(), BaseAnim::kEnd);
    // A tap after the end, and another second of running time, must not post the event again.
    ASSERT_TRUE(tap(*go));
    h.advance(1000);
    EXPECT_EQ(bus.count(CustomEvents::MOVIE_ANIMATION_STOP), 1u);
    EXPECT_TRUE(onMain(*intro));  // its builder takes it away
    intro->destroy();
    // The local pointer keeps the destroyed intro in memory, so its address still identifies it
    // when the bus is asked for leftover listeners.
    EXPECT_EQ(EventManager::instance().listenerCount(intro.get()), 0u);
}

}  // namespace
