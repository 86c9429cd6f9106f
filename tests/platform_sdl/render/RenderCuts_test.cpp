#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

// A filled circle, as a figure or as a path of 64 corners (which only a layer cuts).
std::shared_ptr<Shape> circleMask(double x, double y, double radius, bool asPath) {
    auto mask = make<Shape>();
    mask->graphics.beginFill(0);
    if (!asPath) {
        mask->graphics.drawCircle(x, y, radius);
        return mask;
    }
    constexpr double kTurn = 6.283185307179586;
    for (int i = 0; i < 64; ++i) {
        const double x1 = x + radius * std::cos(kTurn * i / 64), y1 = y + radius * std::sin(kTurn * i / 64);
        if (i == 0) {
            mask->graphics.moveTo(x1, y1);
        } else {
            mask->graphics.lineTo(x1, y1);
        }
    }
    mask->graphics.endFill();
    return mask;
}

TEST_P(RenderCutsTest, NestedMasksIntersect) {
    // Convex figures cut the draws on the CPU on the GL back ends; paths, and every mask on the
    // software renderer, take a layer; mixed, a layer is cut by the convex mask around it.
    const bool cpu = GetParam() == Backend::Gles2;
    struct Case {
        bool outerPath, innerPath;
        int layersOnGl;
    } cases[] = {{false, false, 0}, {false, true, 1}, {true, false, 1}, {true, true, 2}};
    for (const auto& c : cases) {
        runtime.stage().removeChildren();
        auto holder = square();
        auto inner = make<Sprite>();
        inner->addChild(make<Bitmap>(testing::solid(200, 200, 0xffff00ff)));
        holder->addChild(inner);
        holder->setMask(circleMask(200, 200, 80, c.outerPath));
        inner->setMask(circleMask(50, 100, 60, c.innerPath));  // in the holder's space: (150, 200) on stage
        auto f = r->frame(runtime.stage());
        const std::string name =
            std::string(c.outerPath ? "path" : "circle") + " in " + (c.innerPath ? "path" : "circle");
        EXPECT_EQ(r->renderer->lastFrame().layers, cpu ? c.layersOnGl : 2) << name;
        EXPECT_TRUE(testing::near(*f, 170, 200, {255, 0, 255})) << name;  // in both circles
        EXPECT_TRUE(testing::near(*f, 230, 200, {255, 255, 0}))
            << name;  // in the outer one only: the yellow beneath
        EXPECT_TRUE(testing::near(*f, 100, 200, {0, 0, 0})) << name;      // in the inner one only
        EXPECT_TRUE(testing::near(*f, 110, 110, {0, 0, 0})) << name;      // in neither
        EXPECT_TRUE(testing::near(*f, 200, 125, {255, 255, 0})) << name;  // just inside the outer edge
        EXPECT_TRUE(testing::near(*f, 200, 115, {0, 0, 0})) << name;      // just outside it
    }
}

TEST_P(RenderCutsTest, TurnedRoundedRectangleMaskCutsTintedPicturesAndShapes) {
    // A bar's mask: a rounded rectangle, turned and scaled; what it cuts is a tinted picture, a
    // picture with a colour offset (a second, additive draw) and a shape.
    runtime.stage().addChild(make<Bitmap>(testing::solid(400, 400, 0xff0000ff)));
    auto holder = square();
    auto tinted = make<Bitmap>(testing::solid(60, 60, 0xffffffff));
    tinted->setTint(0xff0000, 0.5);  // half toward red: (255, 128, 128)
    tinted->setPosition(70, 70);
    holder->addChild(tinted);
    auto shape = make<Shape>();
    shape->graphics.beginFill(0x00ff00);
    shape->graphics.drawRect(0, 0, 60, 60);
    shape->setPosition(70, 0);
    holder->addChild(shape);
    auto mask = make<Shape>();
    mask->graphics.beginFill(0);
    mask->graphics.drawRoundRect(-50, -50, 100, 100, 20, 20);
    mask->setPosition(200, 200);
    mask->setRotation(45);
    mask->setScaleX(1.4);
    holder->setMask(mask);
    auto f = r->frame(runtime.stage());
    EXPECT_EQ(r->renderer->lastFrame().layers, GetParam() == Backend::Gles2 ? 0 : 1);
    // The mask's long axis runs down-right, 70 each way; its short one down-left, 50 each way.
    EXPECT_TRUE(testing::near(*f, 200, 200, {255, 128, 128}, 3));  // the tinted picture, inside
    EXPECT_TRUE(testing::near(*f, 239, 239, {255, 255, 0}));       // the yellow, inside
    EXPECT_TRUE(testing::near(*f, 215, 155, {0, 255, 0}));         // the shape, inside
    EXPECT_TRUE(testing::near(*f, 120, 120, {0, 0, 255}));         // beyond the long axis's end
    EXPECT_TRUE(testing::near(*f, 280, 120, {0, 0, 255}));         // beyond the short axis's end
    EXPECT_TRUE(testing::near(*f, 214, 271, {255, 255, 0}));       // inside a rounded corner
    EXPECT_TRUE(testing::near(*f, 214, 283, {0, 0, 255}));         // cut off by the rounding
}

