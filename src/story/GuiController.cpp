/*
 * Runs the menu phase of the game: an optional splash, then a Menu on the root container, then
 * button clicks that open further screens or ask for another controller. Clicks reach btnClick as
 * names and are matched there to actions. Screens are handed to Main's container, while the
 * controller keeps pointers to several of them so that a second click does not open a second copy.
 * The timed splash work holds the controller weakly and does nothing once it is gone.
 */
#include "story/GuiController.h"

#include "core/Constants.h"
#include "core/EventManager.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/GameMode.h"
#include "core/GlobalTime.h"
#include "core/Main.h"
#include "core/SaveData.h"
#include "core/Settings.h"
#include "display/ClickPayload.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/tween/TweenManager.h"
#include "story/CollectionScreen.h"
#include "story/ContinueNewGameScreen.h"
#include "story/CreditsScene.h"
#include "story/GameModeScreen.h"
#include "story/Menu.h"
#include "story/PlusScreen.h"
#include "story/ScreenReadAhead.h"
#include "story/Splash.h"

namespace {
// By name, with {showInputEmail, showSplash} when given and the defaults when not.
[[maybe_unused]] const bool kRegistered = [] {
    // With {false, true} the splash comes first and the menu follows without the newsletter
    // screen. With no arguments the menu comes at once and may bring the newsletter screen with
    // it.
    platform::ClassRegistry::instance().add(
        GuiController::kName, [](const platform::ClassRegistry::Args& args) {
            using platform::ClassRegistry;
            return std::static_pointer_cast<platform::Object>(platform::make<GuiController>(
                ClassRegistry::arg(args, 0, true), ClassRegistry::arg(args, 1, false)));
        });
    return true;
}();
}  // namespace

GuiController::GuiController(bool showInputEmail, bool showSplash)
    : _showInputEmail(showInputEmail), _showSplash(showSplash) {}

void GuiController::init() {
    BaseController::init();
    // With a splash, the menu waits for hideSplash, which passes on the same _showInputEmail.
    if (_showSplash)
        startSplash();
    else
        startMenu(_showInputEmail);
}

void GuiController::startMenu(bool showMail) {
    // One menu at a time: a menu asked for over a menu (from the settings) replaces it. Other
    // screens under it (the information screen) stay beneath, owned by the root container.
    destroyMenus();
    auto menu = platform::make<Menu>();
    _currentScene = menu;
    if (auto main = Main::_instance()) main->addChild(menu);
    _menuPictures.clear();  // the menu holds them now
    ScreenReadAhead::read(ScreenReadAhead::bigMapPictures());
    const auto& info = GameManager::instance().gameInfo();
    // Needs the caller's consent, a loaded record and the record's own flag. It comes after the
    // menu is added, so the sign-up lies above it.
    if (showMail && info && info->showEmailScreen) showNewsletterInput();
}

void GuiController::destroyMenus() {
    // The current scene goes through destroyCurrentScene only when it is a Menu; an information
    // screen held there is left alone.
    if (std::dynamic_pointer_cast<Menu>(_currentScene)) destroyCurrentScene();
    auto main = Main::_instance();
    if (!main) return;
    // A copy of the list, so a menu that leaves the container while being destroyed does not upset
    // the loop.
    const auto children = main->children();
    for (const auto& child : children) {
        if (auto menu = std::dynamic_pointer_cast<Menu>(child)) menu->destroy();
    }
}

void GuiController::showNewsletterInput() {
    // Built by its registered name, so this code does not depend on the EmailInput class. A null
    // result is logged and the menu stays usable.
    auto screen = platform::ClassRegistry::instance().createAs<platform::DisplayObject>("EmailInput");
    if (!screen) {
        platform::log("GuiController: no newsletter screen to show");
        return;
    }
    if (auto main = Main::_instance()) main->addChild(screen);
}

void GuiController::startSplash() {
    _splash = platform::make<Splash>();
    if (auto main = Main::_instance()) main->addChild(_splash);
    std::weak_ptr<GuiController> weak = self<GuiController>();
    auto& tweens = platform::Runtime::current().tweens();
    // The first picture is read at 250 ms, the second at 500 ms and so on, so sixteen fit into the
    // 4000 ms hold. Spreading them out avoids one long stall.
    int64_t at = kReadAheadStepMs;
    for (const std::string& name : Menu::largePictures()) {
        tweens.delayedCall(at, [weak, name] {
            // The splash is tested as well as the controller: once hideSplash or destroy has taken
            // it, reads still waiting do nothing.
            if (auto controller = weak.lock(); controller && controller->_splash) {
                if (auto picture = platform::Runtime::current().library().pixels(name)) {
                    platform::Runtime::current().stage().sendAhead(picture);
                    // Holding the picture keeps it in memory until the menu has been built and
                    // takes its own hold.
                    controller->_menuPictures.push_back(std::move(picture));
                }
            }
        }, self<GuiController>());
        at += kReadAheadStepMs;
    }
    // The fade starts after the 4000 ms hold and lasts 2000 ms, so hideSplash runs about 6000 ms
    // after the splash appears.
    _splashFade = platform::Runtime::current().tweens().to(
        _splash, kSplashFadeMs, {{"alpha", 0}},
        platform::TweenOptions().delay(kSplashHoldMs).owner(weak).onComplete([weak] {
            if (auto controller = weak.lock()) controller->hideSplash();
        }));
}

void GuiController::hideSplash() {
    _splashFade.reset();
    // Moved out first, so _splash is already empty while the splash is torn down and the menu is
    // built.
    auto splash = std::move(_splash);
    if (splash) splash->destroy();
    startMenu(_showInputEmail);
}

