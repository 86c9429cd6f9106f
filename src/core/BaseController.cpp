/*
 * Answers the bus events common to the controllers: button clicks, told apart by name, the end of
 * a scene and the end of a countdown. init() makes this controller the current one and subscribes;
 * destroy() unsubscribes, ends the scene and empties the root container. Going back to the menu is
 * only requested here, by posting CHANGE_CONTROLLER, which ControllerManager answers by destroying
 * this controller and building the next.
 */
#include "core/BaseController.h"

#include "core/Constants.h"
#include "core/EventManager.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/Main.h"
#include "core/SaveData.h"
#include "core/Sounds.h"
#include "core/TimeManager.h"
#include "display/BaseDisplayObject.h"
#include "display/ClickPayload.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/tween/TweenManager.h"

namespace {
// Held weakly, so this slot never prolongs a controller's life; once the controller is gone,
// _instance() returns null.
std::weak_ptr<BaseController>& current() {
    return platform::Runtime::current().slot<BaseController, std::weak_ptr<BaseController>>();
}

// Objects taken off the root container let go of their tweens too, so nothing keeps running
// for a screen nobody shows any more.
void releaseTweens(platform::DisplayObject& object) {
    platform::Runtime::current().tweens().killTweensOf(&object);
    if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(&object)) {
        for (const auto& child : container->children()) releaseTweens(*child);
    }
}

// A screen taken off the root container is torn down: its own teardown ends its timers and its
// bus subscriptions, which no one would end otherwise.
void tearDown(const std::shared_ptr<platform::DisplayObject>& object) {
    // The else keeps destroy() to one call for an object that has both types. An object with
    // neither only loses its tweens.
    if (auto* screen = dynamic_cast<BaseDisplayObject*>(object.get())) screen->destroy();
    else if (auto* destroyable = dynamic_cast<IDestroyable*>(object.get())) destroyable->destroy();
    releaseTweens(*object);
}

void destroyWindow(const std::shared_ptr<platform::DisplayObject>& window) {
    // A scene ends through its own destroy(); a plain display object has only its place on the
    // parent to give up.
    if (auto* scene = dynamic_cast<IScene*>(window.get())) scene->destroy();
    else window->removeFromParent();
}
}  // namespace

BaseController::BaseController() { _gameConf.currentSceneNum = Constants::CURRENT_SCENE_NUM; }

BaseController::~BaseController() = default;

void BaseController::init() {
    current() = self<BaseController>();
    auto& bus = EventManager::instance();
    bus.listen(CustomEvents::BUTTON_CLICKED, this, &BaseController::btnClick, 0);
    bus.listen(CustomEvents::SCENE_FINISHED, this, &BaseController::onSceneFinished, 1);
    bus.listen(CustomEvents::TIME_END, this, &BaseController::onTimeEnd, 1);
}

std::shared_ptr<BaseController> BaseController::_instance() { return current().lock(); }

void BaseController::destroyCurrentScene() {
    // Moved out first, so _currentScene is already null while the scene tears itself down and a
    // nested call finds nothing to destroy twice.
    auto scene = std::move(_currentScene);
    if (scene) scene->destroy();
}

void BaseController::btnClick(CustomEvents& e) {
    const std::string name = ClickPayload::nameOf(e);
    auto& bus = EventManager::instance();
    if (name == "onMenu") {
        auto clock = TimeManager::getInstance();
        if (!clock->isStop()) clock->stopTime();
        destroyCurrentScene();
        if (_popUpScreen && _popUpScreen->onStage()) destroyWindow(_popUpScreen);
        _popUpScreen.reset();
        bus.post(CustomEvents::CHANGE_CONTROLLER, std::string("GuiController"));
        // Uses the GameManager's record and no member, since the post above can lead to this
        // controller's own destroy(). Without a record nothing is saved.
        if (auto info = GameManager::instance().gameInfo()) SaveData::saveData(*info);
    } else if (name == "onPause") {
        bus.post(CustomEvents::GAME_PAUSING);
    } else if (name == "music_on" || name == "music_off") {
        const bool on = name == "music_on";
        // Music and effects share one switch: either button sets both flags to the same value.
        Constants::IS_SFX = Constants::IS_SOUND = on;
        if (on) {
            if (auto sound = Sounds::_sound()) sound->playSound("muzaMenu", Sounds::kMusicVolume, 0, 9999);
        } else {
            Sounds::stopSounds();
        }
    } else if (name == "btn_skip") {
        bus.post(CustomEvents::CHANGE_CONTROLLER, std::string("GuiController"));
    } else if (name == "more_btn") {
        openMoreGames();
    } else if (name == "onResume") {
        auto clock = TimeManager::getInstance();
        if (clock->isPause()) clock->resumeTime();
        // The version in this class is empty; a controller that has scenes overrides it to start
        // one.
        startHoScene();
    }
}

void BaseController::openMoreGames() {
    // A closed catalogue shows up either as an expired pointer or as a screen without a parent,
    // and both allow a new one.
    if (auto open = _moreGames.lock(); open && open->parent()) return;  // one catalogue at a time
    // The arguments are returnToMenu, timer and clickThis, in the registered order. With the first
    // one false, closing the window leaves the current controller in place.
    auto screen = platform::ClassRegistry::instance().createAs<platform::DisplayObject>("AdvertisementScreen",
                                                                                       {false, false, false});
    if (!screen) platform::log("BaseController: no window of other games to show");
    if (screen && Main::_instance()) Main::_instance()->addChild(screen);
    // Only a weak reference is kept, so without a root container to own it the screen is released
    // when this method returns.
    _moreGames = screen;
}

void BaseController::onTimeEnd(CustomEvents&) {
    // One time-up window per play, however many countdowns run out.
    if (_popUpScreen && _popUpScreen->onStage() && _popUpScreen->name == "TimeUpScreen") return;
    auto window = platform::ClassRegistry::instance().createAs<platform::DisplayObject>("TimeUpScreen");
    if (!window) {
        platform::log("BaseController: no time-up window to show");
        return;
    }
    // The guard at the top compares this name, so it is set here whatever the created object calls
    // itself.
    window->name = "TimeUpScreen";
    _popUpScreen = window;
    if (Main::_instance()) Main::_instance()->addChild(window);
}

void BaseController::onSceneFinished(CustomEvents&) {
    // The zoom is shared static state and would otherwise carry over from the finished scene into
    // the next.
    Constants::CURRENT_ZOOM_SCALE = 1;
    TimeManager::getInstance()->stopTime();
    destroyCurrentScene();
}

void BaseController::destroy() {
    if (_destroyed) return;
    _destroyed = true;
    // Unsubscribing comes before the teardown, so events posted by dying scenes and screens no
    // longer reach these handlers.
    auto& bus = EventManager::instance();
    bus.unlisten(CustomEvents::BUTTON_CLICKED, this, &BaseController::btnClick);
    bus.unlisten(CustomEvents::SCENE_FINISHED, this, &BaseController::onSceneFinished);
    bus.unlisten(CustomEvents::TIME_END, this, &BaseController::onTimeEnd);
    destroyCurrentScene();
    if (auto main = Main::_instance()) {
        // The count is read again on each pass, because tearing down one child may remove others
        // as well.
        while (main->numChildren() > 0) {
            auto child = main->removeChildAt(main->numChildren() - 1);  // from the last: no shifting
            // Ends the loop if nothing could be removed; otherwise it might never finish.
            if (!child) break;
            tearDown(child);
        }
    }
}
