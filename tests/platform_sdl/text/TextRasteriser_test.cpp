#include "platform/text/TextRasteriser.h"

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/text/FontFaceTable.h"
#include "platform/text/TtfFontMetrics.h"

namespace platform {
namespace {

// The pictures themselves, without a renderer (SDL_ttf needs no window).
class TextRasteriserTest : public ::testing::Test {
protected:
    void SetUp() override { runtime.setFontMetrics(metrics); }
    std::shared_ptr<TextField> field(std::string_view html, double size = 24) {
        auto tf = make<TextField>();
        TextFormat format;
        format.font = "_TimesBd";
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
    TextRasteriser rasteriser{metrics->fonts()};
};

TEST_F(TextRasteriserTest, GlyphEdgesKeepTheirColourAndRunsTheirOwn) {
    auto tf = field("Soft edges <font color=\"#ff8000\">orange</font>");
    const TextRaster raster = rasteriser.draw(*tf, 1);
    ASSERT_TRUE(raster.picture);
    const PixelData& p = *raster.picture;
    const double orangeStart = tf->getCharBoundaries(11)->x - raster.origin.x;
    int partial = 0;
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            const uint32_t px = p.getPixel32(x, y);
            const uint32_t a = px >> 24;
            if (a == 0) continue;
            partial += a < 255;
            // Straight alpha: a half-covered pixel is the text's colour at half alpha, not darker.
            const uint32_t want = x < orangeStart - 1 ? 0x3366cc : x > orangeStart + 1 ? 0xff8000 : px;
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
    EXPECT_NEAR(two.origin.x, one.origin.x, 0.5);
    // Within the box, which the picture never passes.
    EXPECT_GE(one.origin.x, 0);
    EXPECT_LE(one.origin.x + one.picture->width(), tf->boxWidth() + 1);

    // Huge text is drawn smaller and stretched, never past the largest picture.
    auto huge = field("Huge", 900);
    const TextRaster big = rasteriser.draw(*huge, 4);
    ASSERT_TRUE(big.picture);
    EXPECT_LT(big.scale, 1);
    EXPECT_LE(std::max(big.picture->width(), big.picture->height()), TextRasteriser::kMaxSide);
}

TEST_F(TextRasteriserTest, NothingToShowGivesNoPicture) {
    EXPECT_FALSE(rasteriser.draw(*field(""), 1).picture);
    EXPECT_FALSE(rasteriser.draw(*field("   "), 1).picture);
    EXPECT_FALSE(rasteriser.draw(*field("Hi"), 0).picture);
    auto shut = field("Hidden");
    shut->setAutoSize(TextAutoSize::None);
    shut->setWidth(0);
    EXPECT_FALSE(rasteriser.draw(*shut, 1).picture);
}

}  // namespace
}  // namespace platform
