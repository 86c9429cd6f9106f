#pragma once
#include <SDL.h>

#include <optional>

#include "platform/app/StageViewport.h"

namespace platform {

class PointerInput;

// SDL mouse and touch events into the runtime's one pointer. Touch drives it with the first
// finger down; the mouse events SDL makes up from touches are dropped, or every tap would
// arrive twice.
class SdlPointerEvents {
public:
    explicit SdlPointerEvents(PointerInput& input) : _input(input) {}

    // True when the event was a pointer event (used or dropped).
    bool handle(const SDL_Event& event, const StageViewport& viewport);

private:
    PointerInput& _input;
    std::optional<SDL_FingerID> _finger;
};

}  // namespace platform
