#pragma once
#include "platform/display/DisplayObject.h"

namespace platform {

// A display object that can be the target of pointer events.
class InteractiveObject : public DisplayObject {
public:
    // Pointer input of the object itself. Off: taps pass to what lies beneath.
    bool mouseEnabled = true;
    // Off: the second of two quick clicks stays a click.
    bool doubleClickEnabled = false;
};

}  // namespace platform
