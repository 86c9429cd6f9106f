#include "platform/display/TextLayout.h"

#include <algorithm>

#include "platform/core/Unicode.h"

namespace platform {

namespace {

constexpr double kEpsilon = 1e-9;
// A character's advance within its word is measured with at most this many characters before
// it: plenty for kerning and shaping, and a long unbroken word costs in proportion to its length.
constexpr std::size_t kMeasureContext = 32;

// Where a line may wrap.
bool isBreakSpace(char32_t c) { return c == U' ' || c == U'\t'; }

}  // namespace

void TextLayout::measure(const StyledText& text, const FontMetrics& metrics) {
    const std::size_t n = text.chars.size();
    _advance.assign(n, 0);
    _step.assign(n, 0);
    _offset.assign(n, 0);
    _lineOf.assign(n, -1);
    // Measure word by word (a run of spaces counts as one), in one format each: a character's
    // advance is what it adds to the word so far, so pairs inside a word keep their kerning.
    std::size_t i = 0;
    while (i < n) {
        if (text.chars[i] == U'\n') {
            ++i;
            continue;
        }
        const int format = text.formatOf[i];
        const bool spaces = isBreakSpace(text.chars[i]);
        const FontStyle style = text.formats[format].fontStyle();
        const double spacing = text.formats[format].letterSpacing;
        std::string word;
        double before = 0;
        std::size_t from = i;  // the first character measured with this one
        for (; i < n && text.chars[i] != U'\n' && text.formatOf[i] == format &&
               isBreakSpace(text.chars[i]) == spaces;
             ++i) {
            if (i - from == kMeasureContext) {  // the window moves on by one character
                word.clear();
                for (std::size_t k = ++from; k < i; ++k) unicode::appendUtf8(word, text.chars[k]);
                before = metrics.advance(style, word);
            }
            unicode::appendUtf8(word, text.chars[i]);
            const double after = metrics.advance(style, word);
            _advance[i] = after - before;
            _step[i] = _advance[i] + spacing;
            before = after;
        }
    }
}

void TextLayout::build(const StyledText& text, const TextFormat& emptyFormat, const FontMetrics& metrics,
                       double wrapWidth, double top) {
    _lines.clear();
    measure(text, metrics);
    const int n = static_cast<int>(text.chars.size());
    double y = top;
    int start = 0;
    while (true) {
        int end = start;
        while (end < n && text.chars[end] != U'\n') ++end;
        if (start == end) addLine(text, emptyFormat, metrics, start, end, y);
        int i = start;
        while (i < end) {
            const int lineStart = i;
            double width = 0;
            int wordStart = -1;  // start of the word being placed, once a word came before it
            bool hadWord = false;
            while (i < end) {
                if (isBreakSpace(text.chars[i])) {
                    width += _step[i++];
                    if (hadWord && i < end && !isBreakSpace(text.chars[i])) wordStart = i;
                    continue;
                }
                if (wrapWidth > 0 && i > lineStart && width + _step[i] > wrapWidth + kEpsilon) {
                    if (wordStart > lineStart) i = wordStart;  // the whole word moves down
                    break;
                }
                width += _step[i++];
                hadWord = true;
            }
            addLine(text, emptyFormat, metrics, lineStart, i, y);
        }
        if (end >= n) break;
        start = end + 1;
    }
    _textWidth = 0;
    for (const auto& line : _lines) _textWidth = std::max(_textWidth, line.width);
    _textHeight = _lines.back().y + _lines.back().height - top;
}

void TextLayout::addLine(const StyledText& text, const TextFormat& emptyFormat, const FontMetrics& metrics,
                         int first, int end, double& y) {
    const int n = static_cast<int>(text.chars.size());
    TextLine line;
    line.firstChar = first;
    line.length = end - first;
    line.y = y;
    const int index = static_cast<int>(_lines.size());

    double x = 0;
    int visibleEnd = first;
    for (int k = first; k < end; ++k) {
        _offset[k] = x;
        _lineOf[k] = index;
        x += _step[k];
        if (!isBreakSpace(text.chars[k])) visibleEnd = k + 1;
    }
    line.width = visibleEnd > first ? _offset[visibleEnd - 1] + _step[visibleEnd - 1] : 0;

    // An empty line takes the format of the break that ends it (or the one before it).
    const TextFormat& lead = first < n   ? text.formatAt(first)
                             : first > 0 ? text.formatAt(first - 1)
                                         : emptyFormat;
    line.align = lead.align;
    line.leading = lead.leading;
    if (first == end) {
        line.height = metrics.lineHeight(lead.fontStyle());
        line.ascent = metrics.ascent(lead.fontStyle());
    }
    for (int k = first; k < end;) {
        const int format = text.formatOf[k];
        const TextFormat& f = text.formats[format];
        line.height = std::max(line.height, metrics.lineHeight(f.fontStyle()));
        line.ascent = std::max(line.ascent, metrics.ascent(f.fontStyle()));
        TextRun run;
        run.format = f;
        run.firstChar = k;
        run.x = _offset[k];
        for (; k < end && text.formatOf[k] == format; ++k) {
            unicode::appendUtf8(run.text, text.chars[k]);
            run.width += _step[k];
        }
        run.length = k - run.firstChar;
        line.runs.push_back(std::move(run));
    }
    y += line.height + line.leading;
    _lines.push_back(std::move(line));
}

void TextLayout::place(double left, double width) {
    for (auto& line : _lines) {
        double shift = 0;
        if (line.align == TextAlign::Center) shift = (width - line.width) / 2;
        else if (line.align == TextAlign::Right) shift = width - line.width;
        // Text wider than the box starts at the left edge and runs out on the right.
        line.x = left + std::max(0.0, shift);
        for (auto& run : line.runs) {
            run.x += line.x;
            run.y = line.y;
            run.baseline = line.y + line.ascent;
        }
    }
}

std::optional<Rectangle> TextLayout::charBounds(int index) const {
    if (index < 0 || index >= static_cast<int>(_lineOf.size()) || _lineOf[index] < 0) return std::nullopt;
    const TextLine& line = _lines[_lineOf[index]];
    return Rectangle{line.x + _offset[index], line.y, _advance[index], line.height};
}

}  // namespace platform
