#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/render/TextureCache.h"
#include "platform_sdl/SdlTestSupport.h"

namespace platform {
namespace {

using testing::TestRenderer;

// Draw runs and the texture cache, on the software renderer (they do not depend on the back end).
class RendererCachesTest : public ::testing::Test {
protected:
    void SetUp() override {
        r = std::make_unique<TestRenderer>(TestRenderer::Backend::Software);
        ASSERT_TRUE(r->renderer);
    }
    std::shared_ptr<Bitmap> add(const std::shared_ptr<PixelData>& p, double x) {
        auto b = make<Bitmap>(p);
        b->setX(x);
        runtime.stage().addChild(b);
        return b;
    }
    Runtime runtime;
    std::unique_ptr<TestRenderer> r;
};

TEST_F(RendererCachesTest, DrawRunsCountChangesOfTextureAndBlend) {
    // Small pictures and flat wide ones (a panel) share an atlas page, and so do solid shapes
    // drawn between them; a large picture (a room) has a texture of its own; a shape filled at
    // alpha 0 (a hit area) is not drawn at all. Pictures 12 px apart do not overlap, so a draw
    // joins the latest run of its texture unless it lies on a draw sent after that run.
    const auto a = testing::solid(10, 10, 0xffff0000), b = testing::solid(10, 10, 0xff00ff00);
    const auto big = testing::solid(600, 300, 0xff0000ff), wide = testing::solid(1000, 60, 0xff0000ff);
    auto shape = [this](double x, double alpha) {
        auto s = make<Shape>();
        s->graphics.beginFill(0x3080ff, alpha);
        s->graphics.drawRect(0, 0, 10, 10);
        s->graphics.endFill();
        s->setX(x);
        runtime.stage().addChild(s);
    };
    struct Case {
        const char* order;
        int runs, draws;
    } cases[] = {{"aaaa", 1, 4}, {"abab", 1, 4}, {"aacc", 2, 4}, {"acac", 3, 4}, {"cbca", 2, 4}, {"a", 1, 1},
                 {"", 0, 0},     {"asas", 1, 4}, {"ahah", 1, 2}, {"awbw", 1, 4}, {"sasc", 2, 4}};
    for (const auto& c : cases) {
        runtime.stage().removeChildren();
        double x = 0;
        for (const char* p = c.order; *p; ++p, x += 12) {
            if (*p == 's' || *p == 'h') {
                shape(x, *p == 's' ? 1 : 0);
            } else {
                add(*p == 'a' ? a : *p == 'b' ? b : *p == 'w' ? wide : big, x);
            }
        }
        r->renderer->render(runtime.stage());
        EXPECT_EQ(r->renderer->lastFrame().drawRuns, c.runs) << c.order;
        EXPECT_EQ(r->renderer->lastFrame().draws, c.draws) << c.order;
    }
    // A positive colour offset adds a second, additive draw: its own run, which a plain draw
    // beside it passes but one over it does not.
    for (const double second : {12.0, 5.0}) {
        runtime.stage().removeChildren();
        add(a, 0)->setTint(0xffffff, 0.5);
        add(a, second);
        r->renderer->render(runtime.stage());  // the silhouette goes on the page
        r->renderer->render(runtime.stage());
        EXPECT_EQ(r->renderer->lastFrame().drawRuns, second == 12 ? 2 : 3) << second;
    }
}

TEST_F(RendererCachesTest, PicturesUploadOnceAndAgainWhenTheyChange) {
    auto picture = testing::solid(8, 8, 0xffff0000);
    add(picture, 0);
    add(picture, 20);  // shared: one texture
    auto f = r->frame(runtime.stage());
    EXPECT_EQ(r->renderer->lastFrame().uploads, 1u);
    EXPECT_TRUE(testing::near(*f, 4, 4, {255, 0, 0}));

    f = r->frame(runtime.stage());
    EXPECT_EQ(r->renderer->lastFrame().uploads, 0u);

    picture->fillRect({0, 0, 8, 8}, 0xff0000ff);  // bumps the version
    f = r->frame(runtime.stage());
    EXPECT_EQ(r->renderer->lastFrame().uploads, 1u);
    EXPECT_TRUE(testing::near(*f, 24, 4, {0, 0, 255}));

    // A lost device: everything is made again, and still right.
    r->renderer->resetTextures();
    f = r->frame(runtime.stage());
    EXPECT_EQ(r->renderer->lastFrame().uploads, 1u);
    EXPECT_TRUE(testing::near(*f, 4, 4, {0, 0, 255}));
}

// A glow tweened from nothing to its height (as a hint's) is baked in whole steps, each used for
// the frames it serves, not once a frame; at rest it is baked at its own values, as a glow that
// never moved.
TEST_F(RendererCachesTest, AGlowOnItsWayIsBakedInStepsAndAtRestAsItIs) {
    auto glowing = add(testing::solid(40, 40, 0xffffffff), 100);
    glowing->setY(100);
    glowing->filters.push_back(GlowFilter{0xffcc00, 1, 0, 0, 0});
    r->frame(runtime.stage());
    const uint64_t before = r->renderer->textureUploads();
    const int frames = 48;  // 800 ms
    for (int i = 1; i <= frames; ++i) {
        auto& glow = std::get<GlowFilter>(glowing->filters[0]);
        glow.blurX = glow.blurY = 11.0 * i / frames;
        glow.strength = 12.0 * i / frames;
        r->frame(runtime.stage());
    }
    EXPECT_LE(r->renderer->textureUploads() - before, 24u);  // 48, one a frame, before
    const auto atRest = r->frame(runtime.stage());  // the values stood still for a frame

    TestRenderer fresh(TestRenderer::Backend::Software);
    EXPECT_TRUE(atRest->pixels() == fresh.frame(runtime.stage())->pixels());
}

// Sparkles: a white picture with colour offsets added (yellow to white) stays white, so each is
// one draw and overlapping ones go in one run, drawn as the plain picture is.
TEST_F(RendererCachesTest, WhiteSparklesWithOffsetsBatch) {
    auto star = PixelData::create(20, 20, 0);
    for (int y = 4; y < 16; ++y)
        for (int x = 4; x < 16; ++x) star->setPixel32(x, y, (x + y) % 3 ? 0xffffffff : 0x80ffffff);
    std::vector<std::shared_ptr<Bitmap>> sparkles;
    for (int i = 0; i < 20; ++i) {
        auto b = add(star, 100 + i * 6);  // each over the one before
        ColorTransform colour;
        colour.redOffset = colour.greenOffset = 255;
        colour.blueOffset = i * 12;
        b->setColorTransform(colour);
        sparkles.push_back(b);
    }
    const auto withOffsets = r->frame(runtime.stage());
    EXPECT_EQ(r->renderer->lastFrame().drawRuns, 1);
    for (auto& b : sparkles) b->setColorTransform({});
    EXPECT_TRUE(withOffsets->pixels() == r->frame(runtime.stage())->pixels());
}

TEST_F(RendererCachesTest, ANewPictureAtAFreedAddressIsNotMistakenForTheOld) {
    // Many short-lived pictures of different colours: each frame must show its own.
    for (uint32_t i = 0; i < 20; ++i) {
        runtime.stage().removeChildren();
        const uint32_t colour = 0xff000000 | (i * 12) << 16;
        add(testing::solid(4, 4, colour), 0);
        auto f = r->frame(runtime.stage());
        ASSERT_TRUE(testing::near(*f, 1, 1, {int(i * 12), 0, 0}, 1)) << i;
    }
}

TEST_F(RendererCachesTest, ShapesRedrawWhenTheirGraphicsChange) {
    auto shape = make<Shape>();
    shape->graphics.beginFill(0xff0000);
    shape->graphics.drawRect(0, 0, 10, 10);
    runtime.stage().addChild(shape);
    auto f = r->frame(runtime.stage());
    EXPECT_TRUE(testing::near(*f, 5, 5, {255, 0, 0}));
    shape->graphics.clear();
    shape->graphics.beginFill(0x00ff00);
    shape->graphics.drawRect(20, 0, 10, 10);
    f = r->frame(runtime.stage());
    EXPECT_TRUE(testing::near(*f, 5, 5, {0, 0, 0}));
    EXPECT_TRUE(testing::near(*f, 25, 5, {0, 255, 0}));
}

TEST_F(RendererCachesTest, SizeOnlyPicturesDrawOpaqueWhite) {
    add(std::make_shared<PixelData>(6, 6), 0);  // headless fixtures carry no pixels
    auto f = r->frame(runtime.stage());
    EXPECT_TRUE(testing::near(*f, 3, 3, {255, 255, 255}));
}

TEST_F(RendererCachesTest, APictureSentAheadIsOnTheDeviceBeforeItsFirstFrame) {
    // A background that can be read again from its file: once on the device its pixels go,
    // and nothing of the frame that shows it may read the file again (a long frame).
    int reads = 0;
    auto background = testing::solid(1024, 600, 0xff336699);
    background->setReload([&reads] {
        ++reads;
        return testing::solid(1024, 600, 0xff336699);
    });
    runtime.stage().sendAhead(background);
    bool smooth = false;
    EXPECT_FALSE(runtime.stage().nextAhead(smooth)) << "not in the frame that asked";
    runtime.clock().advanceFrames(1);
    auto ahead = runtime.stage().nextAhead(smooth);
    ASSERT_EQ(ahead, background);
    EXPECT_TRUE(smooth);
    r->renderer->render(runtime.stage(), ahead, smooth);
    EXPECT_EQ(r->renderer->lastFrame().uploads, 1u);
    EXPECT_TRUE(background->pixelsDropped());

    add(background, 0);  // drawn smoothed, as it was sent
    auto f = r->frame(runtime.stage());
    EXPECT_EQ(r->renderer->lastFrame().uploads, 0u);
    EXPECT_TRUE(r->renderer->lastFrame().clearSkipped);  // known opaque without reading it
    EXPECT_EQ(reads, 0);
    EXPECT_TRUE(testing::near(*f, 500, 300, {0x33, 0x66, 0x99}));

    // A picture let go before its turn is not sent.
    runtime.stage().sendAhead(testing::solid(300, 300, 0xffffffff));
    runtime.clock().advanceFrames(1);
    EXPECT_FALSE(runtime.stage().nextAhead(smooth));
}

// A large picture whose pixels went once it was on the device has its texture as its only copy:
// however long it stays off the stage (a mission map behind a whole play, held to be shown
// again), coming back reads no file.
TEST_F(RendererCachesTest, ALargePictureWhosePixelsWentKeepsItsTextureWhileItLives) {
    int reads = 0;
    auto background = testing::solid(1024, 600, 0xff336699);
    background->setReload([&reads] {
        ++reads;
        return testing::solid(1024, 600, 0xff336699);
    });
    auto shown = add(background, 0);
    r->frame(runtime.stage());
    ASSERT_TRUE(background->pixelsDropped());
    runtime.stage().removeChild(shown.get());
    for (int64_t i = 0; i <= TextureCache::kPictureIdleFrames; ++i) r->frame(runtime.stage());
    runtime.stage().addChild(shown);
    auto f = r->frame(runtime.stage());
    EXPECT_EQ(r->renderer->lastFrame().uploads, 0u);
    EXPECT_EQ(reads, 0);
    EXPECT_TRUE(testing::near(*f, 500, 300, {0x33, 0x66, 0x99}));
}

}  // namespace
}  // namespace platform
