/*
 * Translates SDL mouse and finger events into presses, moves and releases at stage points. Mouse
 * positions come in window coordinates and finger positions as fractions of the window, so each
 * takes its own way through the viewport. The finger that went down first is remembered until it
 * lifts, and the others are swallowed meanwhile.
 */
#include "platform/app/SdlPointerEvents.h"

#include "platform/input/PointerInput.h"

namespace platform {

bool SdlPointerEvents::handle(const SDL_Event& e, const StageViewport& viewport) {
    constexpr auto kTouch = PointerInput::Kind::Touch;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Other buttons are dropped too, yet still reported as handled.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            const Point p = viewport.toStage(e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONDOWN)
                _input.press(p);
            else
                _input.release(p);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            _input.move(viewport.toStage(e.motion.x, e.motion.y));
            return true;
        case SDL_FINGERDOWN:
            if (_finger) return true;  // one pointer: later fingers are ignored
            _finger = e.tfinger.fingerId;
            _input.press(viewport.fromFractions(e.tfinger.x, e.tfinger.y), kTouch);
            return true;
        case SDL_FINGERMOTION:
            // With no finger held the optional is empty and equals no id, so stray motion is
            // ignored.
            if (_finger == e.tfinger.fingerId)
                _input.move(viewport.fromFractions(e.tfinger.x, e.tfinger.y), kTouch);
            return true;
        case SDL_FINGERUP:
            if (_finger != e.tfinger.fingerId) return true;
            // Only a new finger down can take the pointer next; one already resting on the screen
            // does not inherit it.
            _finger.reset();
            _input.release(viewport.fromFractions(e.tfinger.x, e.tfinger.y), kTouch);
            return true;
        default:
            return false;
    }
}

}  // namespace platform
