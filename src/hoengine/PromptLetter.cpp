/*
 * Holds the full word and the part now shown as code points, so each tick cuts or adds one whole
 * code point, never part of a UTF-8 sequence.
 */
#include "hoengine/PromptLetter.h"

#include "platform/core/Unicode.h"

PromptLetter::PromptLetter(std::string text, std::string font, unsigned size, unsigned width, uint32_t colour,
                           std::string align, bool bold, bool italic, platform::FilterList filters,
                           bool languageText)
    : Text(text, std::move(font), size, width, colour, std::move(align), bold, italic, std::move(filters),
           languageText),
      // Without a text of its own in the file, the identifier is what shows: it cycles that.
      _text(languageText ? lookUp(text) : text) {
    // Decoded here because _text32 is declared before _text: in the initialiser list it would be
    // built first, from an unset _text.
    _text32 = platform::unicode::decodeUtf8(_text);
    _currentText = _text32;
}

void PromptLetter::init() {
    Text::init();
    _clock.follow(this, &PromptLetter::onTick);
}

void PromptLetter::onTick(CustomEvents&) {
    if (!_isVisible) return;
    if (!_direction) {
        if (_currentText.size() > 1) {
            _currentText.pop_back();
        } else {
            // Each turn takes a tick that leaves the text as it is: CAT goes CA, C, C, CA, CAT,
            // CAT.
            _direction = true;
            i = 1;
        }
    } else {
        if (_currentText.size() <= _text32.size()) {
            if (i < _text32.size()) _currentText.push_back(_text32[i]);
            ++i;
        }
        if (i > _text32.size()) _direction = false;
    }
    setText(platform::unicode::encodeUtf8(_currentText));
}

void PromptLetter::destroy() {
    _clock.stop();
    Text::destroy();
}
