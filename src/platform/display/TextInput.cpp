/*
 * Edits one line of UTF-8 text and shows it through an inner TextField. The keyboard calls insert
 * and deleteBack, which change _text, refresh the field through show and post kChange. setFocus
 * and clearFocus only ask the keyboard; _focused itself changes in focusGained and focusLost.
 */
#include "platform/display/TextInput.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/core/Unicode.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/input/KeyboardInput.h"
#include "platform/input/MouseEvent.h"

namespace platform {

namespace {
// The caret shown after the text while the field has the focus.
constexpr std::string_view kCaret = "|";

// Covers the C0 and C1 controls, DEL, and the Unicode line and paragraph separators.
bool isControl(char32_t c) {
    return c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0) || c == 0x2028 || c == 0x2029;
}

// Appends the characters of `utf8` that a single line takes, while `out` holds fewer than `limit`.
void appendLine(std::string& out, std::string_view utf8, std::size_t limit) {
    // Counts what `out` already holds, so with a limit of 5 and "abc" held, "defg" adds only "de".
    std::size_t count = unicode::codePointCount(out), pos = 0;
    while (pos < utf8.size() && count < limit) {
        const char32_t c = unicode::nextCodePoint(utf8, pos);
        if (isControl(c)) continue;
        unicode::appendUtf8(out, c);
        ++count;
    }
}
}  // namespace

TextInput::TextInput(double width, double height, const TextFormat& format)
    : _width(width), _height(height), _format(format) {
    _field = make<TextField>();
    _field->setDefaultFormat(format);
    _field->setWidth(width);
    _field->setHeight(height);
    _field->mouseEnabled = false;
}

void TextInput::init() {
    Sprite::init();
    // An unseen fill over the whole area takes the taps.
    graphics.beginFill(0xffffff, 0);
    graphics.drawRect(0, 0, _width, _height);
    graphics.endFill();
    mouseChildren = false;
    addChild(_field);
    listen(MouseEvent::kMouseDown, this, &TextInput::onPress);
    listen(kRemovedFromStage, this, &TextInput::onRemoved);
    show();
}

void TextInput::setText(std::string_view text) {
    _text.clear();
    appendLine(_text, text, _maxChars);
    show();
}

void TextInput::setEditable(bool on) {
    _editable = on;
    if (!on) clearFocus();
}

void TextInput::setMaxChars(std::size_t count) {
    _maxChars = count;
    // The copy is needed because setText clears _text before reading its argument, which must not
    // be a view of _text itself.
    if (unicode::codePointCount(_text) > count) setText(std::string(_text));
}

void TextInput::setFocus() {
    if (!_editable || !onStage()) return;
    Runtime::current().keyboard().focus(self<TextInput>());
}

void TextInput::clearFocus() {
    if (Runtime::hasCurrent()) Runtime::current().keyboard().blur(this);
}

Rectangle TextInput::stageArea() const {
    const Point topLeft = localToGlobal({0, 0}), bottomRight = localToGlobal({_width, _height});
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

void TextInput::insert(std::string_view utf8) {
    if (!_editable) return;
    const std::size_t before = _text.size();
    appendLine(_text, utf8, _maxChars);
    if (_text.size() == before) return;
    show();
    post(kChange);
}

void TextInput::deleteBack() {
    if (!_editable || _text.empty()) return;
    // Works on code points, so a multi-byte character goes whole, while a letter followed by a
    // combining mark loses only the mark.
    std::u32string points = unicode::decodeUtf8(_text);
    points.pop_back();
    _text = unicode::encodeUtf8(points);
    show();
    post(kChange);
}

void TextInput::focusGained() {
    _focused = true;
    // Listens at most once, and remembers the stage so that focusLost removes the listener from
    // that same one.
    if (auto* stage = this->stage(); stage && !_listenedStage) {
        // Presses reach the stage last, after this field's own.
        stage->listen(MouseEvent::kMouseDown, this, &TextInput::onStagePress);
        _listenedStage = stage;
    }
    show();
    post(kFocusIn);
}

void TextInput::focusLost() {
    if (!_focused) return;
    _focused = false;
    if (_listenedStage) _listenedStage->unlisten(MouseEvent::kMouseDown, this, &TextInput::onStagePress);
    _listenedStage = nullptr;
    show();
    post(kFocusOut);
}

void TextInput::onPress(Event&) {
    setFocus();
}

void TextInput::onStagePress(Event& e) {
    auto* target = dynamic_cast<DisplayObject*>(e.target);
    // A press on this field or anything inside it also arrives here; the walk up the parents finds
    // this field and keeps the focus.
    for (auto* at = target; at; at = at->parent()) {
        if (at == this) return;
    }
    clearFocus();
}

void TextInput::onRemoved(Event&) {
    clearFocus();
}

void TextInput::show() {
    _field->setText(_focused ? _text + std::string(kCaret) : _text);
    TextFormat format = _format;
    // Measures at full size each time, so text that has become shorter grows back.
    _field->setDefaultFormat(format);
    const double room = _width - 2 * TextField::kGutter, wide = _field->textWidth();
    if (wide > room) {
        // At size 20 with room for 96, text 120 wide is drawn at 20 * 96 / 120 = 16; text 300 wide
        // would come to 6 and is held at 10.
        format.size = std::max(_format.size / 2, std::floor(_format.size * room / wide));
        _field->setDefaultFormat(format);
    }
}

}  // namespace platform
