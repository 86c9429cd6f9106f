#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "platform/display/Geometry.h"

namespace platform {

class TextInput;

// The keyboard's one receiver: the text input that holds the focus, if any. The back end feeds
// it typed text and the editing keys (tests do the same); it tells the back end when text entry
// starts and ends and where the field is, so that a soft keyboard can come up and leave the
// field in view.
class KeyboardInput {
public:
    enum class Key { Backspace, Enter, Escape };
    // Whether text entry is on, and the focused field's area in stage coordinates.
    using EntryHook = std::function<void(bool on, Rectangle stageArea)>;

    // The input takes the focus from whichever had it.
    void focus(const std::shared_ptr<TextInput>& input);
    // The focused input, if it is this one (any one when nullptr), loses the focus.
    void blur(const TextInput* input = nullptr);
    std::shared_ptr<TextInput> focused() const { return _focused.lock(); }

    void typeText(std::string_view utf8);
    void pressKey(Key key);

    void setEntryHook(EntryHook hook) { _hook = std::move(hook); }

private:
    std::weak_ptr<TextInput> _focused;
    EntryHook _hook;
};

}  // namespace platform
