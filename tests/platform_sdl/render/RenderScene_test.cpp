#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/text/TextPainter.h"
#include "platform/text/TtfFontMetrics.h"
#include "platform_sdl/SdlTestSupport.h"

namespace platform {
namespace {

using testing::Rgb;
using testing::TestRenderer;
using Backend = TestRenderer::Backend;

constexpr uint32_t kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff, kWhite = 0xffffffff;

// The fixture scene: a plain bitmap, a turned and mirrored one, a container masked by a circle,
// a tinted bitmap (colour offset), a glowing one, a half-transparent one, a vector shape and a
// text field in the game's own font.
struct Scene {
    Runtime runtime;
    std::shared_ptr<TtfFontMetrics> metrics = TtfFontMetrics::forAssets({});
    std::shared_ptr<Bitmap> plain, turned, tinted, glowing, faded;
    std::shared_ptr<Sprite> masked;
    std::shared_ptr<Shape> circle, disc;
    std::shared_ptr<TextField> text;

    Scene() {
        runtime.setFontMetrics(metrics);
        Stage& stage = runtime.stage();
        auto picture = testing::quadrants(64, kRed, kGreen, kBlue, kWhite);
        plain = make<Bitmap>(picture);
        plain->setPosition(20, 20);
        stage.addChild(plain);

        turned = make<Bitmap>(picture);
        turned->setPosition(200, 200);
        turned->setRotation(90);
        turned->setScaleX(-1.5);
        stage.addChild(turned);

        masked = make<Sprite>();
        masked->setPosition(300, 20);
        masked->addChild(make<Bitmap>(testing::solid(100, 100, 0xffffff00)));
        circle = make<Shape>();
        circle->graphics.beginFill(0xffffff);
        circle->graphics.drawCircle(350, 70, 40);
        masked->setMask(circle);
        stage.addChild(masked);

        tinted = make<Bitmap>(testing::solid(64, 64, 0xff808080));
        tinted->setPosition(450, 20);
        tinted->setTint(0xff0000, 0.5);
        stage.addChild(tinted);

        glowing = make<Bitmap>(testing::solid(40, 40, kWhite));
        glowing->setPosition(600, 40);
        GlowFilter glow;
        glow.color = 0x00ff00;
        glow.blurX = glow.blurY = 12;
        glow.strength = 2;
        glowing->filters.push_back(glow);
        stage.addChild(glowing);

        faded = make<Bitmap>(testing::solid(50, 50, kRed));
        faded->setPosition(700, 20);
        faded->setAlpha(0.5);
        stage.addChild(faded);

        disc = make<Shape>();
        disc->graphics.beginFill(0x0000ff);
        disc->graphics.drawCircle(0, 0, 30);
        disc->setPosition(850, 60);
        stage.addChild(disc);

        text = make<TextField>();
        text->setDefaultFormat(TextFormat::of("_TimesBd", 32, 0xffffff));
        text->setAutoSize(TextAutoSize::Left);
        text->setText("Gloamhall");
        text->setPosition(400, 300);
        stage.addChild(text);
    }
};

class RenderSceneTest : public ::testing::TestWithParam<Backend> {
protected:
    testing::SdlVideo video;
};

TEST_P(RenderSceneTest, FixtureSceneDrawsWhereTheTreeSays) {
    ASSERT_TRUE(video.ok) << SDL_GetError();
    TestRenderer r(GetParam());
    ASSERT_TRUE(r.renderer) << SDL_GetError();
    if (GetParam() == Backend::Gles2) {
        ASSERT_EQ(r.renderer->capabilities().name, "opengles2");
        EXPECT_TRUE(r.renderer->capabilities().customBlend);
    } else {
        EXPECT_FALSE(r.renderer->capabilities().customBlend);
    }
    Scene s;
    r.renderer->addPainter(std::make_shared<TextPainter>(s.metrics->fonts()));
    auto frame = r.frame(s.runtime.stage());
    ASSERT_TRUE(frame);
    const PixelData& f = *frame;

    // Plain bitmap: its quadrants where they are.
    EXPECT_TRUE(testing::near(f, 36, 36, {255, 0, 0}));
    EXPECT_TRUE(testing::near(f, 68, 36, {0, 255, 0}));
    EXPECT_TRUE(testing::near(f, 36, 68, {0, 0, 255}));
    EXPECT_TRUE(testing::near(f, 68, 68, {255, 255, 255}));
    EXPECT_TRUE(testing::near(f, 10, 10, {0, 0, 0}));

    // Turned and mirrored: each quadrant's centre lands where the object's matrix sends it.
    const struct {
        Point local;
        Rgb colour;
    } quads[] = {{{16, 16}, {255, 0, 0}},
                 {{48, 16}, {0, 255, 0}},
                 {{16, 48}, {0, 0, 255}},
                 {{48, 48}, {255, 255, 255}}};
    for (const auto& q : quads) {
        const Point p = s.turned->localToGlobal(q.local);
        EXPECT_TRUE(testing::near(f, p.x, p.y, q.colour)) << "local " << q.local.x << ", " << q.local.y;
    }

    // Masked by a circle: inside shows, the bitmap's corners do not.
    EXPECT_TRUE(testing::near(f, 350, 70, {255, 255, 0}));
    EXPECT_TRUE(testing::near(f, 350 + 35, 70, {255, 255, 0}));
    EXPECT_TRUE(testing::near(f, 305, 25, {0, 0, 0}));
    EXPECT_TRUE(testing::near(f, 395, 115, {0, 0, 0}));
    EXPECT_TRUE(testing::near(f, 350 + 28, 70 + 28, {0, 0, 0}));  // just outside, on the diagonal

    // Tint half-way to red: 128 * 0.5 + 255 * 0.5 in red, 128 * 0.5 elsewhere.
    EXPECT_TRUE(testing::near(f, 482, 52, {192, 64, 64}, 3));

    // Glow: green just outside the bitmap, nothing far away, the bitmap itself white.
    const Rgb beside = testing::rgbAt(f, 597, 60);
    EXPECT_GT(beside.g, 80);
    EXPECT_LT(beside.r, 30);
    EXPECT_TRUE(testing::near(f, 560, 60, {0, 0, 0}));
    EXPECT_TRUE(testing::near(f, 620, 60, {255, 255, 255}));

    // Half alpha over black.
    EXPECT_TRUE(testing::near(f, 725, 45, {128, 0, 0}, 3));
    // The vector circle, and not its bounding box.
    EXPECT_TRUE(testing::near(f, 850, 60, {0, 0, 255}));
    EXPECT_TRUE(testing::near(f, 850 + 27, 60 + 27, {0, 0, 0}));

    // The text: white glyphs inside its box, and none below it.
    int inBox = 0, below = 0;
    for (int y = 300; y < 300 + int(s.text->height()); ++y)
        for (int x = 400; x < 400 + int(s.text->width()); ++x) inBox += testing::rgbAt(f, x, y).r > 200;
    for (int x = 400; x < 400 + int(s.text->width()); ++x)
        below += testing::rgbAt(f, x, 300 + s.text->height() + 2).r;
    EXPECT_GT(inBox, 150);
    EXPECT_EQ(below, 0);

    // The circle cuts the draws on the CPU where triangles sample as copies do.
    EXPECT_EQ(r.renderer->lastFrame().layers, GetParam() == Backend::Gles2 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, RenderSceneTest, ::testing::Values(Backend::Gles2, Backend::Software),
                         [](const auto& info) { return std::string(testing::backendName(info.param)); });

}  // namespace
}  // namespace platform
