/*
 * Builds the root container and drives start-up in two halves. Being added to the stage runs the
 * service hook and begins the text load; that load's callback enters onApiReady, which sets the
 * difficulty, initialises the game manager and then either creates the controller manager or
 * starts the launcher's scene. The current Runtime holds the instance only weakly, so _instance()
 * returns nullptr once its owner lets go.
 */
#include "core/Main.h"

#include "core/ControllerManager.h"
#include "core/Constants.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/Language_data.h"
#include "core/SaveData.h"
#include "core/ServiceHooks.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace {
std::weak_ptr<Main>& current() { return platform::Runtime::current().slot<Main, std::weak_ptr<Main>>(); }
}  // namespace

std::shared_ptr<Main> Main::_instance() { return current().lock(); }

std::shared_ptr<Main> Main::create(SceneLaunch firstScene) { return platform::make<Main>(std::move(firstScene)); }

Main::Main(SceneLaunch firstScene) : _firstScene(std::move(firstScene)) { name = "Main"; }

void Main::init() {
    current() = self<Main>();
    SaveData::gameName = "Gloamhall3";
    // The stage always fills the window exactly, top-left (the back end's stretch).
    platform::log("Main: stage height ", platform::Stage::kHeight);
    listen(DisplayObject::kAddedToStage, this, &Main::onAddedToStage);
}

void Main::onAddedToStage(platform::Event&) {
    // Only the first placement starts the game; the flag holds even if the event arrives again.
    if (_started) return;
    _started = true;
    unlisten(DisplayObject::kAddedToStage, this, &Main::onAddedToStage);
    ServiceHooks::run("AdMorvane.start");
    // The texts first: the rest of start-up waits for them.
    std::weak_ptr<Main> weak = self<Main>();
    // The callback captures a weak pointer, so texts that arrive after the container has gone are
    // ignored.
    _languageData = platform::make<Language_data>([weak] {
        if (auto main = weak.lock()) main->onApiReady();
    });
}

void Main::onApiReady() {
    Constants::DIFFICULT_LEVEL = DifficultLevel::NORMAL;
    GameManager::instance().init();
    if (_firstScene.name.empty()) {
        _controllerManager = ControllerManager::create();
        if (!_firstScene.controller.empty())
            EventManager::instance().post(CustomEvents::CHANGE_CONTROLLER, _firstScene.controller);
        return;
    }
    auto scene = _firstScene.start(*this);
    if (scene && _firstScene.started) _firstScene.started(scene);
    // A display object is remembered weakly, while anything else is owned here, which keeps it
    // alive.
    if (auto shown = std::dynamic_pointer_cast<platform::DisplayObject>(scene))
        _launched = shown;
    else
        _scene = std::move(scene);  // a controller
}