TEST_P(RenderCutsTest, ConvexMaskKeepsTheRunGoing) {
    // Pictures from one atlas page, the middle one in a round-cornered bar: one run on the GL back
    // ends; a layer (content, mask, and its pixels from the page in the run after it) on the
    // software one, and from the next frame on only the pixels it kept there.
    const auto a = testing::solid(40, 20, 0xffff0000);
    for (double x : {0.0, 50.0, 100.0}) {
        auto bar = make<Bitmap>(a);
        bar->setX(x);
        runtime.stage().addChild(bar);
        if (x != 50) continue;
        auto mask = make<Shape>();
        mask->graphics.beginFill(0);
        mask->graphics.drawRoundRect(55, 0, 20, 20, 5, 5);
        bar->setMask(mask);
    }
    auto f = r->frame(runtime.stage());
    EXPECT_EQ(r->renderer->lastFrame().drawRuns, GetParam() == Backend::Gles2 ? 1 : 4);
    const auto again = r->frame(runtime.stage());
    EXPECT_EQ(r->renderer->lastFrame().drawRuns, 1);
    for (const auto& shown : {f, again}) {
        EXPECT_TRUE(testing::near(*shown, 65, 10, {255, 0, 0}));
        EXPECT_TRUE(testing::near(*shown, 52, 10, {0, 0, 0}));  // left of the mask
        EXPECT_TRUE(testing::near(*shown, 80, 10, {0, 0, 0}));  // right of it
    }
}

// A 2400 x 1600 mask opaque but for a soft round opening of 60 px at its middle.
std::shared_ptr<PixelData> maskWithOpening(bool farPixel) {
    auto p = testing::solid(2400, 1600, 0xffffffff);
    for (int y = 760; y < 840; ++y)
        for (int x = 1160; x < 1240; ++x) {
            const double d = std::hypot(x + 0.5 - 1200, y + 0.5 - 800);
            p->setPixel32(x, y, uint32_t(std::clamp((d - 30) / 8, 0.0, 1.0) * 255) << 24 | 0xffffff);
        }
    // Beyond the stage, not opaque: the layer must then reach there.
    if (farPixel) p->setPixel32(2, 2, 0xfeffffff), p->setPixel32(2397, 1597, 0xfeffffff);
    return p;
}

// A cover over the stage seen through a small opening of a large mask picture: the layer only
// over the opening, and the pixels a layer over the whole stage gives (on the software renderer,
// whose layers round through premultiplied pixels, within a level).
TEST_P(RenderCutsTest, MaskOpaqueButForAnOpeningLayersOnlyTheOpening) {
    std::shared_ptr<PixelData> frames[2];
    double area[2] = {};
    for (int far = 0; far < 2; ++far) {
        Runtime scene;
        auto room = make<Bitmap>(testing::quadrants(600, 0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff));
        scene.stage().addChild(room);
        auto cover = make<Sprite>();
        cover->addChild(make<Bitmap>(testing::solid(1400, 1100, 0xf205060a)));
        cover->setPosition(-200, -250);
        scene.stage().addChild(cover);
        auto mask = make<Sprite>();
        mask->addChild(make<Bitmap>(maskWithOpening(far == 1)));
        mask->setPosition(-1050, -650);  // the opening at (150, 150)
        scene.stage().addChild(mask);
        cover->setMask(mask);
        frames[far] = r->frame(scene.stage());
        area[far] = r->renderer->lastFrame().layerArea;
        EXPECT_EQ(r->renderer->lastFrame().layers, 1);
        scene.stage().removeChildren();
    }
    EXPECT_LE(area[0], 90 * 90);        // the opening's box and a pixel around it
    EXPECT_GT(area[1], 1000 * 580);  // all but a corner of the stage
    const int tolerance = GetParam() == Backend::Software ? 1 : 0;
    int worst = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 1024; ++x) {
            const uint32_t a = frames[0]->getPixel32(x, y), b = frames[1]->getPixel32(x, y);
            for (int shift : {0, 8, 16}) worst = std::max(worst, std::abs(int(a >> shift & 0xff) - int(b >> shift & 0xff)));
        }
    EXPECT_LE(worst, tolerance);
    EXPECT_TRUE(testing::near(*frames[0], 150, 150, {255, 0, 0}, 0));  // through the opening
    EXPECT_TRUE(testing::near(*frames[0], 100, 100, {18, 6, 10}));     // the room, darkened
    EXPECT_TRUE(testing::near(*frames[0], 800, 100, {5, 6, 10}));      // the cover alone
}

