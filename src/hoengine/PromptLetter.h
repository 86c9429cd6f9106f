#pragma once
#include <string>

#include "core/CustomEvents.h"
#include "display/Text.h"
#include "hoengine/LevelClockFollower.h"

// The prompt mode's word: once shown in a slot it drops its last character on every clock tick
// down to the first, then types itself again up to the full text, one character a tick, a cycle
// of twice its length. From the first tick on it reads as the localisation file writes it; a word
// the file has no text for cycles through the text it shows.
class PromptLetter : public Text {
public:
    PromptLetter(std::string text, std::string font, unsigned size = 12, unsigned width = 1, uint32_t colour = 0,
                 std::string align = "center", bool bold = false, bool italic = false,
                 platform::FilterList filters = {}, bool languageText = true);
    void init() override;
    void destroy() override;

    void setIsVisible(bool value) { _isVisible = value; }
    bool following() const { return _clock.following(); }
    const std::string& fullText() const { return _text; }

private:
    void onTick(CustomEvents& e);

    std::u32string _text32;
    std::string _text;
    std::u32string _currentText;
    bool _direction = false;  // false: erasing
    std::size_t i = 1;
    bool _isVisible = false;
    LevelClockFollower _clock;
};
