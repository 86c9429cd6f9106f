#include "platform/render/TextureAtlas.h"

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/TextField.h"
#include "platform/text/TextPainter.h"
#include "platform/text/TtfFontMetrics.h"
#include "platform_sdl/SdlTestSupport.h"

namespace platform {
namespace {

using testing::Rgb;
using testing::TestRenderer;
using Backend = TestRenderer::Backend;

Rgb rgbOf(uint32_t argb) {
    return {int((argb >> 16) & 0xff), int((argb >> 8) & 0xff), int(argb & 0xff)};
}

// A colour of its own for each of many pictures.
uint32_t colourOf(int i) {
    return 0xff000000 | ((37u * i + 90) & 0xff) << 16 | ((71u * i + 40) & 0xff) << 8 |
           ((113u * i + 20) & 0xff);
}

// Small pictures drawn from shared pages, on both back ends.
class TextureAtlasTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        ASSERT_TRUE(video.ok) << SDL_GetError();
        r = std::make_unique<TestRenderer>(GetParam());
        ASSERT_TRUE(r->renderer) << SDL_GetError();
    }
    std::shared_ptr<Bitmap> add(const std::shared_ptr<PixelData>& picture, double x, double y,
                                double scale = 1) {
        auto b = make<Bitmap>(picture);
        b->setPosition(x, y);
        b->setScaleX(scale);
        b->setScaleY(scale);
        runtime.stage().addChild(b);
        return b;
    }
    std::shared_ptr<PixelData> frame() { return r->frame(runtime.stage()); }
    const Renderer::FrameStats& last() const { return r->renderer->lastFrame(); }
    std::size_t pages() const { return r->renderer->atlasPages(); }

    testing::SdlVideo video;
    Runtime runtime;
    std::unique_ptr<TestRenderer> r;
};

TEST_P(TextureAtlasTest, ARoomWithSixtyObjectsAndALineOfTextDrawsInAFewRuns) {
    auto metrics = TtfFontMetrics::forAssets({});
    runtime.setFontMetrics(metrics);
    r->renderer->addPainter(std::make_shared<TextPainter>(metrics->fonts()));
    add(testing::solid(1024, 768, 0xff403850), 0, -84);
    // Sixty different object pictures, scattered, a third turned, some mirrored, sizes varied.
    std::vector<std::shared_ptr<Bitmap>> objects;
    for (int i = 0; i < 60; ++i) {
        auto b = add(testing::solid(96, 96, colourOf(i)), 40 + (i * 149) % 900,
                     30 + (i * 83 + i * i * 7) % 520, 0.6 + (i % 5) * 0.12);
        if (i % 3 == 0) b->setRotation((i * 37) % 360 - 180.0);
        if (i % 7 == 0) b->setScaleX(-b->scaleX());
        objects.push_back(b);
    }
    auto text = make<TextField>();
    text->setDefaultFormat(TextFormat::of("_TimesBd", 24, 0xffffff));
    text->setAutoSize(TextAutoSize::Left);
    text->setText("Find all the hidden objects in the room: 12 left");
    text->setPosition(200, 560);
    runtime.stage().addChild(text);

    for (int pass = 0; pass < 2; ++pass) {
        auto f = frame();
        ASSERT_TRUE(f);
        EXPECT_LE(last().drawRuns, 10) << "frame " << pass;
        EXPECT_EQ(last().draws, 62);
        EXPECT_EQ(pages(), 1u);
        // Each object whose middle no later one comes near shows its own colour there.
        auto near = [](const Rectangle& r, Point p) {
            return Rectangle{r.x - 1, r.y - 1, r.width + 2, r.height + 2}.contains(p);
        };
        int seen = 0;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const Point middle = objects[i]->localToGlobal({48, 48});
            bool covered = near(text->getBounds(nullptr), middle);
            for (std::size_t j = i + 1; j < objects.size() && !covered; ++j)
                covered = near(objects[j]->getBounds(nullptr), middle);
            if (covered) continue;
            ++seen;
            EXPECT_TRUE(testing::near(*f, middle.x, middle.y, rgbOf(colourOf(int(i))))) << "object " << i;
        }
        EXPECT_GT(seen, 20);
    }
}