void GuiController::startCredits() {
    if (_credits && _credits->parent() && !_credits->destroyed()) return;  // already open
    // Over the menu; not a listed window, so closing every listed window leaves it open.
    _credits = platform::make<CreditsScene>();
    if (auto main = Main::_instance()) main->addChild(_credits);
}

void GuiController::btnClick(CustomEvents& e) {
    BaseController::btnClick(e);
    // Must come straight after the base call: destroy sets _ended, and without this test one click
    // could be acted on twice, the second time by a controller already torn down.
    if (_ended) return;  // the base's case switched controllers
    const std::string name = ClickPayload::nameOf(e);
    if (name == "0")
        onPlayClickStory();
    else if (name == "2")
        startCredits();
    else if (name == "4")
        onQuitClick();
    else if (name == "duskmoor" || name == "toDuskmoor")
        openStorePage();
    else if (name == "StoryMode")
        onPlayClickStory();  // the normal difficulty
    else if (name == "CasualMode")
        onPlayClickStory();  // the story is always played in the normal difficulty
    else if (name == "btn_common_menu")
        startMenu();
    else if (name == "MatchThreeMode")
        onPlayClickMatchThree();
    else if (name == "NewGame")
        playGame(true);
    else if (name == "Continue")
        playGame(false);
    else if (name == "onCollection")
        showCollectionScreen();
    else if (name == "gloamhall1")
        openTitleStorePage(0);
    else if (name == "gloamhall2")
        openTitleStorePage(1);
    else if (name == "gloamhallVista")
        openTitleStorePage(2);
    else if (name == "3")
        openMoreGames();
}

void GuiController::introStop(CustomEvents&) {
    // Stops listening before anything else, so one intro leads to one mode screen.
    EventManager::instance().unlisten(CustomEvents::MOVIE_ANIMATION_STOP, this, &GuiController::introStop);
    // A weak pointer alone is not enough: a screen that was closed may still be alive elsewhere,
    // so it counts as open only while it has a parent.
    if (auto open = _gameModeScreen.lock(); open && open->parent()) return;
    auto screen = platform::make<GameModeScreen>();
    _gameModeScreen = screen;
    if (auto main = Main::_instance()) main->addChild(screen);
}

void GuiController::startPlanszePlus() {
    destroyCurrentScene();
    auto screen = platform::make<PlusScreen>();
    _currentScene = screen;
    if (auto main = Main::_instance()) main->addChild(screen);
}

void GuiController::onPlayClickMatchThree() {
    // Set here because playGame, which the window's NewGame and Continue buttons lead to, posts
    // the switch without choosing a mode.
    Constants::gameMode = GameMode::MATCH_THREE;
    if (!SaveData::exist()) return;
    if (auto open = _continueNewGameScreen.lock(); open && open->parent()) return;
    auto screen = platform::make<ContinueNewGameScreen>();
    _continueNewGameScreen = screen;
    if (auto main = Main::_instance()) main->addChild(screen);
}

void GuiController::playGame(bool resetGame) {
    // NewGame passes true and clears the match progress before the switch is posted; Continue
    // passes false and leaves the record as it is.
    if (resetGame) {
        if (const auto& info = GameManager::instance().gameInfo()) info->resetMatchMode();
    }
    EventManager::instance().post(CustomEvents::CHANGE_CONTROLLER, std::string("MatchModeController"));
}

void GuiController::showCollectionScreen() {
    if (_popUpScreen && _popUpScreen->parent()) return;  // already open
    _popUpScreen = platform::make<CollectionScreen>();
    if (auto main = Main::_instance()) main->addChild(_popUpScreen);
}

void GuiController::openTitleStorePage(int title) {
    // The title indexes a three-element array, so it must be 0, 1 or 2. Unlike openStorePage, a
    // missing or failed page is just logged, with no other window in its place.
    const std::string url = Settings::get(kTitleStorePageSettings[title]);
    if (url.empty() || !_storePageOpener.open(url)) platform::log("GuiController: no store page for that title");
}

void GuiController::onPlayClickStory() {
    // The story is always played in the normal difficulty.
    Constants::DIFFICULT_LEVEL = DifficultLevel::NORMAL;
    // The mode is set before the post, so it is in place even if the switch happens at once.
    Constants::gameMode = GameMode::STORY;
    EventManager::instance().post(CustomEvents::CHANGE_CONTROLLER, std::string("StoryModeController"));
}

void GuiController::onQuitClick() {
    // The stamp tells the next launch how long the game was away. The game manager saves the
    // record on the exit it hears, so nothing is saved here.
    if (const auto& info = GameManager::instance().gameInfo())
        info->timeShutDown = GlobalTime::getCurrentTime();
    // Comes after the stamp, because the save made on exit has to include it.
    platform::Runtime::current().raiseExiting();
}

void GuiController::openStorePage() {
    const std::string url = Settings::get(kStorePageSetting);
    // No store page of its own set: the window of all the studio's games instead.
    if (url.empty() || !_storePageOpener.open(url)) openMoreGames();
}

void GuiController::destroy() {
    if (_ended) return;
    // Set before the teardown, so a repeated destroy returns at once and a btnClick still in
    // progress sees it.
    _ended = true;
    // Killed before the splash is destroyed, so the fade cannot finish later and start a menu for
    // an ended controller.
    if (_splashFade) _splashFade->kill();
    _splashFade.reset();
    if (auto splash = std::move(_splash)) splash->destroy();
    _menuPictures.clear();
    // Gives up this controller's hold on the credits window without destroying it here.
    _credits.reset();
    BaseController::destroy();
}
