#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/display/FontMetrics.h"
#include "platform/display/Geometry.h"
#include "platform/display/StyledText.h"

namespace platform {

// A stretch of one line in one format, as the renderer draws it. x and y are in the text
// field's coordinates; y is the line's top and `baseline` the y the glyphs stand on.
struct TextRun {
    std::string text;  // UTF-8
    TextFormat format;
    double x = 0;
    double y = 0;
    double width = 0;
    double baseline = 0;
    int firstChar = 0;
    int length = 0;  // code points
};

struct TextLine {
    int firstChar = 0;
    int length = 0;      // code points, trailing spaces included, the line break not
    double x = 0;        // left edge of the first character
    double y = 0;        // top
    double width = 0;    // trailing spaces left out, as alignment sees the line
    double height = 0;   // the tallest format's line height
    double ascent = 0;   // the tallest format's ascent
    double leading = 0;  // extra space below this line when another follows
    TextAlign align = TextAlign::Left;
    std::vector<TextRun> runs;
};

// Breaks styled text into lines: at every line break, and, given a wrap width, before a word
// that would pass it (a word longer than a whole line is broken between characters). Spaces
// at a wrap point stay at the end of their line. Each character advances by what the metrics
// give for it within its word (so kerning inside a word counts), plus the letter spacing.
class TextLayout {
public:
    // `wrapWidth` <= 0: no wrapping. Lines start at y = `top`, and at x = 0 until place().
    void build(const StyledText& text, const TextFormat& emptyFormat, const FontMetrics& metrics,
               double wrapWidth, double top);
    // Aligns every line inside [left, left + width]. Call once, after build().
    void place(double left, double width);

    const std::vector<TextLine>& lines() const { return _lines; }
    // The widest line, and the lines' height from the first top to the last bottom.
    double textWidth() const { return _textWidth; }
    double textHeight() const { return _textHeight; }
    // A character's box (its advance by its line's height); nothing for a line break or an
    // index out of range.
    std::optional<Rectangle> charBounds(int index) const;

private:
    void measure(const StyledText& text, const FontMetrics& metrics);
    void addLine(const StyledText& text, const TextFormat& emptyFormat, const FontMetrics& metrics, int first,
                 int end, double& y);

    std::vector<TextLine> _lines;
    std::vector<double> _advance;  // glyph advance, letter spacing not included
    std::vector<double> _step;     // advance plus letter spacing
    std::vector<double> _offset;   // x from the start of the line
    std::vector<int> _lineOf;      // -1 for line breaks
    double _textWidth = 0;
    double _textHeight = 0;
};

}  // namespace platform
