/*
 * Runs the blur, unpremultiply, silhouette and baking routines on tiny images and checks the
 * results against sums and pixels worked out beforehand. The blur returns a larger picture with
 * padding around the source, so the tests shift source coordinates by that padding before they
 * read it.
 */
#include "platform/render/PixelEffects.h"

#include <gtest/gtest.h>

#include <numeric>

namespace platform {
namespace {

uint64_t alphaSum(const std::vector<uint32_t>& px) {
    return std::accumulate(px.begin(), px.end(), uint64_t{0},
                           [](uint64_t s, uint32_t p) { return s + (p >> 24); });
}

TEST(PixelEffects, BlurSpreadsAlphaWithinItsReachAndKeepsItsMass) {
    std::vector<uint32_t> square(20 * 20, 0xffffffff);
    for (double blur : {0.0, 3.0, 12.0, 40.0}) {
        const auto out = pixels::blurredSilhouette(square, 20, 20, blur, blur, 1);
        const int reach = pixels::blurReach(blur);
        EXPECT_EQ(out.width, 20 + 2 * out.padX);
        EXPECT_GE(out.padX, reach);
        // Mass stays (rounding aside); nothing beyond the reach.
        EXPECT_NEAR(double(alphaSum(out.pixels)), 400.0 * 255, 400.0 * 255 * 0.03) << blur;
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) {
                // How far the pixel lies outside the square grown by the reach, or 0 within it.
                // With padX 5 and reach 3, columns 2 to 27 give 0 and column 1 gives 1.
                const int dx = std::max({out.padX - reach - x, x - (out.padX + 19 + reach), 0});
                const int dy = std::max({out.padY - reach - y, y - (out.padY + 19 + reach), 0});
                if (dx > 0 || dy > 0) {
                    ASSERT_EQ(out.pixels[y * out.width + x] >> 24, 0u) << blur;
                }
            }
        if (blur >= 3) {
            EXPECT_GT(out.pixels[out.padY * out.width + out.padX - 1] >> 24, 0u) << "spreads out";
        }
    }
}

TEST(PixelEffects, StrengthScalesTheGlowUpToOpaque) {
    std::vector<uint32_t> dot(9 * 9, 0);
    dot[4 * 9 + 4] = 0xffffffff;
    const auto weak = pixels::blurredSilhouette(dot, 9, 9, 6, 6, 1);
    const auto strong = pixels::blurredSilhouette(dot, 9, 9, 6, 6, 1000);
    // The dot at (4, 4) moves by the padding, and one index serves both pictures because they
    // share the same blur and size.
    const std::size_t centre = (weak.padY + 4) * weak.width + weak.padX + 4;
    EXPECT_LT(weak.pixels[centre] >> 24, 255u);
    EXPECT_EQ(strong.pixels[centre] >> 24, 255u);
    EXPECT_EQ(strong.pixels[centre] & 0xffffff, 0xffffffu);  // white: the filter colour comes by modulation
}

TEST(PixelEffects, UnpremultiplyRestoresStraightColourAndAppliesTheMask) {
    // 50% red, premultiplied: (128, 128, 0, 0) in ARGB order a, r, g, b.
    std::vector<uint32_t> px = {0x80800000, 0x00000000, 0xff00ff00};
    const std::vector<uint32_t> mask = {0xffffffff, 0xffffffff, 0x80ffffff};
    // Red 0x80 at alpha 0x80 comes back as 0xff, and zero alpha gives 0 with no division by zero.
    // The mask scales alpha alone: opaque green under 0x80 keeps its green at 0xff.
    pixels::unpremultiply(px, &mask);
    EXPECT_EQ(px[0], 0x80ff0000u);
    EXPECT_EQ(px[1], 0u);
    EXPECT_EQ(px[2], 0x8000ff00u);
}

TEST(PixelEffects, SilhouetteAndBakeFollowThePicture) {
    PixelData p(2, 1, {0x40123456, 0xff000000});
    EXPECT_EQ(pixels::whiteSilhouette(p), (std::vector<uint32_t>{0x40ffffff, 0xffffffff}));
    ColorTransform ct;
    ct.redOffset = -20;
    ct.alphaMultiplier = 0.5;
    const auto baked = pixels::baked(p, Paint(ct));
    // Red 0x12 is 18, so the offset of -20 takes it below zero, and the low end of the range is
    // compared too.
    EXPECT_EQ(baked[0], ct.apply(0x40123456));
    EXPECT_EQ(pixels::of(PixelData(2, 2)), std::vector<uint32_t>(4, 0xffffffff));
}

}  // namespace
}  // namespace platform
