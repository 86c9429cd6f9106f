#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/Constants.h"

namespace platform {
class DisplayObject;
}

// What screens attach to a button for the click's handlers.
struct ButtonData {
    std::optional<DoorRow> params;  // the door row, on the door window's buttons
    std::string gameType;           // a mission-map picture's mode and number, such as "ho_3"
    // A window the registry closes together with the click (not kept alive by the button).
    std::weak_ptr<platform::DisplayObject> popUpParent;
};
