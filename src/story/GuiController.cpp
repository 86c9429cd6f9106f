#include "story/GuiController.h"

#include "core/Constants.h"
#include "core/EventManager.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/GlobalTime.h"
#include "core/Main.h"
#include "core/Settings.h"
#include "display/ClickPayload.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/tween/TweenManager.h"
#include "story/CreditsScene.h"
#include "story/Menu.h"
#include "story/Splash.h"

namespace {
// By name, with {showInputEmail, showSplash} when given and the defaults when not.
[[maybe_unused]] const bool kRegistered = [] {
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
    if (_showSplash)
        startSplash();
    else
        startMenu(_showInputEmail);
}

void GuiController::startMenu(bool showMail) {
    auto menu = platform::make<Menu>();
    _currentScene = menu;
    if (auto main = Main::_instance()) main->addChild(menu);
    _menuPictures.clear();  // the menu holds them now
    const auto& info = GameManager::instance().gameInfo();
    if (showMail && info && info->showEmailScreen) showNewsletterInput();
}

void GuiController::showNewsletterInput() {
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
    int64_t at = kReadAheadStepMs;
    for (const std::string& name : Menu::largePictures()) {
        tweens.delayedCall(at, [weak, name] {
            if (auto controller = weak.lock(); controller && controller->_splash) {
                if (auto picture = platform::Runtime::current().library().pixels(name)) {
                    platform::Runtime::current().stage().sendAhead(picture);
                    controller->_menuPictures.push_back(std::move(picture));
                }
            }
        }, self<GuiController>());
        at += kReadAheadStepMs;
    }
    _splashFade = platform::Runtime::current().tweens().to(
        _splash, kSplashFadeMs, {{"alpha", 0}},
        platform::TweenOptions().delay(kSplashHoldMs).owner(weak).onComplete([weak] {
            if (auto controller = weak.lock()) controller->hideSplash();
        }));
}

void GuiController::hideSplash() {
    _splashFade.reset();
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
}

void GuiController::onPlayClickStory() {
    // The story is always played in the normal difficulty.
    Constants::DIFFICULT_LEVEL = DifficultLevel::NORMAL;
    Constants::gameMode = GameMode::STORY;
    EventManager::instance().post(CustomEvents::CHANGE_CONTROLLER, std::string("StoryModeController"));
}

void GuiController::onQuitClick() {
    // The stamp tells the next launch how long the game was away. The game manager saves the
    // record on the exit it hears, so nothing is saved here.
    if (const auto& info = GameManager::instance().gameInfo())
        info->timeShutDown = GlobalTime::getCurrentTime();
    platform::Runtime::current().raiseExiting();
}

void GuiController::openStorePage() {
    const std::string url = Settings::get(kStorePageSetting);
    // No store page of its own set: the window of all the studio's games instead.
    if (url.empty() || !_storePageOpener.open(url)) openMoreGames();
}

void GuiController::destroy() {
    if (_ended) return;
    _ended = true;
    if (_splashFade) _splashFade->kill();
    _splashFade.reset();
    if (auto splash = std::move(_splash)) splash->destroy();
    _menuPictures.clear();
    _credits.reset();
    BaseController::destroy();
}
