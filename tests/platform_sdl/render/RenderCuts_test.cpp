#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform_sdl/SdlTestSupport.h"

namespace platform {
namespace {

using testing::TestRenderer;
using Backend = TestRenderer::Backend;

// Masks and clip rectangles: scissors where they are axis-aligned rectangles, layers elsewhere,
// and the same pixels on both back ends.
class RenderCutsTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        ASSERT_TRUE(video.ok) << SDL_GetError();
        r = std::make_unique<TestRenderer>(GetParam());
        ASSERT_TRUE(r->renderer);
    }
    // A 200 x 200 yellow square at (100, 100) in a container.
    std::shared_ptr<Sprite> square() {
        auto holder = make<Sprite>();
        holder->addChild(make<Bitmap>(testing::solid(200, 200, 0xffffff00)));
        holder->setPosition(100, 100);
        runtime.stage().addChild(holder);
        return holder;
    }
    testing::SdlVideo video;
    Runtime runtime;
    std::unique_ptr<TestRenderer> r;
};

TEST_P(RenderCutsTest, RectangleMaskIsAScissor) {
    auto holder = square();
    auto mask = make<Shape>();
    mask->graphics.beginFill(0);
    mask->graphics.drawRect(150, 150, 50, 100);  // in the stage's space
    holder->setMask(mask);
    auto f = r->frame(runtime.stage());
    EXPECT_EQ(r->renderer->lastFrame().layers, 0);
    EXPECT_TRUE(testing::near(*f, 175, 200, {255, 255, 0}));
    EXPECT_TRUE(testing::near(*f, 120, 200, {0, 0, 0}));
    EXPECT_TRUE(testing::near(*f, 175, 260, {0, 0, 0}));
}

TEST_P(RenderCutsTest, ClipRectCutsInLocalSpaceEvenWhenTurned) {
    auto holder = square();
    holder->setClipRect(Rectangle{0, 0, 100, 100});
    auto f = r->frame(runtime.stage());
    EXPECT_EQ(r->renderer->lastFrame().layers, 0);
    EXPECT_TRUE(testing::near(*f, 150, 150, {255, 255, 0}));
    EXPECT_TRUE(testing::near(*f, 250, 250, {0, 0, 0}));

    // Turned by 45 degrees the clip is a diamond: a layer cuts it.
    holder->setRotation(45);
    f = r->frame(runtime.stage());
    EXPECT_EQ(r->renderer->lastFrame().layers, 1);
    const Point inside = holder->localToGlobal({50, 50}), outside = holder->localToGlobal({150, 50});
    EXPECT_TRUE(testing::near(*f, inside.x, inside.y, {255, 255, 0}));
    EXPECT_TRUE(testing::near(*f, outside.x, outside.y, {0, 0, 0}));
}

TEST_P(RenderCutsTest, BitmapMaskKeepsContentByItsAlpha) {
    runtime.stage().addChild(make<Bitmap>(testing::solid(400, 400, 0xff0000ff)));  // blue behind
    auto holder = square();
    // Left half fully opaque, right half at half alpha.
    auto maskPixels = PixelData::create(200, 200, 0xffffffff);
    maskPixels->fillRect({100, 0, 100, 200}, 0x80ffffff);
    auto mask = make<Bitmap>(maskPixels);
    holder->addChild(mask);  // masks may live in the tree, where they are not drawn
    holder->setMask(mask);
    auto f = r->frame(runtime.stage());
    EXPECT_EQ(r->renderer->lastFrame().layers, 1);
    EXPECT_TRUE(testing::near(*f, 150, 200, {255, 255, 0}));
    EXPECT_TRUE(testing::near(*f, 250, 200, {128, 128, 127}, 8));  // half yellow over blue
    EXPECT_TRUE(testing::near(*f, 350, 200, {0, 0, 255}));
}

TEST_P(RenderCutsTest, LayersCompositeHalfTransparentContentWithoutDarkening) {
    runtime.stage().addChild(make<Bitmap>(testing::solid(400, 400, 0xff0000ff)));
    auto holder = square();
    holder->setAlpha(0.5);
    auto mask = make<Shape>();
    mask->graphics.beginFill(0);
    mask->graphics.drawCircle(200, 200, 90);
    holder->setMask(mask);
    auto f = r->frame(runtime.stage());
    // Half yellow over blue, as without the mask; a straight-alpha composite would give less.
    EXPECT_TRUE(testing::near(*f, 200, 200, {128, 128, 127}, 8));
    EXPECT_TRUE(testing::near(*f, 110, 110, {0, 0, 255}));
}

TEST_P(RenderCutsTest, NestedMasksIntersect) {
    auto holder = square();
    auto inner = make<Sprite>();
    inner->addChild(make<Bitmap>(testing::solid(200, 200, 0xffff00ff)));
    holder->addChild(inner);
    auto outerMask = make<Shape>();
    outerMask->graphics.beginFill(0);
    outerMask->graphics.drawCircle(200, 200, 80);
    holder->setMask(outerMask);
    auto innerMask = make<Shape>();
    innerMask->graphics.beginFill(0);
    innerMask->graphics.drawCircle(50, 100, 60);  // placed in the holder's space: (150, 200) on stage
    inner->setMask(innerMask);
    auto f = r->frame(runtime.stage());
    EXPECT_EQ(r->renderer->lastFrame().layers, 2);
    EXPECT_TRUE(testing::near(*f, 170, 200, {255, 0, 255}));  // in both circles
    EXPECT_TRUE(testing::near(*f, 230, 200, {255, 255, 0}));  // in the outer one only: the yellow beneath
    EXPECT_TRUE(testing::near(*f, 100, 200, {0, 0, 0}));      // in the inner one only
    EXPECT_TRUE(testing::near(*f, 110, 110, {0, 0, 0}));      // in neither
}

TEST_P(RenderCutsTest, EmptyMaskHidesEverything) {
    auto holder = square();
    holder->setMask(make<Shape>());
    auto f = r->frame(runtime.stage());
    EXPECT_TRUE(testing::near(*f, 200, 200, {0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Backends, RenderCutsTest, ::testing::Values(Backend::Gles2, Backend::Software),
                         [](const auto& info) { return std::string(testing::backendName(info.param)); });

}  // namespace
}  // namespace platform