// An opaque cover seen through such an opening (a torch-lit room): the room beneath is drawn
// only around the opening, the cover around it goes out in one run on both back ends, and the
// pixels are those of the room drawn whole; the torch moves by half pixels as it glides.
TEST_P(RenderCutsTest, OpaqueCoverThroughAnOpeningDrawsTheRoomOnlyThere) {
    auto room = make<Bitmap>(testing::quadrants(600, 0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff));
    runtime.stage().addChild(room);
    auto cover = make<Sprite>();
    cover->addChild(make<Bitmap>(testing::solid(1400, 1100, 0xff05060a)));
    cover->setPosition(-200, -250);
    runtime.stage().addChild(cover);
    auto mask = make<Sprite>();
    mask->addChild(make<Bitmap>(maskWithOpening(false)));
    runtime.stage().addChild(mask);
    cover->setMask(mask);
    for (const double x : {-1050.0, -1000.5}) {
        mask->setPosition(x, -650);  // the opening at (150, 150), then at (199.5, 150)
        std::shared_ptr<PixelData> frames[2];
        Renderer::FrameStats stats[2];
        for (int cut = 0; cut < 2; ++cut) {
            r->renderer->hiddenParts().enabled = cut == 1;
            r->frame(runtime.stage());  // the mask's opening is known once it is on the device
            frames[cut] = r->frame(runtime.stage());
            stats[cut] = r->renderer->lastFrame();
        }
        SCOPED_TRACE(x);
        int differing = 0;
        for (int y = 0; y < 600; ++y)
            for (int px = 0; px < 1024; ++px)
                differing += frames[0]->getPixel32(px, y) != frames[1]->getPixel32(px, y);
        EXPECT_EQ(differing, 0);
        // The room's 600 x 600 but for about the opening's box in 16 px cells.
        EXPECT_GT(stats[0].fill - stats[1].fill, 600 * 600 - 128 * 128);
        // The room, the cover's bands, and the layer's content, mask and composite.
        EXPECT_LE(stats[1].drawRuns, 6) << stats[0].drawRuns;
        EXPECT_TRUE(testing::near(*frames[1], int(x) + 1200, 150, {255, 0, 0}, 0));  // through the opening
        EXPECT_TRUE(testing::near(*frames[1], 500, 400, {5, 6, 10}, 0));             // the cover alone
    }
}

