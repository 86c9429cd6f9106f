/*
 * Owns the active controller and replaces it when CHANGE_CONTROLLER arrives with a registered
 * class name. init() builds the first controller from the name given to create(), then starts
 * listening; later switches go through onChangeController().
 */
#include "core/ControllerManager.h"

#include "core/BaseController.h"
#include "core/EventManager.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace {
std::shared_ptr<ControllerManager>& current() {
    return platform::Runtime::current().slot<ControllerManager, std::shared_ptr<ControllerManager>>();
}
}  // namespace

std::shared_ptr<ControllerManager> ControllerManager::instance() { return current(); }

std::shared_ptr<ControllerManager> ControllerManager::create(const std::string& first) {
    auto manager = platform::make<ControllerManager>(first);
    // The slot owns the manager, and a further create() replaces it there.
    current() = manager;
    return manager;
}

void ControllerManager::init() {
    // The menu controller first: with its splash, without the newsletter input; no CONTROLLER_CHANGED.
    if (_currentName == kMenu) {
        _currentController = platform::ClassRegistry::instance().createAs<BaseController>(kMenu, {false, true});
    } else {
        _currentController = platform::ClassRegistry::instance().createAs<BaseController>(_currentName);
    }
    if (!_currentController) platform::log("ControllerManager: no controller '", _currentName, "' is registered");
    // Subscribed even if the first build failed, so a later switch can still bring up a
    // controller.
    EventManager::instance().listen(CustomEvents::CHANGE_CONTROLLER, this, &ControllerManager::onChangeController);
}

void ControllerManager::onChangeController(CustomEvents& e) {
    const std::string* name = e.dataAs<std::string>();
    // Checked before anything is torn down: a missing or unknown name leaves the running
    // controller untouched.
    if (!name || !platform::ClassRegistry::instance().has(*name)) {
        platform::log("ControllerManager: no controller named '", name ? *name : std::string("?"), "'");
        return;
    }
    auto old = std::move(_currentController);
    // The old controller must go before the new one is built, because its destroy() empties the
    // root container and would take the new controller's screens along.
    if (old) old->destroy();
    _currentController = platform::ClassRegistry::instance().createAs<BaseController>(*name);
    // The name is empty when creation gave no controller; CONTROLLER_CHANGED is posted even then.
    _currentName = _currentController ? *name : std::string();
    EventManager::instance().post(CustomEvents::CONTROLLER_CHANGED);
}
