/*
 * Keeps a text's source, its formatted content and a cached layout in step. Setters go through
 * reformat when the content depends on the value, otherwise straight to invalidate. Getters that
 * need geometry call ensureLayout first, which lays out again if the field is dirty or the metrics
 * object has changed. In a self-sizing field this also resizes the box and may move the field,
 * even from a const getter.
 */
#include "platform/display/TextField.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Unicode.h"
#include "platform/display/FakeFontMetrics.h"
#include "platform/display/TextMarkup.h"

namespace platform {

namespace {

// The fallback is one static object because ensureLayout compares metrics by pointer; a new one
// per call would force a new layout on every query.
std::shared_ptr<const FontMetrics> currentMetrics() {
    if (Runtime::hasCurrent()) {
        if (auto metrics = Runtime::current().fontMetrics()) return metrics;
    }
    // Outside a runtime (a field kept past its end) measure as the headless runtime does.
    static const auto fallback = std::make_shared<FakeFontMetrics>();
    return fallback;
}

// The box size that shows as `wanted` in the parent's space, given what `box` shows as now.
double boxFor(double wanted, double box, double shown, double scale) {
    // A box of 100 that shows as 200 becomes 150 when 300 is wanted. An empty box gives no ratio,
    // so the scale serves instead: 300 at scale 2 is also 150.
    if (shown > 0) return box * (wanted / shown);
    return std::abs(scale) > 0 ? wanted / std::abs(scale) : wanted;
}

}  // namespace

TextField::TextField() {
    setKind(NodeKind::Text);
    reformat();
}

void TextField::setText(std::string_view text) {
    _source = text;
    _sourceIsHtml = false;
    reformat();
}

void TextField::setHtmlText(std::string_view markup) {
    _source = markup;
    _sourceIsHtml = true;
    reformat();
}

void TextField::setDefaultFormat(const TextFormat& format) {
    _format = format;
    reformat();
}

void TextField::setMultiline(bool on) {
    if (_multiline == on) return;
    _multiline = on;
    // Only markup parsing reads _multiline, so plain text stays as it is.
    if (_sourceIsHtml) reformat();
}

void TextField::setWordWrap(bool on) {
    if (_wordWrap == on) return;
    _wordWrap = on;
    invalidate();
}

void TextField::setAutoSize(TextAutoSize mode) {
    if (_autoSize == mode) return;
    _autoSize = mode;
    invalidate();
}

void TextField::setWidth(double w) {
    // NaN leaves the box alone, while a negative width ends as 0.
    if (std::isnan(w)) return;
    _boxWidth = std::max(0.0, boxFor(w, boxWidth(), width(), scaleX()));
    invalidate();
}

void TextField::setHeight(double h) {
    if (std::isnan(h)) return;
    _boxHeight = std::max(0.0, boxFor(h, boxHeight(), height(), scaleY()));
    invalidate();
}

double TextField::boxWidth() const {
    ensureLayout();
    return _boxWidth;
}

double TextField::boxHeight() const {
    ensureLayout();
    return _boxHeight;
}

double TextField::textWidth() const {
    ensureLayout();
    return _layout.textWidth();
}

double TextField::textHeight() const {
    ensureLayout();
    return _layout.textHeight();
}

int TextField::numLines() const { return static_cast<int>(lines().size()); }

std::optional<Rectangle> TextField::getCharBoundaries(int index) const {
    ensureLayout();
    return _layout.charBounds(index);
}

std::string TextField::getLineText(int index) const {
    const auto& all = lines();
    if (index < 0 || index >= static_cast<int>(all.size())) {
        log("TextField: no line ", index, " in a field of ", all.size(), " lines");
        return {};
    }
    const TextLine& line = all[index];
    // firstChar and length count code points, so the cut is made in _content.chars and not in the
    // UTF-8 _text.
    return unicode::encodeUtf8(std::u32string_view(_content.chars).substr(line.firstChar, line.length));
}

const std::vector<TextLine>& TextField::lines() const {
    ensureLayout();
    return _layout.lines();
}

uint64_t TextField::layoutVersion() const {
    ensureLayout();
    return _layoutVersion;
}

Rectangle TextField::contentBounds() const {
    ensureLayout();
    return {0, 0, _boxWidth, _boxHeight};
}

bool TextField::hitContent(Point local) const { return contentBounds().contains(local); }

void TextField::reformat() {
    _content =
        _sourceIsHtml ? TextMarkup::parse(_source, _format, _multiline) : StyledText::plain(_source, _format);
    _text = _content.utf8();
    _html = _sourceIsHtml ? _source : TextMarkup::escape(_text);
    invalidate();
}

void TextField::invalidate() {
    _dirty = true;
    if (_autoSize != TextAutoSize::None) ensureLayout();
}

void TextField::ensureLayout() const {
    auto metrics = currentMetrics();
    if (!_dirty && metrics == _metrics) return;
    // Fields always live in shared_ptr made non-const, so the cache may be refreshed here.
    const_cast<TextField*>(this)->relayout(std::move(metrics));
}

void TextField::relayout(std::shared_ptr<const FontMetrics> metrics) {
    // The flag and the metrics are set first so that a call below that leads back to ensureLayout
    // returns at once instead of recursing.
    _dirty = false;
    _metrics = std::move(metrics);
    ++_layoutVersion;
    const double inner = _boxWidth - 2 * kGutter;
    // A box narrower than its gutters still wraps: one character a line.
    const double wrapWidth = _wordWrap ? std::max(inner, 1e-3) : 0;
    _layout.build(_content, _format, *_metrics, wrapWidth, kGutter);

    if (_autoSize != TextAutoSize::None) {
        const double width = _wordWrap ? _boxWidth : _layout.textWidth() + 2 * kGutter;
        double shift = 0;  // in the field's own x direction
        // A box of 100 whose text needs 60 with gutters shifts by 20 when centred and by 40 when
        // kept right; text needing 140 shifts by -20 or -40.
        if (_autoSize == TextAutoSize::Center) shift = (_boxWidth - width) / 2;
        else if (_autoSize == TextAutoSize::Right) shift = _boxWidth - width;
        if (shift != 0) {
            // x() and y() are in the parent's space, so the shift goes through the matrix first:
            // unrotated at scale 2, a shift of 20 moves the field by 40.
            const Point d = matrix().transformVector({shift, 0});
            setPosition(x() + d.x, y() + d.y);
        }
        _boxWidth = width;
        _boxHeight = _layout.textHeight() + 2 * kGutter;
    }
    // Comes last because centred and right-aligned lines are set against the final box width.
    _layout.place(kGutter, std::max(0.0, _boxWidth - 2 * kGutter));
}

}  // namespace platform