// On the software renderer, which combines a layer on the CPU, a layer that holds what it held
// on the frame before is drawn again from its kept pixels; a change in it is drawn anew.
TEST_P(RenderCutsTest, ALayerThatStaysTheSameIsKeptUntilItChanges) {
    auto holder = make<Sprite>();
    auto bar = make<Bitmap>(testing::solid(100, 40, 0xffff0000));
    bar->setPosition(10, 10);
    holder->addChild(bar);
    runtime.stage().addChild(holder);
    auto mask = make<Shape>();  // two discs: no convex cut, a layer on both back ends
    mask->graphics.beginFill(0);
    mask->graphics.drawCircle(30, 30, 18);
    mask->graphics.drawCircle(90, 30, 18);
    runtime.stage().addChild(mask);
    holder->setMask(mask);
    const auto first = r->frame(runtime.stage());
    std::shared_ptr<PixelData> later;
    for (int i = 0; i < 2; ++i) later = r->frame(runtime.stage());
    EXPECT_EQ(r->renderer->lastFrame().layers, GetParam() == Backend::Software ? 0 : 1);
    int differing = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 1024; ++x) differing += first->getPixel32(x, y) != later->getPixel32(x, y);
    EXPECT_EQ(differing, 0);
    ColorTransform blue;
    blue.redMultiplier = 0;
    blue.blueOffset = 255;
    bar->setColorTransform(blue);
    const auto changed = r->frame(runtime.stage());
    EXPECT_TRUE(testing::near(*changed, 30, 30, {0, 0, 255}));
    EXPECT_TRUE(testing::near(*changed, 60, 30, {0, 0, 0}));  // between the discs
    mask->setX(40);
    const auto moved = r->frame(runtime.stage());
    EXPECT_TRUE(testing::near(*moved, 30, 30, {0, 0, 0}));
    EXPECT_TRUE(testing::near(*moved, 70, 30, {0, 0, 255}));
}

// The mask above held as its opening alone, as the file reader holds such a picture.
std::shared_ptr<PixelData> maskHeldInPart() {
    const auto whole = maskWithOpening(false);
    PixelData::Part part{whole->width(), whole->height(), 0, 0};
    int right = -1, bottom = -1;
    for (int y = 0; y < whole->height(); ++y)
        for (int x = 0; x < whole->width(); ++x)
            if (whole->getPixel32(x, y) != 0xffffffff) {
                part.x = std::min(part.x, x), part.y = std::min(part.y, y);
                right = std::max(right, x), bottom = y;
            }
    part.w = right - part.x + 1, part.h = bottom - part.y + 1;
    const auto opening = whole->copyRect({double(part.x), double(part.y), double(part.w), double(part.h)});
    return PixelData::surrounded(whole->width(), whole->height(), 0xffffffff, part, opening->pixels());
}

// A large mask of one colour all round its opening goes on the device as that part alone, and
// cuts as the whole picture would: placed in whole pixels or between them, scaled, and (shrunk
// so that it leaves part of the stage) with its colour filled in where the part does not reach.
// Held as its opening alone from the start, it cuts the same and is never made whole.
TEST_P(RenderCutsTest, AMaskOfOneColourButForItsOpeningCutsAsAWholeOneWould) {
    struct Placement {
        double x, y, scale;
    };
    for (const Placement& at : {Placement{-1050, -650, 1}, Placement{-1000.5, -650.25, 1},
                                Placement{-1000.3, -640.6, 0.96}, Placement{-570.4, -330, 0.6}}) {
        std::shared_ptr<PixelData> frames[3];
        for (int whole = 0; whole < 3; ++whole) {
            Runtime scene;
            scene.stage().addChild(
                make<Bitmap>(testing::quadrants(600, 0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff)));
            auto cover = make<Sprite>();
            cover->addChild(make<Bitmap>(testing::solid(1400, 1100, 0xff05060a)));
            cover->setPosition(-200, -250);
            scene.stage().addChild(cover);
            auto picture = whole == 2 ? maskHeldInPart() : maskWithOpening(false);
            // A pixel of another colour off the stage: the picture goes on the device whole.
            if (whole == 1) picture->setPixel32(2, 2, 0xfffffffe);
            auto mask = make<Sprite>();
            mask->addChild(make<Bitmap>(picture));
            mask->setPosition(at.x, at.y);
            mask->setScaleX(at.scale);
            mask->setScaleY(at.scale);
            scene.stage().addChild(mask);
            cover->setMask(mask);
            r->frame(scene.stage());
            frames[whole] = r->frame(scene.stage());
            if (whole == 2) EXPECT_LE(picture->heldBytes(), 100u * 100 * 4);
            scene.stage().removeChildren();
        }
        SCOPED_TRACE(::testing::Message() << at.x << ", " << at.y << " at " << at.scale);
        for (int other : {0, 2}) {
            int differing = 0, firstX = -1, firstY = -1;
            for (int y = 0; y < 600; ++y)
                for (int x = 0; x < 1024; ++x)
                    if (frames[other]->getPixel32(x, y) != frames[1]->getPixel32(x, y) && differing++ == 0)
                        firstX = x, firstY = y;
            EXPECT_EQ(differing, 0) << other << ": first at " << firstX << ", " << firstY;
        }
    }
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