TEST_P(TextureAtlasTest, AChangedPictureShowsItsNewPixelsInItsPlace) {
    // Neighbours on the page, drawn eight times their size with smoothing: edges that sampled
    // the neighbour would show its colour.
    auto red = testing::solid(8, 8, 0xffff0000), green = testing::solid(8, 8, 0xff00ff00);
    add(red, 10, 10, 8);
    add(green, 100, 10, 8);
    const Point redEdges[] = {{10, 42}, {73, 42}, {42, 10}, {42, 73}, {10, 10}, {73, 73}};
    auto f = frame();
    EXPECT_EQ(last().uploads, 2u);
    EXPECT_EQ(last().drawRuns, 1);
    for (const Point& p : redEdges)
        EXPECT_TRUE(testing::near(*f, p.x, p.y, {255, 0, 0})) << p.x << ", " << p.y;
    EXPECT_TRUE(testing::near(*f, 100, 42, {0, 255, 0}));

    red->fillRect({0, 0, 8, 8}, 0xff0000ff);
    red->setPixel32(7, 7, 0xffffffff);
    f = frame();
    EXPECT_EQ(last().uploads, 1u);
    EXPECT_EQ(last().drawRuns, 1);
    EXPECT_EQ(pages(), 1u);
    EXPECT_TRUE(testing::near(*f, 42, 42, {0, 0, 255}));
    EXPECT_TRUE(testing::near(*f, 10, 73, {0, 0, 255}));
    EXPECT_TRUE(testing::near(*f, 73, 73, {255, 255, 255}));
    EXPECT_TRUE(testing::near(*f, 103, 70, {0, 255, 0}));
    EXPECT_TRUE(testing::near(*f, 163, 42, {0, 255, 0}));

    f = frame();
    EXPECT_EQ(last().uploads, 0u);
}

TEST_P(TextureAtlasTest, ManyPicturesFillMorePagesAndAllDrawRight) {
    // 256 px pictures: 49 to a page. Each drawn at a sixteenth, in rows.
    std::vector<std::shared_ptr<PixelData>> pictures;
    auto placeAll = [&] {
        runtime.stage().removeChildren();
        for (int i = 0; i < int(pictures.size()); ++i)
            add(pictures[i], 20 + (i % 20) * 24, 20 + (i / 20) * 24, 1.0 / 16);
    };
    for (int i = 0; i < 60; ++i) pictures.push_back(testing::solid(256, 256, colourOf(i)));
    placeAll();
    auto f = frame();
    EXPECT_EQ(pages(), 2u);
    EXPECT_EQ(last().drawRuns, 2);
    for (int i = 0; i < 60; ++i)
        EXPECT_TRUE(testing::near(*f, 28 + (i % 20) * 24, 28 + (i / 20) * 24, rgbOf(colourOf(i)))) << i;

    // Pictures gone: their places are free, and an emptied page is let go but one.
    pictures.clear();
    runtime.stage().removeChildren();
    frame();
    EXPECT_EQ(pages(), 1u);
    for (int i = 0; i < 60; ++i) pictures.push_back(testing::solid(256, 256, colourOf(i + 60)));
    placeAll();
    f = frame();
    EXPECT_EQ(pages(), 2u);
    for (int i = 0; i < 60; ++i)
        EXPECT_TRUE(testing::near(*f, 28 + (i % 20) * 24, 28 + (i / 20) * 24, rgbOf(colourOf(i + 60)))) << i;
}

