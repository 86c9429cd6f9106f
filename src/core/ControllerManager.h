#pragma once
#include <memory>
#include <string>
#include <utility>

#include "core/CustomEvents.h"
#include "platform/events/EventSource.h"

class BaseController;

// Holds the active controller and switches it by class name on CHANGE_CONTROLLER: the old one is
// torn down, the new one built by name, then CONTROLLER_CHANGED is posted.
class ControllerManager : public platform::Object, public platform::EventSource {
public:
    // Built at the end of start-up; nullptr before.
    static std::shared_ptr<ControllerManager> instance();
    // With the menu controller first, or (the launcher's plays) another one by its class name.
    static std::shared_ptr<ControllerManager> create(const std::string& first = kMenu);
    static inline const std::string kMenu = "GuiController";

    explicit ControllerManager(std::string first = kMenu) : _currentName(std::move(first)) {}

    void init() override;

    const std::shared_ptr<BaseController>& currentController() const { return _currentController; }
    // The class name the active controller was built by.
    const std::string& currentControllerName() const { return _currentName; }

private:
    void onChangeController(CustomEvents& e);

    std::shared_ptr<BaseController> _currentController;
    std::string _currentName;
};
