/*
 * Checks the pictures TextRasteriser makes, down to single pixels. A test lays out a field with
 * metrics that share the rasteriser's font cache, calls draw() at some scale, and looks at the
 * picture, its origin and the scale really used. inkOf() cuts a picture down to its inked box, so
 * that the result can be set beside what SDL_ttf draws straight from a font file.
 */
#include "platform/text/TextRasteriser.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Runtime.h"
#include "platform/text/FontFaceTable.h"
#include "platform/text/TtfFontMetrics.h"

namespace platform {
namespace {

// The pictures themselves, without a renderer (SDL_ttf needs no window).
class TextRasteriserTest : public ::testing::Test {
protected:
    // Must come before any field is laid out, so that layout and drawing use the same fonts.
    void SetUp() override { runtime.setFontMetrics(metrics); }
    std::shared_ptr<TextField> field(std::string_view html, double size = 24, const char* face = "_TimesBd") {
        auto tf = make<TextField>();
        TextFormat format;
        format.font = face;
        format.size = size;
        format.color = 0x3366cc;
        tf->setDefaultFormat(format);
        tf->setAutoSize(TextAutoSize::Left);
        tf->setHtmlText(html);
        return tf;
    }

    Runtime runtime;
    std::shared_ptr<TtfFontMetrics> metrics =
        std::make_shared<TtfFontMetrics>(std::make_shared<TtfFontCache>(FontFaceTable::folders({})));
    // Built from `metrics`, so it has to be declared after it.
    TextRasteriser rasteriser{metrics->fonts()};
};

TEST_F(TextRasteriserTest, GlyphEdgesKeepTheirColourAndRunsTheirOwn) {
    auto tf = field("Soft edges <font color=\"#ff8000\">orange</font>");
    const TextRaster raster = rasteriser.draw(*tf, 1);
    ASSERT_TRUE(raster.picture);
    const PixelData& p = *raster.picture;
    // "Soft edges " is 11 characters long, so number 11 is the first letter of the orange run.
    // Taking off the origin turns the field's x into a picture column, which works directly
    // because the scale is 1.
    const double orangeStart = tf->getCharBoundaries(11)->x - raster.origin.x;
    int partial = 0;
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            const uint32_t px = p.getPixel32(x, y);
            const uint32_t a = px >> 24;
            // A fully clear pixel shows no colour, so it has none to check.
            if (a == 0) continue;
            partial += a < 255;
            // Straight alpha: a half-covered pixel is the text's colour at half alpha, not darker.
            const uint32_t want = x < orangeStart - 1 ? 0x3366cc : x > orangeStart + 1 ? 0xff8000 : px;
            // Columns within a pixel of the border between the runs have px itself as the wanted
            // value, so either colour passes there.
            ASSERT_EQ(px & 0xffffff, want & 0xffffff) << x << ", " << y << " alpha " << a;
        }
    }
    EXPECT_GT(partial, 50);  // smoothed glyphs
}

TEST_F(TextRasteriserTest, ThePictureCoversTheTextAtTheScaleAsked) {
    auto tf = field("Scaled");
    const TextRaster one = rasteriser.draw(*tf, 1), two = rasteriser.draw(*tf, 2);
    ASSERT_TRUE(one.picture && two.picture);
    EXPECT_EQ(two.scale, 2);
    EXPECT_NEAR(two.picture->width(), 2 * one.picture->width(), 2);
    EXPECT_NEAR(two.picture->height(), 2 * one.picture->height(), 2);
    // The origin is in the field's units, not in picture pixels, so it stays put when the scale
    // doubles.
    EXPECT_NEAR(two.origin.x, one.origin.x, 0.5);
    // Within the box, which the picture never passes.
    EXPECT_GE(one.origin.x, 0);
    EXPECT_LE(one.origin.x + one.picture->width(), tf->boxWidth() + 1);

    // Huge text is drawn smaller and stretched, never past the largest picture.
    auto huge = field("Huge", 900);
    const TextRaster big = rasteriser.draw(*huge, 4);
    ASSERT_TRUE(big.picture);
    // Size 900 at scale 4 asks for letters of 3600 pixels. The raster reports the smaller scale it
    // used, which a caller needs to stretch the picture back.
    EXPECT_LT(big.scale, 1);
    EXPECT_LE(std::max(big.picture->width(), big.picture->height()), TextRasteriser::kMaxSide);
}