TEST_P(TextureAtlasTest, ALargeMostlyClearPictureDrawsInPiecesFromAPageAndLooksTheSame) {
    // A 600 x 500 frame, 40 px wide, with a dot in its clear middle; drawn over a small picture,
    // stretched and smoothed.
    auto frameArt = std::make_shared<PixelData>(600, 500);
    frameArt->fillRect({0, 0, 600, 500}, 0xffd02020);
    frameArt->fillRect({40, 40, 520, 420}, 0x00000000);
    frameArt->fillRect({290, 240, 20, 20}, 0xff2020d0);
    frameArt->fillRect({0, 64, 40, 64}, 0xff2020d0);  // blue from a cut between pieces down
    add(testing::solid(20, 20, 0xff20d020), 300, 100);
    add(frameArt, 10, 10, 1.1);
    for (int pass = 0; pass < 2; ++pass) {
        auto f = frame();
        ASSERT_TRUE(f);
        EXPECT_EQ(last().drawRuns, 1) << pass;
        EXPECT_GT(last().draws, 2);
        // The clear, then about half of the frame's box: its clear middle is not drawn.
        EXPECT_LT(last().fill, 1024 * 600 + 0.6 * 660 * 550 + 400);
        const Point red[] = {{12, 12}, {30, 300}, {660, 550}, {400, 30}};
        for (const Point& p : red) EXPECT_TRUE(testing::near(*f, p.x, p.y, {208, 32, 32})) << p.x << ", " << p.y;
        EXPECT_TRUE(testing::near(*f, 10 + 300 * 1.1, 10 + 250 * 1.1, {32, 32, 208}));
        EXPECT_TRUE(testing::near(*f, 310, 110, {32, 208, 32}));  // seen through the middle
        // At the cut between two pieces (64 down in the picture) red meets blue. The first row of
        // the lower piece samples across the cut as one texture would: smoothed, it mixes in red.
        EXPECT_TRUE(testing::near(*f, 20, 78, {208, 32, 32}, 40));
        EXPECT_TRUE(testing::near(*f, 20, 83, {32, 32, 208}));
        if (GetParam() == Backend::Gles2) {
            const Rgb mixed = testing::rgbAt(*f, 20, 80);
            EXPECT_GT(mixed.r, 60);
            EXPECT_GT(mixed.b, 60);
        }
    }
}

TEST_P(TextureAtlasTest, ADeviceResetKeepsDrawing) {
    auto small = testing::quadrants(32, 0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff);
    add(small, 10, 10);
    add(testing::solid(20, 20, 0xffffff00), 60, 10);
    add(testing::solid(600, 300, 0xff00ffff), 10, 100);  // a texture of its own
    auto check = [&](const PixelData& f) {
        EXPECT_TRUE(testing::near(f, 18, 18, {255, 0, 0}));
        EXPECT_TRUE(testing::near(f, 34, 34, {255, 255, 255}));
        EXPECT_TRUE(testing::near(f, 70, 20, {255, 255, 0}));
        EXPECT_TRUE(testing::near(f, 200, 120, {0, 255, 255}));
    };
    check(*frame());
    EXPECT_EQ(last().uploads, 3u);
    for (int i = 0; i < 2; ++i) {
        r->renderer->resetTextures();
        EXPECT_EQ(pages(), 0u);
        check(*frame());
        EXPECT_EQ(last().uploads, 3u);
        EXPECT_EQ(pages(), 1u);
    }
    // A large picture that can be read again keeps only its copy on the device, and a reset
    // reads it once more.
    int reads = 0;
    auto large = testing::solid(600, 300, 0xff00ffff);
    large->setReload([&reads] {
        ++reads;
        return testing::solid(600, 300, 0xff00ffff);
    });
    add(large, 10, 100);
    check(*frame());
    EXPECT_TRUE(large->pixelsDropped());
    EXPECT_EQ(reads, 0);
    r->renderer->resetTextures();
    check(*frame());
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(large->pixelsDropped());

    // And a change after the reset still lands.
    small->fillRect({0, 0, 32, 32}, 0xff000080);
    auto f = frame();
    EXPECT_EQ(last().uploads, 1u);
    EXPECT_TRUE(testing::near(*f, 34, 34, {0, 0, 128}));
}

INSTANTIATE_TEST_SUITE_P(Backends, TextureAtlasTest, ::testing::Values(Backend::Gles2, Backend::Software),
                         [](const auto& info) { return std::string(testing::backendName(info.param)); });

}  // namespace
}  // namespace platform
