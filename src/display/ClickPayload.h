#pragma once
#include <memory>
#include <string>

#include "platform/events/Event.h"

namespace platform {
class DisplayObject;
}

// A click reported by name only, where no button object stands behind it.
struct ClickRecord {
    std::string name;
};

// Reading the payload of BUTTON_CLICKED, which is the clicked object (a button, the music switch,
// the hint button, a plain clickable symbol), a ClickRecord, or a name as text.
namespace ClickPayload {
std::string nameOf(const platform::Event& event);
std::shared_ptr<platform::DisplayObject> objectOf(const platform::Event& event);
}  // namespace ClickPayload