// The alpha of a picture's inked part, row by row, and where that part lies.
struct Ink {
    int left = 0, top = 0, width = 0, height = 0;
    // Holds width * height values with no padding between rows, so two of them can be compared
    // directly.
    std::vector<uint8_t> alpha;
};

Ink inkOf(int w, int h, const std::function<uint32_t(int, int)>& pixel) {
    // The box starts inside out, so the first inked pixel sets all four sides.
    int l = w, t = h, r = -1, b = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (pixel(x, y) >> 24)
                l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
        }
    }
    Ink ink{l, t, r - l + 1, b - t + 1, {}};
    for (int y = t; y <= b; ++y) {
        for (int x = l; x <= r; ++x) ink.alpha.push_back(static_cast<uint8_t>(pixel(x, y) >> 24));
    }
    return ink;
}

Ink inkOf(const PixelData& p) {
    return inkOf(p.width(), p.height(), [&](int x, int y) { return p.getPixel32(x, y); });
}

// `utf8` as SDL_ttf draws it in one font file, at 24 pixels.
Ink inkOf(const char* file, const char* utf8) {
    TTF_Font* font = TTF_OpenFont(file, 24);
    EXPECT_TRUE(font) << file;
    // A missing font file fails the test above and gives an empty Ink, so no null font reaches
    // SDL_ttf.
    if (!font) return {};
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, utf8, SDL_Color{255, 255, 255, 255});
    // This format puts alpha in the top byte of a 32-bit value, where the shared inkOf() looks for
    // it.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
    const Ink ink = inkOf(argb->w, argb->h, [&](int x, int y) {
        // The pitch counts bytes and may be more than 4 * w, so the row is found in bytes before
        // the cast to pixels.
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                 y * argb->pitch)[x];
    });
    // The alpha values have been copied into `ink`, so both surfaces can go.
    SDL_FreeSurface(argb);
    SDL_FreeSurface(drawn);
    TTF_CloseFont(font);
    return ink;
}

TEST_F(TextRasteriserTest, LettersTheComicFaceLacksAreDrawnInTheFaceTheyWereMeasuredIn) {
    const char* const comic = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf";
    const char* const sans = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";
    // Letters, not boxes: the same glyphs as the supplying face draws; a Latin line as before.
    const struct {
        const char* text;
        const char* file;
    } whole[] = {{"Этап", sans}, {"İĞ", sans}, {"Zażółć", comic}, {"Hidden", comic}};
    for (const auto& c : whole) {
        const TextRaster raster = rasteriser.draw(*field(c.text, 24, "_Komix"), 1);
        ASSERT_TRUE(raster.picture) << c.text;
        // Only the alpha inside the inked box is compared, so the field's colour and the place of
        // the text in its picture play no part.
        const Ink drawn = inkOf(*raster.picture), want = inkOf(c.file, c.text);
        EXPECT_EQ(drawn.width, want.width) << c.text;
        EXPECT_EQ(drawn.height, want.height) << c.text;
        EXPECT_TRUE(drawn.alpha == want.alpha) << c.text;
    }
    // Mixed lines end where they were measured to, in both directions of the mix.
    for (const char* text : {"Очки: 0/1200", "Score: Очки", "Şu İğne: 0/1200 ok"}) {
        auto tf = field(text, 24, "_Komix");
        const TextRaster raster = rasteriser.draw(*tf, 1);
        ASSERT_TRUE(raster.picture) << text;
        const Ink drawn = inkOf(*raster.picture);
        // The whole line is expected in one run, even where its letters come from two faces. At
        // scale 1 the picture's pixels and the run's units add up directly.
        const auto& run = tf->lines().at(0).runs.at(0);
        EXPECT_NEAR(raster.origin.x + drawn.left, run.x, 3) << text;
        EXPECT_NEAR(raster.origin.x + drawn.left + drawn.width, run.x + run.width, 3) << text;
    }
}

TEST_F(TextRasteriserTest, NothingToShowGivesNoPicture) {
    EXPECT_FALSE(rasteriser.draw(*field(""), 1).picture);
    // Spaces take up width in the layout but leave no ink.
    EXPECT_FALSE(rasteriser.draw(*field("   "), 1).picture);
    EXPECT_FALSE(rasteriser.draw(*field("Hi"), 0).picture);
    auto shut = field("Hidden");
    // Automatic sizing goes off first, so that the width of 0 set next is the field's own.
    shut->setAutoSize(TextAutoSize::None);
    shut->setWidth(0);
    EXPECT_FALSE(rasteriser.draw(*shut, 1).picture);
}

}  // namespace
}  // namespace platform
