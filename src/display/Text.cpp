/*
 * Turns a string into a formatted markup field, with an optional table lookup and a possible
 * switch to capitals on the way. The constructor sets the text without capitals, because that
 * choice depends on the parent; onAddedToStage then converts the text already there. Later changes
 * through updateText go by way of show, which asks the parent anew.
 */
#include "display/Text.h"

#include "core/Constants.h"
#include "core/Language_data.h"
#include "display/Button.h"
#include "platform/core/Unicode.h"

Text::Text(std::string text, std::string font, unsigned size, unsigned width, uint32_t colour,
           std::string align, bool bold, bool italic, platform::FilterList filters, bool languageText) {
    platform::TextFormat format;
    format.font = faceFor(font);
    format.size = size;
    format.color = colour;
    format.bold = bold;
    format.italic = italic;
    format.letterSpacing = 0;
    format.align = alignFor(align);
    setDefaultFormat(format);
    setMultiline(true);
    selectable = false;
    setAutoSize(platform::TextAutoSize::Center);
    if (width > 1) {
        setWordWrap(true);
        setWidth(width);
    }
    setHtmlText(languageText ? lookUp(text) : text);
    this->filters = std::move(filters);
}

void Text::init() {
    TextField::init();
    listen(DisplayObject::kAddedToStage, this, &Text::onAddedToStage);
}

std::string Text::faceFor(const std::string& font) {
    return font == kKomix ? kKomix : kTimesBd;
}

platform::TextAlign Text::alignFor(const std::string& align) {
    // Matching is exact and case-sensitive; an empty or unknown name falls through to centre.
    if (align == "left" || align == "justify") return platform::TextAlign::Left;
    if (align == "right") return platform::TextAlign::Right;
    return platform::TextAlign::Center;
}

std::string Text::lookUp(const std::string& text) {
    if (auto table = Language_data::instance()) {
        if (auto found = table->getCorrectLanguageText(text)) return *found;
    }
    return text;
}

// Text is gathered in run and converted a whole stretch at a time, so a letter of several bytes is
// not split. A tag or entity closes the stretch and is copied as it stands: in English "tom &amp;
// co" becomes "TOM &amp; CO".
std::string Text::capitalise(const std::string& markup) {
    std::string out;
    std::string run;  // text between tags and entities
    auto flush = [&] {
        out += platform::unicode::toUpper(run, Constants::LANGUAGE);
        run.clear();
    };
    std::size_t i = 0;
    while (i < markup.size()) {
        const char c = markup[i];
        std::size_t end = std::string::npos;
        // The sign in "a < b" has a space after it and stays text. So does a tag that is never
        // closed, since find then leaves end at npos.
        if (c == '<' && i + 1 < markup.size()) {
            const char next = markup[i + 1];
            const bool tagStart =
                next == '/' || next == '!' || (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z');
            if (tagStart) end = markup.find('>', i);
        } else if (c == '&') {
            // The bounds below leave one to nine characters between the two signs: "&amp;" has a
            // distance of 4 and passes, while "you & me; all" fails on its space.
            const std::size_t semicolon = markup.find(';', i);
            // Entity names and numbers are short and plain.
            if (semicolon != std::string::npos && semicolon - i > 1 && semicolon - i <= 10) {
                bool plain = true;
                for (std::size_t k = i + 1; k < semicolon; ++k) {
                    const char e = markup[k];
                    plain = plain && ((e >= 'a' && e <= 'z') || (e >= 'A' && e <= 'Z') ||
                                      (e >= '0' && e <= '9') || e == '#');
                }
                if (plain) end = semicolon;
            }
        }
        if (end == std::string::npos) {
            run += c;
            ++i;
            continue;
        }
        flush();
        out.append(markup, i, end - i + 1);
        i = end + 1;
    }
    flush();
    return out;
}

// Only the direct parent counts; with no parent the cast gives null and the answer is false.
bool Text::wantsCapitals() const {
    auto* button = dynamic_cast<const Button*>(parent());
    return button && button->_textToChangeInLanguageData;
}

void Text::show(const std::string& markup) {
    setHtmlText(wantsCapitals() ? capitalise(markup) : markup);
}

void Text::onAddedToStage(platform::Event&) {
    if (_placed) return;
    _placed = true;
    unlisten(DisplayObject::kAddedToStage, this, &Text::onAddedToStage);
    if (wantsCapitals()) setHtmlText(capitalise(htmlText()));
}

void Text::updateText(const std::string& text, bool languageText) {
    show(languageText ? lookUp(text) : text);
}

void Text::setTextColor(uint32_t colour) {
    platform::TextFormat format = defaultFormat();
    format.color = colour;
    // setText goes round show, but the string read back here already has any capitals that were
    // applied.
    const std::string plain = this->text();
    setDefaultFormat(format);
    setText(plain);
}

void Text::destroy() {
    // A field taken down before its first placement still has this listener.
    unlisten(DisplayObject::kAddedToStage, this, &Text::onAddedToStage);
    removeFromParent();
}
