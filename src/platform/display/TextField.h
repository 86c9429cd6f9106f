#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/FontMetrics.h"
#include "platform/display/InteractiveObject.h"
#include "platform/display/StyledText.h"
#include "platform/display/TextFormat.h"
#include "platform/display/TextLayout.h"

namespace platform {

enum class TextAutoSize { None, Left, Center, Right };

// A text box: plain or marked-up text in a box with a 2-px gutter on each side, wrapped at the
// box width when asked, or sized to its text. Takes the pointer over its whole box. Measures
// with the running runtime's font metrics. Layout is worked out when first needed and kept
// until the text, the format, the box or the metrics change; a field that sizes itself lays
// out at once, since its box and position follow the text. Character indices count code points.
class TextField : public InteractiveObject {
public:
    static constexpr double kGutter = 2;

    TextField();

    // Plain text: markup removed, entities read, line breaks as "\n".
    const std::string& text() const { return _text; }
    void setText(std::string_view text);
    // The markup last set, or the plain text written as markup.
    const std::string& htmlText() const { return _html; }
    void setHtmlText(std::string_view markup);

    // The format of the whole text; markup applies on top of it. Setting it formats the
    // current text anew.
    const TextFormat& defaultFormat() const { return _format; }
    void setDefaultFormat(const TextFormat& format);

    // Whether markup breaks lines (<br>, <p>). Line breaks in plain text always break.
    bool multiline() const { return _multiline; }
    void setMultiline(bool on);
    // Wrap at the box width (less the gutters).
    bool wordWrap() const { return _wordWrap; }
    void setWordWrap(bool on);
    // Size the box to the text. Left keeps the left edge, Right the right edge, Center the
    // horizontal centre, so the box grows both ways; the top stays. With word wrap on, only
    // the height follows the text.
    TextAutoSize autoSize() const { return _autoSize; }
    void setAutoSize(TextAutoSize mode);

    // No selection on a touch screen: kept for layout data, does nothing.
    bool selectable = true;

    // The box in local coordinates. The width and height setters resize the box, never the
    // scale: the width read back (in the parent's space, as for any object) is the one set.
    double boxWidth() const;
    double boxHeight() const;
    void setWidth(double w) override;
    void setHeight(double h) override;

    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    int length() const { return static_cast<int>(_content.chars.size()); }
    // A character's box in field coordinates; nothing for a line break or an index out of range.
    std::optional<Rectangle> getCharBoundaries(int index) const;
    // A line without its line break; "" (and a log line) for a line out of range.
    std::string getLineText(int line) const;

    // The laid-out lines and runs, for the renderer, and a number that changes with them.
    const std::vector<TextLine>& lines() const;
    uint64_t layoutVersion() const;

    Rectangle contentBounds() const override;
    bool hasContent() const override { return true; }
    bool hitContent(Point local) const override;

private:
    void reformat();
    void invalidate();
    // Lays out again when something changed; a self-sizing field moves and resizes here.
    void ensureLayout() const;
    void relayout(std::shared_ptr<const FontMetrics> metrics);

    std::string _source;  // what was set: markup or plain text
    bool _sourceIsHtml = false;
    std::string _text;
    std::string _html;
    StyledText _content;
    TextFormat _format;
    bool _multiline = false;
    bool _wordWrap = false;
    TextAutoSize _autoSize = TextAutoSize::None;
    double _boxWidth = 100;
    double _boxHeight = 100;

    bool _dirty = true;
    std::shared_ptr<const FontMetrics> _metrics;  // the metrics of the current layout
    TextLayout _layout;
    uint64_t _layoutVersion = 0;
};

}  // namespace platform
