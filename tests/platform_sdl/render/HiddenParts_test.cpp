/*
 * Draws a scene twice with one renderer, first whole and then with hidden parts left out, and
 * compares the two frames pixel by pixel and the fill reported for each. A table of scenes holds
 * functions that put patterned pictures on the stage, later ones over earlier ones, and says
 * whether the fill must drop. The scene is built once per test, so both draws see the same
 * objects. The renderer's switch must be set before each draw, and what the first draw uploaded or
 * kept may serve the second.
 */
#include "platform/render/HiddenParts.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/render/Renderer.h"
#include "platform_sdl/SdlTestSupport.h"

namespace platform {
namespace {

using testing::TestRenderer;
using Backend = TestRenderer::Backend;

// A picture whose every pixel differs from its neighbours, so a part drawn from the wrong
// texels shows; `alpha(x, y)` gives its alpha.
std::shared_ptr<PixelData> busy(int w, int h, const std::function<uint8_t(int, int)>& alpha) {
    std::vector<uint32_t> argb(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Each channel follows its own formula and wraps at 256. At (3, 2) red is 21 + 6 = 27,
            // green 6 + 22 = 28 and blue 3 ^ 2 = 1, so the texel is 0x1b1c01 below its alpha.
            const uint32_t rgb = (uint32_t(x * 7 + y * 3) & 0xff) << 16 |
                                 (uint32_t(x * y + 11 * y) & 0xff) << 8 | (uint32_t(x ^ y) & 0xff);
            argb[std::size_t(y) * w + x] = uint32_t(alpha(x, y)) << 24 | rgb;
        }
    return std::make_shared<PixelData>(w, h, std::move(argb));
}
uint8_t opaque(int, int) {
    return 255;
}
// A disc with a soft rim, clear outside it.
std::function<uint8_t(int, int)> disc(int w, int h) {
    return [w, h](int x, int y) {
        const double dx = (x + 0.5 - w / 2.0) / (w / 2.0), dy = (y + 0.5 - h / 2.0) / (h / 2.0);
        const double d = std::sqrt(dx * dx + dy * dy);
        // Full alpha is reached at d = 11/12, so a disc 400 px wide has a rim of about 17 px. The
        // clamp must come before the cast, as converting a double that does not fit in a uint8_t
        // is undefined.
        return uint8_t(std::clamp((1 - d) * 12 * 255, 0.0, 255.0));
    };
}
// A frame 30 px wide, clear inside.
uint8_t frame30(int x, int y, int w, int h) {
    return x < 30 || y < 30 || x >= w - 30 || y >= h - 30 ? 255 : 0;
}

struct Case {
    const char* name;
    int outputWidth, outputHeight;  // the output; the stage is 1024 x 600 on it
    std::function<void(Stage&)> build;
    bool leavesOut;  // some fill is saved
};

// What is left out must never change a pixel of the frame: each scene drawn with and without
// leaving hidden parts out gives the same pixels.
class HiddenPartsTest : public ::testing::TestWithParam<std::tuple<Backend, int>> {
protected:
    void SetUp() override { ASSERT_TRUE(video.ok) << SDL_GetError(); }
    testing::SdlVideo video;
    Runtime runtime;
};

std::shared_ptr<Bitmap> place(DisplayObjectContainer& parent, std::shared_ptr<PixelData> picture, double x,
                              double y, double scale = 1) {
    auto b = make<Bitmap>(std::move(picture));
    b->setPosition(x, y);
    b->setScaleX(scale);
    b->setScaleY(scale);
    parent.addChild(b);
    return b;
}

// Built once, on the first call, and shared by the suite's index range and the test body. A case
// makes its pictures when its build runs, not when the list is made. A case inserted in the middle
// shifts the index in the names of those after it.
const std::vector<Case>& cases() {
    static const std::vector<Case> all{
        {"a background under a soft disc and an opaque panel, one to one", 1024, 600,
         [](Stage& s) {
             place(s, busy(1024, 768, opaque), 0, -84);
             place(s, busy(400, 300, disc(400, 300)), 100, 150);
             place(s, busy(300, 200, opaque), 600, 300);
         },
         true},
        {"covers scaled and placed between pixels", 1024, 600,
         [](Stage& s) {
             place(s, busy(1024, 768, opaque), 0, -84);
             place(s, busy(300, 220, disc(300, 220)), 90.3, 140.6, 1.37);
             place(s, busy(300, 200, opaque), 520.5, 300.25, 0.83);
         },
         true},
        // Edges placed where the background's cells meet (its cells are 16 px, from 0 across
        // and 12 down): a cover zoomed in mixes its clear texels into its first opaque ones,
        // and the software renderer cuts a copy's width between pixels short.
        {"a hard-edged cover zoomed in, and an opaque one shrunk to a width between pixels", 1024, 600,
         [](Stage& s) {
             place(s, busy(1024, 768, opaque), 0, -84);
             // Ten clear columns at scale 4 put the hard edge at 135 + 40 = 175, one pixel before
             // the cells meet at 176. The mixing reaches the centre of the first opaque texel, at
             // 177, so the cell from 176 is not fully hidden.
             place(s, busy(80, 80, [](int x, int) { return uint8_t(x < 10 ? 0 : 255); }), 135, 108, 4);
             // 300 * 0.832 = 249.6, so the right edge is at 512.1, just past the cell border at
             // 512. A width cut to whole pixels would end before it and leave the last column of
             // that cell uncovered.
             place(s, busy(300, 200, opaque), 262.5, 300, 0.832);
             place(s, busy(420, 500, opaque), 600, 80);  // enough hidden to cut the background
         },
         true},
        {"a covered picture scaled, or placed between pixels, is drawn whole", 1024, 600,
         [](Stage& s) {
             place(s, busy(900, 700, opaque), -20, -60, 1.21);
             place(s, busy(1024, 768, opaque), -20.4, -84);
             place(s, busy(300, 200, opaque), 300, 200);
         },
         false},
        {"a stage scaled onto a larger output is drawn whole", 1280, 750,
         [](Stage& s) {
             // 1280 / 1024 and 750 / 600 are both 1.25: the stretch is even, yet no picture lands
             // one to one.
             place(s, busy(1024, 768, opaque), 0, -84);
             place(s, busy(400, 300, disc(400, 300)), 100, 150);
             place(s, busy(300, 200, opaque), 600, 300);
         },
         false},
        {"a frame of pieces under a panel, and a frame over the background", 1024, 600,
         [](Stage& s) {
             place(s, busy(1024, 768, opaque), 0, -84);
             // The top band lies at -84 to -54 and the bottom one at 654 to 684, both off the
             // stage, so just the two side bands show.
             place(s, busy(1024, 768, [](int x, int y) { return frame30(x, y, 1024, 768); }), 0, -84);
             place(s, busy(500, 400, [](int x, int y) { return frame30(x, y, 500, 400); }), 0, 0);
             place(s, busy(300, 200, opaque), 700, 420);
         },
         true},
        {"covers that are faded, clipped, turned or masked hide nothing", 1024, 600,
         [](Stage& s) {
             place(s, busy(1024, 768, opaque), 0, -84);
             place(s, busy(300, 200, opaque), 50, 50)->setAlpha(0.98);
             auto clipped = place(s, busy(300, 200, opaque), 400, 50);
             clipped->setClipRect(Rectangle{0, 0, 150, 100});
             place(s, busy(300, 200, opaque), 100, 350)->setRotation(20);
             auto masked = place(s, busy(300, 200, opaque), 600, 350);
             auto mask = make<Sprite>();
             mask->graphics.beginFill(0xffffff);
             mask->graphics.drawCircle(750, 450, 80);
             s.addChild(mask);
             masked->setMask(mask);
         },
         false},
        {"a faded covered picture under a cover", 1024, 600,
         [](Stage& s) {
             // A blended picture would show a cell drawn twice or an overlap between pieces, which
             // an opaque one would hide.
             place(s, busy(1024, 768, opaque), 0, -84)->setAlpha(0.6);
             place(s, busy(300, 200, opaque), 300, 200);
         },
         true},
    };
    return all;
}

TEST_P(HiddenPartsTest, LeavingHiddenPartsOutChangesNoPixel) {
    const auto [backend, index] = GetParam();
    const Case& c = cases()[index];
    TestRenderer r(backend, c.outputWidth, c.outputHeight);
    ASSERT_TRUE(r.renderer) << SDL_GetError();
    c.build(runtime.stage());
    auto draw = [&](bool leaveOut, double& fill) {
        r.renderer->hiddenParts().enabled = leaveOut;
        std::shared_ptr<PixelData> f;
        // The third with every picture uploaded and every layer that stays the same kept.
        for (int i = 0; i < 3; ++i) f = r.frame(runtime.stage());
        fill = r.renderer->lastFrame().fill;
        return f;
    };
    double fillAll = 0, fillShown = 0;
    const auto all = draw(false, fillAll);
    const auto shown = draw(true, fillShown);
    ASSERT_TRUE(all && shown);
    int differ = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < all->height(); ++y)
        for (int x = 0; x < all->width(); ++x)
            if (all->getPixel32(x, y) != shown->getPixel32(x, y) && differ++ == 0) firstX = x, firstY = y;
    EXPECT_EQ(differ, 0) << c.name << ": first at " << firstX << ", " << firstY;
    // Equal pixels alone would also pass if nothing were ever left out, so the fill has to drop
    // where something is hidden and stay exactly the same where nothing may be.
    if (c.leavesOut)
        EXPECT_LT(fillShown, fillAll) << c.name;
    else
        EXPECT_EQ(fillShown, fillAll) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Backends, HiddenPartsTest,
                         ::testing::Combine(::testing::Values(Backend::Gles2, Backend::Software),
                                            ::testing::Range(0, int(cases().size()))),
                         [](const auto& info) {
                             // The index stands for the scene, as test names take letters, digits
                             // and underscores but not the spaces and commas of the scene's own
                             // name.
                             return std::string(testing::backendName(std::get<0>(info.param))) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace platform
