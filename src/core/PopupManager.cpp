/*
 * Keeps a weak list of open windows and reacts to button clicks. btnClick first ends a pause when
 * the click asks for it, then collects the windows to close and passes them to removeWindow, which
 * calls their destroy(). The list itself shrinks only through refreshWindowsVector.
 */
#include "core/PopupManager.h"

#include "core/EventManager.h"
#include "core/IPauseScreen.h"
#include "core/Main.h"
#include "core/TimeManager.h"
#include "display/Button.h"
#include "display/ClickPayload.h"
#include "display/IMessageTextScreen.h"
#include "display/IScene.h"
#include "platform/core/Runtime.h"
#include "platform/display/DisplayObjectContainer.h"

std::shared_ptr<PopupManager> PopupManager::instance() {
    return platform::Runtime::current().service<PopupManager>([] { return platform::make<PopupManager>(); });
}

void PopupManager::init() {
    EventManager::instance().listen(CustomEvents::BUTTON_CLICKED, this, &PopupManager::btnClick);
}

void PopupManager::addWindow(const std::shared_ptr<platform::DisplayObject>& window) {
    if (!window) return;
    // The window is listed even when there is no root container to show it.
    _windowVec.push_back(window);
    if (auto main = Main::_instance()) main->addChild(window);
}

void PopupManager::removeWindow(const std::shared_ptr<platform::DisplayObject>& window) {
    // A window with neither interface, or a null one, is left untouched. The marked interface is
    // tried first, so a window with both is destroyed once.
    if (auto* marked = dynamic_cast<IMessageTextScreen*>(window.get())) marked->destroy();
    else if (auto* scene = dynamic_cast<IScene*>(window.get())) scene->destroy();
}

void PopupManager::refreshWindowsVector(const platform::DisplayObject* window) {
    // Entries whose window has already gone are swept out along with the one named.
    std::erase_if(_windowVec, [window](const auto& weak) {
        auto w = weak.lock();
        return !w || w.get() == window;
    });
}

std::vector<std::shared_ptr<platform::DisplayObject>> PopupManager::windows() const {
    std::vector<std::shared_ptr<platform::DisplayObject>> open;
    for (const auto& weak : _windowVec) {
        if (auto w = weak.lock()) open.push_back(std::move(w));
    }
    return open;
}

void PopupManager::btnClick(CustomEvents& e) {
    const std::string name = ClickPayload::nameOf(e);
    auto object = ClickPayload::objectOf(e);
    platform::DisplayObjectContainer* parent = object ? object->parent() : nullptr;

    if (name == "windowOnResume") {
        auto clock = TimeManager::getInstance();
        clock->releaseHold(TimeManager::Hold::PauseWindow);
        if (clock->isPause()) clock->resumeTime();
        EventManager::instance().post(CustomEvents::GAME_RESUMED);
    } else if ((name == "onMenu" || name == "onLevelMenu") && dynamic_cast<IPauseScreen*>(parent)) {
        TimeManager::getInstance()->releaseHold(TimeManager::Hold::PauseWindow);
        EventManager::instance().post(CustomEvents::GAME_RESUMED);
    }

    auto* button = dynamic_cast<Button*>(object.get());
    // Only a Button with windowToDestroy set goes on to close anything; the pause handling above
    // has already run for other clicks.
    if (!button || !button->windowToDestroy()) return;
    // The holding window, then the one the button names; a window named by both closes once.
    std::vector<std::shared_ptr<platform::DisplayObject>> toClose;
    if (parent && dynamic_cast<IMessageTextScreen*>(parent)) {
        toClose.push_back(std::static_pointer_cast<platform::DisplayObject>(parent->shared_from_this()));
    }
    if (parent) {
        if (auto named = button->buttonData().popUpParent.lock()) {
            if (toClose.empty() || toClose.front() != named) toClose.push_back(named);
        }
    }
    // toClose holds strong references, so tearing down the first window cannot free the second
    // before its turn.
    for (const auto& window : toClose) removeWindow(window);
}
