/*
 * Measures text with the cache's fonts and turns the whole-pixel results into the size asked for.
 * Each measure first rejects unusable sizes, then takes a font and a factor from sized(), and
 * falls back to the fake metrics when there is no font. Widths are added up over the cache's
 * spans, while the vertical measures come from the face's own font alone.
 */
#include "platform/text/TtfFontMetrics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/text/FontFaceTable.h"

namespace platform {

namespace {
// Zero, negative, infinite and NaN sizes all measure as 0.
bool usable(double size) {
    return std::isfinite(size) && size > 0;
}
}  // namespace

TtfFontMetrics::TtfFontMetrics(std::shared_ptr<TtfFontCache> fonts) : _fonts(std::move(fonts)) {}

std::shared_ptr<TtfFontMetrics> TtfFontMetrics::forAssets(const std::filesystem::path& assetsRoot) {
    return std::make_shared<TtfFontMetrics>(
        std::make_shared<TtfFontCache>(FontFaceTable::folders(assetsRoot)));
}

TtfFontMetrics::Sized TtfFontMetrics::sized(const FontStyle& style) const {
    if (!usable(style.size) || !_fonts) return {};
    const int pixels = TtfFontCache::pixelSize(style.size);
    // The factor stays 1 when only rounding separates the two sizes: 12.4 measures as 12. Size 800
    // is measured at 400 with factor 2, and 0.3 at 1 with factor 0.3.
    Sized out{_fonts->font(style, pixels), 1};
    // Whole sizes in range measure as they are drawn; the rest scale from the nearest one.
    if (std::lround(style.size) != pixels) out.factor = style.size / pixels;
    return out;
}

double TtfFontMetrics::advance(const FontStyle& style, std::string_view utf8) const {
    if (utf8.empty() || !usable(style.size)) return 0;
    const Sized s = sized(style);
    if (!s.font) return _fake.advance(style, utf8);
    // Letters the face lacks come from its supplements, a stretch of text in each font, as the
    // text is drawn.
    const auto spans = _fonts->spans(style, TtfFontCache::pixelSize(style.size), utf8);
    // From here on only s.factor is used, since spans() may have closed s.font while opening
    // others.
    if (spans.empty()) return _fake.advance(style, utf8);
    int total = 0;
    for (const auto& span : spans) {
        int width = 0;
        // SDL_ttf wants a terminated string.
        const std::string text(utf8.substr(span.begin, span.end - span.begin));
        // One failed span discards the sum, so real and fake widths are never mixed in one result.
        if (TTF_SizeUTF8(span.font, text.c_str(), &width, nullptr) != 0) return _fake.advance(style, utf8);
        total += width;
    }
    return total * s.factor;
}

double TtfFontMetrics::ascent(const FontStyle& style) const {
    if (!usable(style.size)) return 0;
    const Sized s = sized(style);
    return s.font ? TTF_FontAscent(s.font) * s.factor : _fake.ascent(style);
}

double TtfFontMetrics::descent(const FontStyle& style) const {
    if (!usable(style.size)) return 0;
    const Sized s = sized(style);
    // SDL_ttf gives the descent as a negative number below the baseline; here it becomes a
    // positive distance.
    return s.font ? -TTF_FontDescent(s.font) * s.factor : _fake.descent(style);
}

double TtfFontMetrics::lineHeight(const FontStyle& style) const {
    if (!usable(style.size)) return 0;
    const Sized s = sized(style);
    if (!s.font) return _fake.lineHeight(style);
    // The line is at least as tall as its glyph box: ascent 20, descent -5 and skip 23 give 25.
    const int skip = std::max(TTF_FontLineSkip(s.font), TTF_FontAscent(s.font) - TTF_FontDescent(s.font));
    return skip * s.factor;
}

}  // namespace platform
