#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/Sprite.h"
#include "platform/display/TextFormat.h"

namespace platform {

class Event;
class TextField;

// A single-line text entry over a fixed area: a tap on it takes the keyboard's focus (see
// KeyboardInput), a press anywhere else gives it up. It posts kFocusIn and kFocusOut, and
// kChange after typed text or a deleted character (never after setText). A field that is not
// editable takes no focus and keeps its text. Text is held as UTF-8 and capped at maxChars code
// points; line breaks and other control characters are not taken. A line wider than the field
// is drawn smaller, down to half its size, so that it fits.
class TextInput : public Sprite {
public:
    static inline const std::string kFocusIn = "focusIn";
    static inline const std::string kFocusOut = "focusOut";
    static inline const std::string kChange = "change";
    // The soft keyboard a field asks for.
    enum class Keyboard { Text, Email };

    TextInput(double width, double height, const TextFormat& format);
    void init() override;

    const std::string& text() const { return _text; }
    void setText(std::string_view text);
    bool editable() const { return _editable; }
    // A field made read-only loses the focus.
    void setEditable(bool on);
    std::size_t maxChars() const { return _maxChars; }
    void setMaxChars(std::size_t count);
    Keyboard keyboard = Keyboard::Text;

    bool hasFocus() const { return _focused; }
    // Takes the keyboard's focus (when on stage and editable), or gives it up.
    void setFocus();
    void clearFocus();

    // The area it takes taps over, in stage coordinates.
    Rectangle stageArea() const;
    // What it shows: the text, and a caret while it has the focus.
    const TextField& field() const { return *_field; }

    // From the keyboard.
    void insert(std::string_view utf8);
    void deleteBack();
    void focusGained();
    void focusLost();

private:
    void onPress(Event& e);
    void onStagePress(Event& e);
    void onRemoved(Event& e);
    void show();

    double _width, _height;
    TextFormat _format;
    std::shared_ptr<TextField> _field;
    std::string _text;
    std::size_t _maxChars = 1000;
    bool _editable = true;
    bool _focused = false;
    Stage* _listenedStage = nullptr;
};

}  // namespace platform
