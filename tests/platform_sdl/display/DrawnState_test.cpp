#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/text/TextPainter.h"
#include "platform/text/TtfFontMetrics.h"
#include "platform/tween/TweenManager.h"
#include "platform_sdl/AppTestSupport.h"
#include "platform_sdl/SdlTestSupport.h"

namespace platform {
namespace {

using testing::TestRenderer;

bool samePixels(const PixelData& a, const PixelData& b) {
    return a.width() == b.width() && a.height() == b.height() && a.pixels() == b.pixels();
}

// A stage with one of each thing the renderer draws: pictures, a shape, a text line, a clip, a
// masked group (its mask outside the tree), a clipped group, a button and a glowing group with
// a hidden child.
struct Scene {
    Runtime runtime;
    std::shared_ptr<TtfFontMetrics> metrics = TtfFontMetrics::forAssets({});
    std::shared_ptr<Bitmap> picture, inMask, stretched;
    std::shared_ptr<Shape> shape, disc;
    std::shared_ptr<TextField> text;
    std::shared_ptr<MovieClip> clip;
    std::shared_ptr<Sprite> masked, clipped, glowing, hidden;
    std::shared_ptr<SimpleButton> button;

    Scene() {
        runtime.setFontMetrics(metrics);
        Stage& stage = runtime.stage();
        picture = make<Bitmap>(testing::quadrants(64, 0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff));
        picture->setPosition(20, 20);
        stage.addChild(picture);

        shape = make<Shape>();
        shape->graphics.beginFill(0x3366cc);
        shape->graphics.drawRect(60, 20, 60, 40);  // over the picture
        stage.addChild(shape);

        text = make<TextField>();
        TextFormat white;
        white.size = 20;
        white.color = 0xffffff;
        text->setDefaultFormat(white);
        text->setText("Gloamhall");
        text->setPosition(200, 20);
        text->setWidth(200);
        stage.addChild(text);

        clip = make<MovieClip>(std::vector<std::shared_ptr<const PixelData>>{
            testing::solid(40, 40, 0xffff8800), testing::solid(40, 40, 0xff0088ff)});
        clip->gotoAndStop(1);
        clip->setPosition(420, 20);
        stage.addChild(clip);

        masked = make<Sprite>();
        inMask = make<Bitmap>(testing::solid(100, 100, 0xffffff00));
        masked->addChild(inMask);
        masked->setPosition(20, 150);
        disc = make<Shape>();
        disc->graphics.beginFill(0xffffff);
        disc->graphics.drawCircle(70, 200, 40);
        masked->setMask(disc);
        stage.addChild(masked);

        clipped = make<Sprite>();
        clipped->addChild(make<Bitmap>(testing::solid(100, 100, 0xff00ffff)));
        clipped->setPosition(200, 150);
        clipped->setClipRect(Rectangle{0, 0, 50, 100});
        stage.addChild(clipped);

        auto up = make<Bitmap>(testing::solid(60, 30, 0xff444444));
        auto down = make<Bitmap>(testing::solid(60, 30, 0xffcccccc));
        button = make<SimpleButton>(up, up, down, up);
        button->setPosition(350, 150);
        stage.addChild(button);

        // Scaled by a step that is no whole number of pixels: a part that cuts it must not
        // step through its texels otherwise than the whole frame does.
        stretched = make<Bitmap>(testing::quadrants(40, 0xc0ff0000, 0x8000ff00, 0xff0000ff, 0x60ffffff));
        stretched->setPosition(600, 20);
        stretched->setScale(1.37);
        stage.addChild(stretched);

        glowing = make<Sprite>();
        glowing->addChild(make<Bitmap>(testing::solid(40, 40, 0xffffffff)));
        hidden = make<Sprite>();
        hidden->addChild(make<Bitmap>(testing::solid(10, 10, 0xffffffff)));
        hidden->setVisible(false);
        glowing->addChild(hidden);
        glowing->setPosition(500, 150);
        glowing->filters.push_back(GlowFilter{0xff0000, 1, 8, 8, 2});
        stage.addChild(glowing);
    }
    ~Scene() { runtime.stage().removeChildren(); }
};

// A change that alters a pixel, or not (a hidden child's move only moves the glow's box).
struct Change {
    const char* what;
    bool alters;
    std::function<void(Scene&)> make;
};

std::vector<Change> changesOfEveryKind() {
    return {
        {"moved", true, [](Scene& s) { s.picture->setX(30); }},
        {"scaled", true, [](Scene& s) { s.picture->setScale(1.5); }},
        {"turned", true, [](Scene& s) { s.picture->setRotation(30); }},
        {"faded", true, [](Scene& s) { s.picture->setAlpha(0.5); }},
        {"hidden", true, [](Scene& s) { s.shape->setVisible(false); }},
        {"tinted", true, [](Scene& s) { s.picture->setTint(0x00ff00, 0.5); }},
        {"skewed", true, [](Scene& s) { s.shape->setMatrix({1, 0, 0.5, 1, 0, 0}); }},
        {"pixels edited", true, [](Scene& s) { s.picture->editablePixels().fillRect({0, 0, 20, 20}, 0xff000000); }},
        {"picture swapped", true, [](Scene& s) { s.picture->setPixelData(testing::solid(64, 64, 0xff808080)); }},
        {"shape redrawn", true,
         [](Scene& s) {
             s.shape->graphics.clear();
             s.shape->graphics.beginFill(0xcc3366);
             s.shape->graphics.drawRect(60, 20, 60, 40);
         }},
        {"text", true, [](Scene& s) { s.text->setText("Hall"); }},
        {"clip frame", true, [](Scene& s) { s.clip->gotoAndStop(2); }},
        {"moved over a scaled picture", true, [](Scene& s) { s.clip->setPosition(623, 37); }},
        {"mask moved", true, [](Scene& s) { s.disc->setX(20); }},
        {"mask redrawn", true, [](Scene& s) { s.disc->graphics.drawRect(20, 150, 20, 20); }},
        {"mask taken off", true, [](Scene& s) { s.masked->setMask(nullptr); }},
        {"inside the mask", true, [](Scene& s) { s.inMask->setPixelData(testing::solid(100, 100, 0xffff00ff)); }},
        {"group moved", true, [](Scene& s) { s.clipped->setX(260); }},
        {"group faded", true, [](Scene& s) { s.clipped->setAlpha(0.4); }},
        {"clip rectangle", true, [](Scene& s) { s.clipped->setClipRect(Rectangle{0, 0, 80, 100}); }},
        {"button state", true, [](Scene& s) { s.button->setState(SimpleButton::State::Down); }},
        {"glow strength", true, [](Scene& s) { std::get<GlowFilter>(s.glowing->filters[0]).strength = 6; }},
        {"glow taken off", true, [](Scene& s) { s.glowing->filters.clear(); }},
        {"hidden child of a glow moved", false, [](Scene& s) { s.hidden->setPosition(-30, -30); }},
        {"child added", true,
         [](Scene& s) { s.runtime.stage().addChild(make<Bitmap>(testing::solid(30, 30, 0xff00ff00))); }},
        {"child removed", true, [](Scene& s) { s.shape->removeFromParent(); }},
        {"children reordered", true, [](Scene& s) { s.runtime.stage().setChildIndex(s.picture.get(), 9); }},
        {"stage scaled", true, [](Scene& s) { s.runtime.stage().setScale(0.5); }},
    };
}

// Each change that alters a pixel is seen, and a tree left as it was is not.
TEST(DrawnState, EveryKindOfChangeIsSeenAndAStillTreeIsNot) {
    testing::SdlVideo video;
    ASSERT_TRUE(video.ok);
    for (const Change& change : changesOfEveryKind()) {
        SCOPED_TRACE(change.what);
        Scene scene;
        TestRenderer r(TestRenderer::Backend::Software);
        ASSERT_TRUE(r.renderer);
        r.renderer->addPainter(std::make_shared<TextPainter>(scene.metrics->fonts()));
        Stage& stage = scene.runtime.stage();
        EXPECT_TRUE(stage.takeChanges());  // nothing drawn yet
        const auto before = r.frame(stage);
        EXPECT_FALSE(stage.takeChanges());
        change.make(scene);
        EXPECT_TRUE(stage.takeChanges());
        const auto after = r.frame(stage);
        EXPECT_EQ(!samePixels(*before, *after), change.alters);
        EXPECT_FALSE(stage.takeChanges());
        stage.forgetDrawn();
        EXPECT_TRUE(stage.takeChanges());
    }
}

// Where a frame drawn in parts is kept: the software renderer over its surface, GL on the
// window (an offscreen pbuffer here) and GL on a target of its own.
struct KeptFrame {
    TestRenderer::Backend backend;
    bool onWindow;
    const char* name;
};
constexpr KeptFrame kKeptFrames[] = {
    {TestRenderer::Backend::Software, true, "Software"},
    {TestRenderer::Backend::Gles2, true, "Gles2 on the window"},
    {TestRenderer::Backend::Gles2, false, "Gles2 on a target"},
};

void keepAs(Renderer& renderer, const KeptFrame& kept) {
    renderer.keepFrameOnTarget = true;  // as on a GPU, whatever draws GL here
    renderer.keepFrameOnWindow = kept.onWindow;
    // SDL's offscreen driver draws GL on a pbuffer, which keeps its pixels.
    if (kept.onWindow && std::string(SDL_GetCurrentVideoDriver()) == "offscreen") {
        EXPECT_TRUE(renderer.device().keepsWindowPixels());
    }
}

// One scene drawn by two renderers of a kind: one keeping its frame and drawing it in parts,
// the other drawing each frame whole.
struct PartsAgainstWhole {
    TestRenderer parts, whole;
    Scene scene;
    explicit PartsAgainstWhole(const KeptFrame& kept) : parts(kept.backend), whole(kept.backend) {
        if (!ok()) return;
        keepAs(*parts.renderer, kept);
        for (TestRenderer* r : {&parts, &whole})
            r->renderer->addPainter(std::make_shared<TextPainter>(scene.metrics->fonts()));
    }
    bool ok() const { return parts.renderer && whole.renderer; }
};

// Runs `body` once for each way a frame is kept, over a fresh scene and its two renderers.
void forEachKeptFrame(const std::function<void(PartsAgainstWhole&)>& body) {
    testing::SdlVideo video;
    ASSERT_TRUE(video.ok);
    for (const KeptFrame& kept : kKeptFrames) {
        SCOPED_TRACE(kept.name);
        PartsAgainstWhole r(kept);
        ASSERT_TRUE(r.ok());
        body(r);
    }
}

// Plays `frames` frames of the scene: each one that changed is drawn in parts on the kept frame
// and must equal the same frame drawn whole. Returns how many were drawn in parts, not whole.
int playDrawnInPartsAsWhole(PartsAgainstWhole& r, int frames) {
    Stage& stage = r.scene.runtime.stage();
    int drawnInParts = 0;
    for (int frame = 0; frame < frames; ++frame) {
        r.scene.runtime.clock().advanceFrames(1);
        if (!stage.takeChanges()) continue;
        r.parts.renderer->renderChanges(stage, stage.drawnChanges());
        if (r.parts.renderer->lastFrame().redrawn < 1) ++drawnInParts;
        const auto inParts = r.parts.renderer->readKept();
        const auto full = r.whole.frame(stage);
        if (!inParts || !full || !samePixels(*inParts, *full)) {
            ADD_FAILURE() << "frame " << frame << " drawn in parts is not the frame drawn whole";
            break;
        }
    }
    return drawnInParts;
}

// The frame drawn again only where a change says it may differ equals the frame drawn whole,
// pixel for pixel, wherever it is kept, and only a part is drawn where the change is local.
TEST(DrawnState, AFrameDrawnOnlyWhereItChangedIsTheWholeFrame) {
    testing::SdlVideo video;
    ASSERT_TRUE(video.ok);
    for (const KeptFrame& kept : kKeptFrames) {
        for (const Change& change : changesOfEveryKind()) {
            SCOPED_TRACE(std::string(kept.name) + ": " + change.what);
            Scene scene;
            TestRenderer r(kept.backend);
            ASSERT_TRUE(r.renderer);
            keepAs(*r.renderer, kept);
            r.renderer->addPainter(std::make_shared<TextPainter>(scene.metrics->fonts()));
            Stage& stage = scene.runtime.stage();
            ASSERT_TRUE(stage.takeChanges());
            r.renderer->renderChanges(stage, stage.drawnChanges());
            EXPECT_EQ(r.renderer->lastFrame().redrawn, 1);  // the first frame whole
            change.make(scene);
            ASSERT_TRUE(stage.takeChanges());
            r.renderer->renderChanges(stage, stage.drawnChanges());
            const double redrawn = r.renderer->lastFrame().redrawn;
            const auto inParts = r.renderer->readKept();
            DrawnChanges all;
            all.any = all.whole = true;
            r.renderer->renderChanges(stage, all);
            const auto whole = r.renderer->readKept();
            ASSERT_TRUE(inParts && whole);
            EXPECT_TRUE(samePixels(*inParts, *whole));
            if (std::string(change.what) != "stage scaled") {
                EXPECT_LT(redrawn, 0.2);
            }
        }
    }
}

// Over a scene that moves, fades, turns and plays a clip, every frame drawn in parts on the
// kept frame equals the same frame drawn whole by another renderer.
TEST(DrawnState, FramesDrawnInPartsStayTheWholeFrames) {
    forEachKeptFrame([](PartsAgainstWhole& r) {
        Scene& s = r.scene;
        Stage& stage = s.runtime.stage();
        auto& tweens = s.runtime.tweens();
        tweens.to(s.picture, 300, {{"x", 300}, {"y", 90}, {"rotation", 45}});
        tweens.to(s.clipped, 200, {{"alpha", 0.3}, {"x", 120}}, TweenOptions().delay(100));
        tweens.to(s.glowing, 250, {{"glowStrength", 5}, {"y", 250}});
        tweens.delayedCall(150, [&] { s.text->setText("Hall"); });
        tweens.delayedCall(200, [&] { s.shape->removeFromParent(); });
        tweens.delayedCall(250, [&] { stage.addChild(s.shape); });
        s.clip->gotoAndPlay(1);
        EXPECT_GT(playDrawnInPartsAsWhole(r, 30), 10);
    });
}

// Forty flakes drifting and turning all over the scene, over its masked, clipped and glowing
// groups and its button: each frame is drawn in parts (many, joined into fewer, each walking
// only what reaches it), never whole, and equals the same frame drawn whole.
TEST(DrawnState, ManySmallChangesAllOverAreDrawnInParts) {
    forEachKeptFrame([](PartsAgainstWhole& r) {
        TestRenderer &parts = r.parts, &whole = r.whole;
        Scene& s = r.scene;
        Stage& stage = s.runtime.stage();
        for (int i = 0; i < 40; ++i) {
            auto flake = make<Bitmap>(testing::solid(8, 8, 0xc0ffffff));
            flake->setPosition((i * 211) % 900, 130 + (i * 37) % 150);
            stage.addChild(flake);
            s.runtime.tweens().to(flake, 500, {{"x", flake->x() + 40}, {"y", flake->y() + 30}, {"rotation", 25}});
        }
        ASSERT_TRUE(stage.takeChanges());
        parts.renderer->renderChanges(stage, stage.drawnChanges());
        for (int frame = 0; frame < 20; ++frame) {
            s.runtime.clock().advanceFrames(1);
            ASSERT_TRUE(stage.takeChanges());
            parts.renderer->renderChanges(stage, stage.drawnChanges());
            EXPECT_LT(parts.renderer->lastFrame().redrawn, 0.3) << "frame " << frame;
            const auto inParts = parts.renderer->readKept();
            const auto full = whole.frame(stage);
            ASSERT_TRUE(inParts && full);
            ASSERT_TRUE(samePixels(*inParts, *full)) << "frame " << frame;
        }
    });
}

// A torch over the scene, as a torch-lit room draws it: a dark cover masked by a picture opaque
// all round a round opening, with changes beside the opening and across its edges (a note rising
// over it, an object under the cover drifting, a clip playing), then the torch moved. Every frame
// drawn in parts equals the frame drawn whole: what the bands around the opening draw is cut to
// each part, so no further part of a frame may skip it.
TEST(DrawnState, ATorchIsDrawnInPartsAsWhole) {
    forEachKeptFrame([](PartsAgainstWhole& r) {
        Scene& s = r.scene;
        Stage& stage = s.runtime.stage();
        auto cover = make<Sprite>();
        cover->addChild(make<Bitmap>(testing::solid(1024, 600, 0xff101828)));
        auto opening = std::make_shared<PixelData>(1600, 1200, std::vector<uint32_t>(1600 * 1200, 0xffffffffu));
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 160; ++x)
                if ((x - 80) * (x - 80) + (y - 80) * (y - 80) < 80 * 80) opening->setPixel32(720 + x, 520 + y, 0);
        auto mask = make<Bitmap>(opening);
        mask->setPosition(-560, -420);
        cover->setMask(mask);
        stage.addChild(cover);
        auto& tweens = s.runtime.tweens();
        // The opening at (160, 100)-(320, 260): a note rises over its left edge, an object
        // under the cover drifts across its right one.
        auto note = make<Bitmap>(testing::quadrants(40, 0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff));
        note->setPosition(130, 220);
        stage.addChild(note);
        auto under = make<Bitmap>(testing::quadrants(30, 0xffffff00, 0xff00ffff, 0xffff00ff, 0xff808080));
        under->setPosition(300, 150);
        stage.addChildAt(under, 0);
        tweens.to(note, 500, {{"y", 40}, {"alpha", 0.3}});
        tweens.to(under, 500, {{"x", 340}, {"y", 180}});
        tweens.to(mask, 300, {{"x", -600}}, TweenOptions().delay(600));
        tweens.to(s.picture, 500, {{"alpha", 0.2}, {"x", 240}});
        s.clip->gotoAndPlay(1);
        EXPECT_GT(playDrawnInPartsAsWhole(r, 45), 20);
    });
}

// Frames drawn and frames left out over a scene that moves, fades, plays a clip through and
// changes its text, then stands still: every frame left out is the one last drawn, pixel for pixel.
TEST(DrawnState, AFrameLeftOutIsTheFrameLastDrawn) {
    testing::SdlVideo video;
    ASSERT_TRUE(video.ok);
    TestRenderer r(TestRenderer::Backend::Software);
    ASSERT_TRUE(r.renderer);
    Scene s;
    r.renderer->addPainter(std::make_shared<TextPainter>(s.metrics->fonts()));
    Stage& stage = s.runtime.stage();
    auto& tweens = s.runtime.tweens();
    tweens.to(s.picture, 300, {{"x", 80}, {"rotation", 45}});
    tweens.to(s.masked, 200, {{"alpha", 0.3}}, TweenOptions().delay(400));
    tweens.to(s.glowing, 250, {{"glowStrength", 5}});
    tweens.delayedCall(700, [&] { s.text->setText("Hall"); });
    tweens.delayedCall(800, [&] { s.button->setState(SimpleButton::State::Down); });
    s.clip->loop = false;
    s.clip->gotoAndPlay(1);

    std::shared_ptr<PixelData> shown;
    int drawn = 0, leftOut = 0;
    for (int frame = 0; frame < 90; ++frame) {
        s.runtime.clock().advanceFrames(1);
        const bool changed = stage.takeChanges();
        const auto frameNow = r.frame(stage);
        if (changed) {
            shown = frameNow;
            ++drawn;
        } else {
            ++leftOut;
            ASSERT_TRUE(shown);
            EXPECT_TRUE(samePixels(*frameNow, *shown)) << "frame " << frame;
        }
    }
    EXPECT_GT(drawn, 20);    // the moving part
    EXPECT_GT(leftOut, 20);  // the still part, and the pause between the moves
}

// On the real clock the loop draws a still stage once, and again after a change or when the
// window's pixels may be gone; on the virtual clock it draws every turn.
TEST(DrawnState, TheLoopDrawsOnlyWhatChanged) {
    for (const bool virtualClock : {false, true}) {
        SCOPED_TRACE(virtualClock ? "virtual clock" : "real clock");
        AppConfig config = testing::StartedApp::config(320, 200);
        config.virtualClock = virtualClock;
        Runtime runtime;
        App app(runtime, config);
        ASSERT_TRUE(app.start());
        auto picture = make<Bitmap>(testing::solid(40, 40, 0xffff0000));
        runtime.stage().addChild(picture);
        for (int turn = 0; turn < 5; ++turn) app.step();
        EXPECT_EQ(app.framesDrawn(), virtualClock ? 5u : 1u);
        picture->setX(10);
        app.step();
        app.step();
        EXPECT_EQ(app.framesDrawn(), virtualClock ? 7u : 2u);
        SDL_Event exposed{};
        exposed.type = SDL_WINDOWEVENT;
        exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
        exposed.window.windowID = SDL_GetWindowID(app.window());
        SDL_PushEvent(&exposed);
        app.step();
        EXPECT_EQ(app.framesDrawn(), virtualClock ? 8u : 3u);
        runtime.stage().removeChildren();
    }
}

}  // namespace
}  // namespace platform
