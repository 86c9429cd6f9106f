#pragma once
#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/display/PixelData.h"
#include "platform/display/TextField.h"
#include "platform/text/TtfFontCache.h"

namespace platform {

// A text field's picture: where it lies in the field and how many of its pixels make one unit
// of the field.
struct TextRaster {
    std::shared_ptr<PixelData> picture;  // nullptr: nothing shows
    Point origin;                        // the picture's top-left, in field coordinates
    double scale = 1;
};

// Draws a text field's laid-out runs into one picture: each run by SDL_ttf in its font, style
// and colour, standing on its baseline, underlined where its format says so, all cut to the
// field's box. The picture covers only the part of the box the text takes.
class TextRasteriser {
public:
    // Larger pictures are drawn at a smaller scale and stretched.
    static constexpr int kMaxSide = 2048;

    explicit TextRasteriser(std::shared_ptr<TtfFontCache> fonts) : _fonts(std::move(fonts)) {}

    // `scale`: picture pixels per field unit (lowered when the picture would be too large).
    TextRaster draw(const TextField& field, double scale);

private:
    struct Canvas {
        std::vector<uint32_t> pixels;
        int left = 0, top = 0, width = 0, height = 0;  // in scaled field pixels
        bool touched = false;
    };

    void drawRun(const TextField& field, const TextLine& line, const TextRun& run, double scale,
                 Canvas& canvas);
    // Glyphs of one string with the pen at (penX, baseline), in scaled field pixels.
    void drawGlyphs(TTF_Font* font, const std::string& utf8, uint32_t rgb, double penX, double baseline,
                    Canvas& canvas);
    void fillRect(Canvas& canvas, int x, int y, int w, int h, uint32_t argb);

    std::shared_ptr<TtfFontCache> _fonts;
};

}  // namespace platform
