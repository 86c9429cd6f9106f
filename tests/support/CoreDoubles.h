#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/BaseController.h"
#include "core/EventManager.h"
#include "core/IMapScene.h"
#include "core/IPauseScreen.h"
#include "core/PopupManager.h"
#include "core/ServiceHooks.h"
#include "display/ClickPayload.h"
#include "display/IMessageTextScreen.h"
#include "display/IScene.h"
#include "platform/display/Sprite.h"
#include "support/ScopedRegistration.h"

namespace testing_support {

// Who heard what, in order, across the doubles of one test.
inline std::vector<std::string>& heard() {
    static std::vector<std::string> log;
    return log;
}

// A window the registry may close: counts its teardowns.
class FakeWindow : public platform::Sprite, public IMessageTextScreen, public IScene {
public:
    void destroy() override {
        ++destroyed;
        PopupManager::instance()->refreshWindowsVector(this);
        removeFromParent();
    }
    void checkStarsInButton(unsigned) override {}
    int destroyed = 0;
};

class FakePauseScreen : public FakeWindow, public IPauseScreen {};

// A screen a controller shows.
class FakeScene : public platform::Sprite, public IScene {
public:
    void destroy() override {
        ++destroyed;
        removeFromParent();
    }
    void checkStarsInButton(unsigned) override {}
    int destroyed = 0;
};

class FakeMap : public FakeScene, public IMapScene {};

// A controller that notes the clicks it hears; `scene` lets a test pick what it shows.
class FakeController : public BaseController {
public:
    void showScene(std::shared_ptr<IScene> scene) { _currentScene = std::move(scene); }
    void setPopUp(std::shared_ptr<platform::DisplayObject> w) { _popUpScreen = std::move(w); }
    std::vector<std::string> clicks;

protected:
    void btnClick(CustomEvents& e) override {
        BaseController::btnClick(e);
        clicks.push_back(ClickPayload::nameOf(e));
        heard().push_back("controller:" + ClickPayload::nameOf(e));
    }
};

class FakeStoryController : public FakeController {};

// The reward manager's place in the click order.
class FakeAdvertisingManager : public platform::Object {
public:
    void init() override {
        EventManager::instance().listen(CustomEvents::BUTTON_CLICKED, this, &FakeAdvertisingManager::onClick);
    }
    void onClick(CustomEvents& e) { heard().push_back("ads:" + ClickPayload::nameOf(e)); }
};

// Puts a hook in place for one test.
class ScopedHook {
public:
    ScopedHook(std::string name, ServiceHooks::Hook hook) : _name(std::move(name)), _previous(ServiceHooks::get(_name)) {
        ServiceHooks::set(_name, std::move(hook));
    }
    ~ScopedHook() {
        if (_previous) ServiceHooks::set(_name, _previous);
        else ServiceHooks::clear(_name);
    }
    ScopedHook(const ScopedHook&) = delete;
    ScopedHook& operator=(const ScopedHook&) = delete;

private:
    std::string _name;
    ServiceHooks::Hook _previous;
};

}  // namespace testing_support
