/*
 * Keeps a weak reference to the input that has the focus, passes typed text and keys to it, and
 * tells the entry hook when entry starts, moves or ends.
 */
#include "platform/input/KeyboardInput.h"

#include "platform/display/TextInput.h"

namespace platform {

void KeyboardInput::focus(const std::shared_ptr<TextInput>& input) {
    auto previous = _focused.lock();
    if (previous == input) return;
    // Set before focusLost runs, so a handler there that blurs the old input finds it no longer
    // focused and leaves the new focus alone.
    _focused = input;
    if (previous) previous->focusLost();
    if (!input) {
        if (_hook) _hook(false, {});
        return;
    }
    if (_hook) _hook(true, input->stageArea());
    input->focusGained();
}

void KeyboardInput::blur(const TextInput* input) {
    auto current = _focused.lock();
    if (!current || (input && current.get() != input)) return;
    // `current` keeps the input alive until focusLost has returned.
    _focused.reset();
    if (_hook) _hook(false, {});
    current->focusLost();
}

void KeyboardInput::typeText(std::string_view utf8) {
    if (auto input = _focused.lock()) input->insert(utf8);
}

void KeyboardInput::pressKey(Key key) {
    auto input = _focused.lock();
    if (!input) return;
    if (key == Key::Backspace)
        input->deleteBack();
    else
        blur();  // Enter and Escape end the entry, as a soft keyboard's done key does
}

}  // namespace platform
