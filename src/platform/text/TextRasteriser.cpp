/*
 * Draws the visible part of a text field into a straight-alpha ARGB picture. draw() measures the
 * runs, settles the scale and sizes a canvas. drawRun() then places each run's glyphs and
 * underline on it through drawGlyphs() and fillRect(), which both clip to the canvas and blend
 * with over(). Layout positions are in field units and are multiplied by the scale to give pixels,
 * while canvas.left and canvas.top shift those to the canvas's own corner. The canvas's touched
 * flag records whether anything visible landed, and without it no picture is made.
 */
#include "platform/text/TextRasteriser.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Unicode.h"

namespace platform {

namespace {

// Slanted and bold glyphs reach a little past their advance and line.
constexpr double kOverhang = 0.3;
// Underline below the baseline and its thickness, as parts of the size (as the game's fonts
// have them).
constexpr double kUnderlineOffset = 0.1;
constexpr double kUnderlineThickness = 0.05;

// Empty text counts as blank too.
bool blank(const std::string& utf8) {
    return std::all_of(utf8.begin(), utf8.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// Weighted mean of two channels, where total is sa * 255 + dWeight. Adding half of total rounds to
// nearest, and the sums stay far below the 32-bit limit.
uint8_t mixChannel(uint32_t s, uint32_t d, uint32_t sa, uint32_t dWeight, uint32_t total) {
    return static_cast<uint8_t>((s * sa * 255 + d * dWeight + total / 2) / total);
}

// Straight-alpha "over", so glyph edges keep their colour on a clear background.
void over(uint32_t& dst, uint32_t src) {
    const uint32_t sa = src >> 24;
    if (sa == 0) return;
    const uint32_t da = dst >> 24;
    // An opaque source hides what is below, and a clear destination has no colour to mix in, so
    // both cases are a plain copy.
    if (sa == 255 || da == 0) {
        dst = src;
        return;
    }
    // Half over half: sa = da = 128 gives dWeight 128 * 127 = 16256, total 32640 + 16256 = 48896
    // and a resulting alpha of 192.
    const uint32_t dWeight = da * (255 - sa);   // destination's share, times 255
    const uint32_t total = sa * 255 + dWeight;  // resulting alpha, times 255
    const uint32_t a = (total + 127) / 255;
    const uint32_t r = mixChannel((src >> 16) & 0xff, (dst >> 16) & 0xff, sa, dWeight, total);
    const uint32_t g = mixChannel((src >> 8) & 0xff, (dst >> 8) & 0xff, sa, dWeight, total);
    const uint32_t b = mixChannel(src & 0xff, dst & 0xff, sa, dWeight, total);
    dst = (a << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace

TextRaster TextRasteriser::draw(const TextField& field, double scale) {
    TextRaster out;
    const auto& lines = field.lines();
    // The part of the box the text takes, in field units.
    double l = 0, t = 0, r = 0, b = 0, largest = 0;
    bool any = false;
    for (const auto& line : lines) {
        for (const auto& run : line.runs) {
            // Blank runs leave no ink, so they must not enlarge the picture, but an underline
            // shows even beneath spaces.
            if (blank(run.text) && !run.format.underline) continue;
            const double pad = kOverhang * run.format.size;
            const double rl = run.x - pad, rt = line.y - pad, rr = run.x + run.width + pad,
                         rb = line.y + line.height + pad;
            // The first run sets the bounds outright; taking the minimum with the initial 0 would
            // pin the left and top edges to the box corner.
            l = any ? std::min(l, rl) : rl, t = any ? std::min(t, rt) : rt;
            r = any ? std::max(r, rr) : rr, b = any ? std::max(b, rb) : rb;
            largest = std::max(largest, run.format.size);
            any = true;
        }
    }
    // Text and overhang outside the field's box are cut off here, since the canvas covers no more
    // than this.
    l = std::max(l, 0.0), t = std::max(t, 0.0);
    r = std::min(r, field.boxWidth()), b = std::min(b, field.boxHeight());
    // The negated comparisons also turn NaN away. The result then has no picture, which the
    // painter takes as nothing to draw.
    if (!any || !(r > l) || !(b > t) || !(scale > 0)) return out;
    // Keep the picture and its glyphs within what can be drawn.
    scale = std::min({scale, kMaxSide / (r - l), kMaxSide / (b - t)});
    if (largest > 0) scale = std::min(scale, TtfFontCache::kMaxPixelSize / largest);
    if (!(scale > 0)) return out;

    Canvas canvas;
    // Edges go outwards to whole pixels so that no partly covered column is lost: l = 2.3 and r =
    // 10.1 at scale 1.5 become 3 and 16, a width of 13.
    canvas.left = static_cast<int>(std::floor(l * scale));
    canvas.top = static_cast<int>(std::floor(t * scale));
    canvas.width = std::max(1, static_cast<int>(std::ceil(r * scale)) - canvas.left);
    canvas.height = std::max(1, static_cast<int>(std::ceil(b * scale)) - canvas.top);
    canvas.pixels.assign(static_cast<std::size_t>(canvas.width) * canvas.height, 0);
    for (const auto& line : lines) {
        for (const auto& run : line.runs) drawRun(field, line, run, scale, canvas);
    }
    if (!canvas.touched) return out;
    out.picture = std::make_shared<PixelData>(canvas.width, canvas.height, std::move(canvas.pixels));
    out.picture->source = "text";
    // Taken from the rounded canvas corner, not from l and t, or the text would shift by up to a
    // pixel. With left = 3 at scale 1.5 the origin is 2 field units.
    out.origin = {canvas.left / scale, canvas.top / scale};
    out.scale = scale;
    return out;
}

void TextRasteriser::drawRun(const TextField& field, const TextLine& line, const TextRun& run, double scale,
                             Canvas& canvas) {
    const TextFormat& format = run.format;
    const int pixels = TtfFontCache::pixelSize(format.size * scale);
    if (!_fonts->font(format.fontStyle(), pixels)) return;  // said once by the cache
    const uint32_t rgb = format.color & 0xffffff;
    // Where the layout put a character of the run: stretches in another font, and spaced-out
    // characters, start there, so the picture keeps to the measured text.
    const auto draw = [&](TTF_Font* font, const std::string& text, std::size_t k) {
        // k counts characters from the start of the run, not bytes; a character without a box is
        // not drawn.
        const auto box = field.getCharBoundaries(run.firstChar + static_cast<int>(k));
        if (box && !blank(text)) drawGlyphs(font, text, rgb, box->x * scale, run.baseline * scale, canvas);
    };
    if (!blank(run.text)) {
        // A span's begin and end are byte offsets into the text, while its firstChar is a
        // character index, so the two can't be swapped for non-ASCII text.
        for (const auto& span : _fonts->spans(format.fontStyle(), pixels, run.text)) {
            const std::string text = run.text.substr(span.begin, span.end - span.begin);
            if (format.letterSpacing == 0) {
                draw(span.font, text, span.firstChar);
                continue;
            }
            // Spaced out: each character where the layout put it.
            const std::u32string chars = unicode::decodeUtf8(text);
            for (std::size_t k = 0; k < chars.size(); ++k) {
                std::string one;
                unicode::appendUtf8(one, chars[k]);
                draw(span.font, one, span.firstChar + k);
            }
        }
    }
    if (format.underline) {
        // Under the run, but not under the spaces that end its line.
        const double end = std::min(run.x + run.width, line.x + line.width);
        const int x0 = static_cast<int>(std::lround(run.x * scale));
        const int x1 = static_cast<int>(std::lround(end * scale));
        // At least one pixel each, so small text keeps its line: size 12 at scale 1 gives offset 1
        // and thickness 1, size 40 gives 4 and 2.
        const int offset = std::max(1, static_cast<int>(std::lround(kUnderlineOffset * format.size * scale)));
        const int thick =
            std::max(1, static_cast<int>(std::lround(kUnderlineThickness * format.size * scale)));
        const int y = static_cast<int>(std::lround(run.baseline * scale)) + offset;
        fillRect(canvas, x0, y, x1 - x0, thick, 0xff000000 | rgb);
    }
}

void TextRasteriser::drawGlyphs(TTF_Font* font, const std::string& utf8, uint32_t rgb, double penX,
                                double baseline, Canvas& canvas) {
    const SDL_Color color{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                          static_cast<uint8_t>(rgb), 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), color);
    if (!rendered) return;
    SDL_Surface* surface = rendered;
    // The loop below reads pixels as 32-bit ARGB words, so other layouts are converted first. The
    // first surface is freed before the check, so a failed conversion doesn't leak it.
    if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
        surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (!surface) return;
    }
    // The picture starts at the first glyph's left edge when that lies left of the pen.
    std::size_t pos = 0;
    const char32_t first = unicode::nextCodePoint(utf8, pos);
    int minX = 0;
    if (TTF_GlyphMetrics32(font, first, &minX, nullptr, nullptr, nullptr, nullptr) != 0) minX = 0;
    // Only a negative minX moves the picture: pen 20, minX -2 and canvas.left 5 give 13, while
    // minX 3 would give 15.
    const int x0 = static_cast<int>(std::lround(penX)) + std::min(0, minX) - canvas.left;
    // The surface's top row lies one font ascent above the baseline.
    const int y0 = static_cast<int>(std::lround(baseline)) - TTF_FontAscent(font) - canvas.top;

    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    // Clips to the canvas: x0 = -4 starts at surface column 4, and x0 = 90 on a canvas 100 wide
    // stops before column 10.
    const int fromX = std::max(0, -x0), toX = std::min(surface->w, canvas.width - x0);
    const int fromY = std::max(0, -y0), toY = std::min(surface->h, canvas.height - y0);
    for (int y = fromY; y < toY; ++y) {
        // The pitch is in bytes and may exceed the row's width, so the row is found by bytes
        // before the cast.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                            static_cast<std::size_t>(y) * surface->pitch);
        uint32_t* out = canvas.pixels.data() + static_cast<std::size_t>(y0 + y) * canvas.width;
        for (int x = fromX; x < toX; ++x) {
            // Clear pixels are skipped so that they don't mark the canvas as touched.
            if (row[x] >> 24) {
                over(out[x0 + x], row[x]);
                canvas.touched = true;
            }
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
}

void TextRasteriser::fillRect(Canvas& canvas, int x, int y, int w, int h, uint32_t argb) {
    // From here on x and y are relative to the canvas corner, and a rectangle wholly outside
    // leaves both loops empty.
    x -= canvas.left, y -= canvas.top;
    const int x0 = std::max(0, x), x1 = std::min(canvas.width, x + w);
    const int y0 = std::max(0, y), y1 = std::min(canvas.height, y + h);
    for (int yy = y0; yy < y1; ++yy) {
        for (int xx = x0; xx < x1; ++xx) {
            over(canvas.pixels[static_cast<std::size_t>(yy) * canvas.width + xx], argb);
            canvas.touched = true;
        }
    }
}

}  // namespace platform
