/*
 * Draws a grey object for each colour case, first as a bitmap and then as a solid shape, all in
 * one frame, and compares the middle of each with the colour the case must give. A case pairs a
 * function that dresses the object or its holder with the wanted colour. Placing and reading use
 * the same grid formula and must be changed together. The test runs once for each of the two
 * render backends.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform_sdl/SdlTestSupport.h"

namespace platform {
namespace {

using testing::Rgb;
using testing::TestRenderer;
using Backend = TestRenderer::Backend;

// Offsets keep the values a new ColorTransform has.
ColorTransform multipliers(double r, double g, double b, double a = 1) {
    ColorTransform ct;
    ct.redMultiplier = r, ct.greenMultiplier = g, ct.blueMultiplier = b, ct.alphaMultiplier = a;
    return ct;
}

// Each case dresses a 40 x 40 mid-grey object (or what holds it) and names the colour that
// must come out over black; every path of the colour code has one: modulation, the added
// white silhouette, CPU baking, colour matrices, and solid fills.
struct ColourCase {
    const char* name;
    // Called once the object is in its holder and the holder is on the stage.
    std::function<void(Stage&, DisplayObject& object, Sprite& holder)> dress;
    Rgb want;
};

// The grey is 128 in each channel, so multipliers 0.5, 1 and 0.25 give 64, 128 and 32. The half
// blue tint keeps 64 of each channel and adds about 128 to blue, making 192.
const ColourCase kCases[] = {
    {"multipliers",
     [](Stage&, DisplayObject& o, Sprite&) { o.setColorTransform(multipliers(0.5, 1, 0.25)); },
     {64, 128, 32}},
    {"positive offsets", [](Stage&, DisplayObject& o, Sprite&) { o.setTint(0x0000ff, 0.5); }, {64, 64, 192}},
    {"negative offset",
     [](Stage&, DisplayObject& o, Sprite&) {
         ColorTransform ct;
         // 128 - 100 = 28 in red; the other channels stay at 128.
         ct.redOffset = -100;
         o.setColorTransform(ct);
     },
     {28, 128, 128}},
    {"multiplier above one",
     [](Stage&, DisplayObject& o, Sprite&) { o.setColorTransform(multipliers(1.5, 1, 1)); },
     {192, 128, 128}},
    {"alpha offset",
     [](Stage&, DisplayObject& o, Sprite&) {
         ColorTransform ct;
         // Alpha drops from 255 to 127, about half, so the grey over black shows as 64.
         ct.alphaOffset = -128;
         o.setColorTransform(ct);
     },
     {64, 64, 64}},
    {"grey colour matrix on a parent",
     [](Stage&, DisplayObject& o, Sprite& holder) {
         o.setColorTransform(multipliers(1, 0, 0));  // red only, then greyed by the parent
         holder.filters.push_back(ColorMatrixFilter::grey());
     },
     {40, 40, 40}},
    {"parent offset over child multiplier",
     [](Stage&, DisplayObject& o, Sprite& holder) {
         // The child's transform comes first: 128 * 0.5 = 64, then the parent adds 100 to green
         // for 164. The other way round green would be 114.
         o.setColorTransform(multipliers(0.5, 0.5, 0.5));
         ColorTransform ct;
         ct.greenOffset = 100;
         holder.setColorTransform(ct);
     },
     {64, 164, 64}},
    {"white flash at half alpha",
     [](Stage&, DisplayObject& o, Sprite&) {
         // A full tint replaces the grey with 255, and half alpha over black brings that to 128.
         o.setTint(0xffffff, 1);
         o.setAlpha(0.5);
     },
     {128, 128, 128}},
    {"white flash inside a masked layer",
     [](Stage&, DisplayObject& o, Sprite& holder) {
         o.setTint(0xffffff, 1);
         auto mask = make<Shape>();
         mask->graphics.beginFill(0);
         // In the holder's coordinates the circle is centred on the 40 x 40 object, so it covers
         // the point that is read.
         mask->graphics.drawCircle(20, 20, 18);
         holder.addChild(mask);
         holder.setMask(mask);
     },
     {255, 255, 255}},
};

class ColorEffectsTest : public ::testing::TestWithParam<Backend> {
protected:
    testing::SdlVideo video;
};

TEST_P(ColorEffectsTest, EveryColourPathGivesTheTransformedColour) {
    ASSERT_TRUE(video.ok) << SDL_GetError();
    TestRenderer r(GetParam());
    ASSERT_TRUE(r.renderer);
    Runtime runtime;
    const auto grey = testing::solid(40, 40, 0xff808080);
    int i = 0;
    for (const auto& c : kCases) {
        auto holder = make<Sprite>();
        // Eight objects to a row, 60 apart, which leaves 20 pixels between neighbours. The ninth,
        // i = 8, starts the second row at 20, 80.
        holder->setPosition(20 + 60 * (i % 8), 20 + 60 * (i / 8));
        std::shared_ptr<DisplayObject> object = make<Bitmap>(grey);
        holder->addChild(object);
        runtime.stage().addChild(holder);
        c.dress(runtime.stage(), *object, *holder);
        ++i;
    }
    // The same cases once more on a solid shape: fills take any transform exactly.
    for (const auto& c : kCases) {
        auto holder = make<Sprite>();
        holder->setPosition(20 + 60 * (i % 8), 20 + 60 * (i / 8));
        auto shape = make<Shape>();
        shape->graphics.beginFill(0x808080);
        shape->graphics.drawRect(0, 0, 40, 40);
        holder->addChild(shape);
        runtime.stage().addChild(holder);
        // i runs on from the first loop, so the shapes follow the bitmaps on the grid.
        c.dress(runtime.stage(), *shape, *holder);
        ++i;
    }
    auto f = r.frame(runtime.stage());
    const int count = static_cast<int>(std::size(kCases));
    // Objects from index count on are the shapes, and k % count finds their case again. The point
    // read is 20 pixels into the object each way, its centre; a channel may be off by 4.
    for (int k = 0; k < 2 * count; ++k) {
        const auto& c = kCases[k % count];
        EXPECT_TRUE(testing::near(*f, 40 + 60 * (k % 8), 40 + 60 * (k / 8), c.want, 4))
            << c.name << (k < count ? " (bitmap)" : " (shape)");
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, ColorEffectsTest, ::testing::Values(Backend::Gles2, Backend::Software),
                         [](const auto& info) { return std::string(testing::backendName(info.param)); });

}  // namespace
}  // namespace platform
