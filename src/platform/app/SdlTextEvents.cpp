/*
 * Connects SDL's text entry with the runtime's keyboard in both directions. A hook on the keyboard
 * switches entry on and off and tells SDL where the field is, while handle() passes committed text
 * and a few editing keys the other way. start() must run before the hook has any effect, and the
 * destructor takes it back.
 */
#include "platform/app/SdlTextEvents.h"

#include "platform/display/Stage.h"
#include "platform/input/KeyboardInput.h"

namespace platform {

SdlTextEvents::~SdlTextEvents() {
    // An empty hook replaces the one from start(), so the keyboard keeps no pointer to the
    // viewport beyond this object's life.
    _keyboard.setEntryHook({});
}

void SdlTextEvents::start(const StageViewport& viewport) {
    // SDL starts with entry on; a touch device would show its keyboard at once.
    SDL_StopTextInput();
    // The hook keeps this pointer, not a copy: the viewport must outlive it, and a window resized
    // later is measured at its new size.
    const StageViewport* shown = &viewport;
    _keyboard.setEntryHook([shown](bool on, Rectangle area) {
        if (!on) {
            SDL_StopTextInput();
            return;
        }
        // The field in window pixels, so that the soft keyboard leaves it in view.
        const double sx = shown->windowWidth() / double(Stage::kWidth);
        // Each axis has its own scale because the stage is stretched: in a window twice as wide as
        // the stage but equally high, only x and width double.
        const double sy = shown->windowHeight() / double(Stage::kHeight);
        SDL_Rect rect{static_cast<int>(area.x * sx), static_cast<int>(area.y * sy),
                      static_cast<int>(area.width * sx), static_cast<int>(area.height * sy)};
        // Set before entry starts, so the field's place is known when the soft keyboard opens.
        SDL_SetTextInputRect(&rect);
        SDL_StartTextInput();
    });
}

bool SdlTextEvents::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_TEXTINPUT:
            _keyboard.typeText(event.text.text);
            return true;
        case SDL_TEXTEDITING:
            return true;  // compositions show once committed
        case SDL_KEYDOWN:
            switch (event.key.keysym.sym) {
                case SDLK_BACKSPACE:
                    _keyboard.pressKey(KeyboardInput::Key::Backspace);
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    _keyboard.pressKey(KeyboardInput::Key::Enter);
                    break;
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:
                    _keyboard.pressKey(KeyboardInput::Key::Escape);
                    break;
                default:
                    break;
            }
            // Keys without a use here count as handled too.
            return true;
        default:
            return false;
    }
}

}  // namespace platform
