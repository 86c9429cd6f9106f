#pragma once
#include <SDL.h>

#include "platform/app/StageViewport.h"

namespace platform {

class KeyboardInput;

// SDL text entry for the runtime's keyboard: typed text and the editing keys go to the focused
// text input, and entry (with the system's soft keyboard) is on only while one has the focus.
class SdlTextEvents {
public:
    explicit SdlTextEvents(KeyboardInput& keyboard) : _keyboard(keyboard) {}
    ~SdlTextEvents();
    SdlTextEvents(const SdlTextEvents&) = delete;
    SdlTextEvents& operator=(const SdlTextEvents&) = delete;

    // Turns entry off and follows the keyboard's focus from now on.
    void start(const StageViewport& viewport);
    // True when the event was a text or key event.
    bool handle(const SDL_Event& event);

private:
    KeyboardInput& _keyboard;
};

}  // namespace platform
