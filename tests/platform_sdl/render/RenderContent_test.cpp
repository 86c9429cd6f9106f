/*
 * Builds small scenes on a fresh stage, draws them with each back end and checks chosen pixels, in
 * places along with the renderer's counts for the last frame. The scenes cover clips and buttons
 * that change between frames, vector shapes, skewed pictures, shadows, content drawn by a
 * registered painter, an output larger than the stage, and covers that spare the clear or the
 * objects beneath. At the default output size stage coordinates are read as frame pixels; at
 * another size the test scales them first. A change to the scene is checked after another frame is
 * drawn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform_sdl/SdlTestSupport.h"

namespace platform {
namespace {

using testing::Rgb;
using testing::TestRenderer;
using Backend = TestRenderer::Backend;

constexpr uint32_t kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff, kWhite = 0xffffffff;

// Stands in for content only a painter knows (as text fields will be).
class Badge : public DisplayObject {
public:
    // The size matches the picture the painter draws; the badge itself holds no pixels.
    Rectangle contentBounds() const override { return {0, 0, 10, 10}; }
    bool hasContent() const override { return true; }
};

class BadgePainter : public ContentPainter {
public:
    bool paint(const DisplayObject& object, RenderPass& pass, const Matrix& toSurface,
               const Paint& paint) override {
        // An object of another type is answered with false and nothing is drawn, while true means
        // the content is done.
        if (!dynamic_cast<const Badge*>(&object)) return false;
        // The matrix and paint go through unchanged, so the badge's place on the stage comes from
        // toSurface and not from the picture.
        pass.drawPicture(picture, true, toSurface, paint);
        return true;
    }
    std::shared_ptr<PixelData> picture = testing::solid(10, 10, 0xff00ffff);
};

class RenderContentTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override { ASSERT_TRUE(video.ok) << SDL_GetError(); }
    testing::SdlVideo video;
    Runtime runtime;
};

TEST_P(RenderContentTest, ClipsAndButtonsDrawWhatTheyShowNow) {
    TestRenderer r(GetParam());
    ASSERT_TRUE(r.renderer);
    auto clip = make<MovieClip>(std::vector<std::shared_ptr<const PixelData>>{
        testing::solid(20, 20, kRed), testing::solid(20, 20, kGreen)});
    clip->setPosition(20, 20);
    // Stopped, the clip stays on its first picture until gotoAndStop(2), which counts from 1 and
    // so picks the green one.
    clip->stop();
    runtime.stage().addChild(clip);
    auto up = make<Shape>();
    up->graphics.beginFill(0xff0000);
    up->graphics.drawRect(0, 0, 30, 30);
    // The states are up, over and down; the null leaves over without a picture of its own.
    auto button = make<SimpleButton>(up, nullptr, make<Bitmap>(testing::solid(30, 30, kBlue)));
    button->setPosition(80, 20);
    runtime.stage().addChild(button);

    auto f = r.frame(runtime.stage());
    EXPECT_TRUE(testing::near(*f, 30, 30, {255, 0, 0}));
    EXPECT_TRUE(testing::near(*f, 95, 35, {255, 0, 0}));
    clip->gotoAndStop(2);
    button->setState(SimpleButton::State::Down);
    f = r.frame(runtime.stage());
    EXPECT_TRUE(testing::near(*f, 30, 30, {0, 255, 0}));
    EXPECT_TRUE(testing::near(*f, 95, 35, {0, 0, 255}));
    button->setState(SimpleButton::State::Over);  // no over state: the up state shows
    f = r.frame(runtime.stage());
    EXPECT_TRUE(testing::near(*f, 95, 35, {255, 0, 0}));
}

TEST_P(RenderContentTest, OutlinesConcaveFillsSkewShadowsAndPainters) {
    TestRenderer r(GetParam());
    ASSERT_TRUE(r.renderer);
    auto painter = std::make_shared<BadgePainter>();
    r.renderer->addPainter(painter);

    auto frame = make<Shape>();  // an outline only
    // The line is centred on the rectangle's edge, so the left side covers 147 to 153 and the
    // sample at x = 150 falls in its middle.
    frame->graphics.lineStyle(6, 0xffffff);
    frame->graphics.drawRect(150, 20, 60, 60);
    runtime.stage().addChild(frame);

    auto star = make<Shape>();
    star->graphics.beginFill(0x00ff00);
    const double pi = 3.14159265358979;
    for (int i = 0; i <= 10; ++i) {
        // Even corners are tips at 40 px and odd ones notches at 15 px, starting at the top since
        // y grows downward. For i = 10, i % 10 is 0 and the radius is 40, so the path ends on its
        // first corner.
        const double a = -pi / 2 + (i % 10) * pi / 5, rr = i % 2 ? 15 : 40;
        if (i == 0)
            star->graphics.moveTo(300 + std::cos(a) * rr, 60 + std::sin(a) * rr);
        else
            star->graphics.lineTo(300 + std::cos(a) * rr, 60 + std::sin(a) * rr);
    }
    star->graphics.endFill();
    runtime.stage().addChild(star);

    auto skewed = make<Bitmap>(testing::quadrants(64, kRed, kGreen, kBlue, kWhite));
    // x becomes x + 0.5 * y + 400 and y becomes y + 20: the local point (16, 48) lands at (440,
    // 68).
    skewed->setMatrix({1, 0, 0.5, 1, 400, 20});
    runtime.stage().addChild(skewed);

    auto lit = make<Bitmap>(testing::solid(30, 30, kWhite));
    lit->setPosition(600, 20);
    DropShadowFilter shadow;
    shadow.distance = 10;
    shadow.angle = 0;
    shadow.color = 0xff0000;
    // Without blur the shadow is sharp and spans 610 to 640. The object hides it up to 630, which
    // leaves 10 px in view: 635 is red and 645 is bare.
    shadow.blurX = shadow.blurY = 0;
    lit->filters.push_back(shadow);
    runtime.stage().addChild(lit);

    auto badge = make<Badge>();
    badge->setPosition(700, 20);
    runtime.stage().addChild(badge);

    auto f = r.frame(runtime.stage());
    EXPECT_TRUE(testing::near(*f, 150, 50, {255, 255, 255}));  // on the outline
    EXPECT_TRUE(testing::near(*f, 180, 50, {0, 0, 0}));        // not filled
    EXPECT_TRUE(testing::near(*f, 300, 60, {0, 255, 0}));      // star centre
    // In the direction of an inner corner, 32 px is past the corner at 15 but short of the line
    // between the two tips, at 40 * cos(36 degrees) = 32.4. A fill of the star's convex hull would
    // colour this point.
    EXPECT_TRUE(testing::near(*f, 300 + std::cos(-pi / 2 + pi / 5) * 32, 60 + std::sin(-pi / 2 + pi / 5) * 32,
                              {0, 0, 0}));  // a notch between two tips
    // The points are the centres of the 32 px quarters, so smoothing where two colours meet does
    // not reach them.
    const struct {
        Point local;
        Rgb colour;
    } quads[] = {{{16, 16}, {255, 0, 0}},
                 {{48, 16}, {0, 255, 0}},
                 {{16, 48}, {0, 0, 255}},
                 {{48, 48}, {255, 255, 255}}};
    for (const auto& q : quads) {
        const Point p = skewed->localToGlobal(q.local);
        EXPECT_TRUE(testing::near(*f, p.x, p.y, q.colour)) << q.local.x << ", " << q.local.y;
    }
    EXPECT_TRUE(testing::near(*f, 615, 35, {255, 255, 255}));  // the object over its shadow
    EXPECT_TRUE(testing::near(*f, 635, 35, {255, 0, 0}));      // the shadow, 10 px to the right
    EXPECT_TRUE(testing::near(*f, 645, 35, {0, 0, 0}));
    EXPECT_TRUE(testing::near(*f, 705, 25, {0, 255, 255}));  // the painter drew the badge
}

TEST_P(RenderContentTest, TheStageStretchesOverTheWholeOutput) {
    TestRenderer r(GetParam(), 1280, 800);
    ASSERT_TRUE(r.renderer);
    auto square = make<Bitmap>(testing::solid(100, 100, kRed));
    square->setPosition(100, 100);
    runtime.stage().addChild(square);
    auto turned = make<Bitmap>(testing::quadrants(64, kRed, kGreen, kBlue, kWhite));
    turned->setPosition(600, 300);
    turned->setRotation(30);
    runtime.stage().addChild(turned);
    auto f = r.frame(runtime.stage());
    ASSERT_EQ(f->width(), 1280);
    // The stretch is 1.25 across and 1.333 down, so the square's sides fall at 125 and 250 across;
    // 98 * sx = 122.5 and 202 * sx = 252.5 lie just outside them.
    const double sx = 1280.0 / 1024, sy = 800.0 / 600;
    EXPECT_TRUE(testing::near(*f, 101 * sx, 101 * sy, {255, 0, 0}));
    EXPECT_TRUE(testing::near(*f, 199 * sx, 199 * sy, {255, 0, 0}));
    EXPECT_TRUE(testing::near(*f, 98 * sx, 150 * sy, {0, 0, 0}));
    EXPECT_TRUE(testing::near(*f, 202 * sx, 150 * sy, {0, 0, 0}));
    // Turned and stretched unevenly, the picture is skewed on screen: still where the matrix says.
    for (Point local : {Point{16, 16}, Point{48, 16}, Point{16, 48}, Point{48, 48}}) {
        const Point p = turned->localToGlobal(local);
        const uint32_t want =
            testing::quadrants(64, kRed, kGreen, kBlue, kWhite)->getPixel32(int(local.x), int(local.y));
        EXPECT_TRUE(testing::near(*f, p.x * sx, p.y * sy,
                                  {int(want >> 16 & 0xff), int(want >> 8 & 0xff), int(want & 0xff)}));
    }
}

TEST_P(RenderContentTest, AnOpaqueBackgroundIsDrawnUnblendedInThePlaceOfTheClear) {
    TestRenderer r(GetParam());
    ASSERT_TRUE(r.renderer);
    // No object in the scene is blue until the window's mark is added further down, so blue before
    // then comes from the clear.
    r.renderer->clearColor = {0, 0, 255, 255};
    auto screen = make<Sprite>();
    auto background = make<Bitmap>(testing::solid(Stage::kWidth, Stage::kHeight, kRed));
    screen->addChild(background);
    screen->addChild(make<Bitmap>(testing::solid(10, 10, kGreen)));
    runtime.stage().addChild(screen);

    auto f = r.frame(runtime.stage());
    EXPECT_TRUE(r.renderer->lastFrame().clearSkipped);
    EXPECT_TRUE(testing::near(*f, 5, 5, {0, 255, 0}));
    EXPECT_TRUE(testing::near(*f, 1000, 590, {255, 0, 0}));

    // Anything that lets the clear show through brings it back.
    const std::vector<std::function<void()>> uncover = {
        [&] { background->setX(1); },
        [&] { background->setAlpha(0.5); },
        [&] { screen->setVisible(false); },
        [&] {
            auto holed = testing::solid(Stage::kWidth, Stage::kHeight, kRed);
            holed->setPixel32(500, 300, 0x00000000);
            background->setPixelData(holed);
        },
    };
    for (std::size_t i = 0; i < uncover.size(); ++i) {
        // The earlier case is undone first, so each change has to bring the clear back by itself.
        background->setX(0);
        background->setAlpha(1);
        screen->setVisible(true);
        background->setPixelData(testing::solid(Stage::kWidth, Stage::kHeight, kRed));
        uncover[i]();
        f = r.frame(runtime.stage());
        EXPECT_FALSE(r.renderer->lastFrame().clearSkipped) << "case " << i;
    }
    // The last case left its one clear pixel at (500, 300), so the clear's blue shows there; this
    // check needs that case to stay last.
    EXPECT_TRUE(testing::near(*f, 500, 300, {0, 0, 255}));
    // An opaque picture faded out is blended again.
    background->setPixelData(testing::solid(Stage::kWidth, Stage::kHeight, kRed));
    background->setAlpha(0.5);
    f = r.frame(runtime.stage());
    EXPECT_TRUE(testing::near(*f, 500, 300, {128, 0, 127}));

    // A full-screen window with an opaque background over the screen: what lies beneath it is
    // not drawn at all, and what lies above it is.
    background->setAlpha(1);
    auto window = make<Sprite>();
    auto inside = make<Sprite>();
    inside->addChild(make<Bitmap>(testing::solid(Stage::kWidth + 10, Stage::kHeight + 10, kWhite)));
    window->addChild(make<Bitmap>(testing::solid(20, 20, kGreen)));  // beneath its background
    window->addChild(inside);
    auto mark = make<Bitmap>(testing::solid(10, 10, kBlue));
    mark->setPosition(500, 300);
    window->addChild(mark);
    runtime.stage().addChild(window);
    f = r.frame(runtime.stage());
    EXPECT_TRUE(r.renderer->lastFrame().clearSkipped);
    // The two are the white cover and the blue mark. The red background, its green square and the
    // green square beneath the cover are left out; once the cover fades, those three are drawn too
    // and make it 5.
    EXPECT_EQ(r.renderer->lastFrame().draws, 2);
    EXPECT_TRUE(testing::near(*f, 5, 5, {255, 255, 255}));
    EXPECT_TRUE(testing::near(*f, 505, 305, {0, 0, 255}));
    inside->setAlpha(0.99);  // no longer a cover: everything is drawn again
    r.frame(runtime.stage());
    EXPECT_EQ(r.renderer->lastFrame().draws, 5);
}

INSTANTIATE_TEST_SUITE_P(Backends, RenderContentTest, ::testing::Values(Backend::Gles2, Backend::Software),
                         [](const auto& info) { return std::string(testing::backendName(info.param)); });

}  // namespace
}  // namespace platform
