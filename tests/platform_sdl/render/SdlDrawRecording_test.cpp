#include "platform/render/SdlDrawRecording.h"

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

// The benchmark's floor: a frame's submissions recorded at the device and issued again straight
// to SDL make the same draws, the same runs and the same picture.
class SdlDrawRecordingTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        ASSERT_TRUE(video.ok) << SDL_GetError();
        r = std::make_unique<TestRenderer>(GetParam());
        ASSERT_TRUE(r->renderer);
    }
    std::shared_ptr<Bitmap> add(DisplayObjectContainer& into, const std::shared_ptr<PixelData>& p, double x,
                                double y) {
        auto b = make<Bitmap>(p);
        b->setPosition(x, y);
        into.addChild(b);
        return b;
    }
    SdlRenderDevice& device() { return static_cast<SdlRenderDevice&>(r->renderer->device()); }
    // The window painted over, so that the replay has to draw every pixel again.
    void paintOver() {
        device().setTarget(nullptr);
        device().clear(Rgba{255, 0, 255, 255});
    }

    testing::SdlVideo video;
    Runtime runtime;
    std::unique_ptr<TestRenderer> r;
};

TEST_P(SdlDrawRecordingTest, ReplayIssuesTheRecordedDrawsAndRunsAndMakesTheSamePicture) {
    // What a room draws: a backdrop of its own, small pictures from an atlas page (one tinted,
    // one turned, one mirrored), a solid shape, a clipped group and a mask of two discs (a layer).
    Stage& stage = runtime.stage();
    add(stage, testing::solid(700, 400, 0xff204060), 0, 0);
    const auto red = testing::solid(30, 30, 0xffff0000), green = testing::solid(24, 40, 0xff00c000);
    add(stage, red, 720, 20);
    add(stage, green, 760, 20)->setTint(0xffffff, 0.5);
    add(stage, red, 800, 20)->setRotation(30);
    add(stage, green, 860, 20)->setScaleX(-1);
    auto panel = make<Shape>();
    panel->graphics.beginFill(0x3080ff, 0.7);
    panel->graphics.drawRoundRect(0, 480, 1024, 120, 20);
    panel->graphics.endFill();
    stage.addChild(panel);
    auto clipped = make<Sprite>();
    add(*clipped, testing::solid(100, 100, 0xffffff00), 0, 0);
    clipped->setPosition(100, 100);
    clipped->setClipRect(Rectangle{0, 0, 60, 60});
    stage.addChild(clipped);
    auto lens = make<Sprite>();
    add(*lens, testing::solid(200, 200, 0xff00ffff), 0, 0);
    lens->setPosition(400, 150);
    auto round = make<Shape>();
    round->graphics.beginFill(0);
    round->graphics.drawCircle(500, 250, 80);
    round->graphics.drawCircle(560, 320, 40);  // two discs: not one convex figure, so a layer
    round->graphics.endFill();
    lens->setMask(round);
    stage.addChild(lens);

    r->renderer->render(stage);  // every picture uploaded: the next frame draws only
    round->setX(1);              // and the layer anew, not from what the software renderer kept of it
    SdlDrawRecording recording;
    device().record(&recording);
    r->renderer->render(stage);
    device().record(nullptr);
    const auto& frame = r->renderer->lastFrame();
    ASSERT_EQ(frame.layers, 1);
    // The GL back ends get each run as one list of triangles.
    const int calls = device().capabilities().trianglesSampleAsCopies ? frame.drawRuns : frame.draws;
    EXPECT_EQ(recording.draws(), calls);
    EXPECT_EQ(recording.runs(), frame.drawRuns);
    const auto tree = r->renderer->readFrame();
    ASSERT_TRUE(tree);

    // The first replay sets every texture's state, the later ones only what changes in the frame.
    for (int replay = 0; replay < 2; ++replay) {
        paintOver();
        DrawRunCounter issued;
        recording.replay(device().sdlRenderer(), &issued);
        EXPECT_EQ(issued.draws(), calls) << replay;
        EXPECT_EQ(issued.runs(), frame.drawRuns) << replay;
        const auto replayed = r->renderer->readFrame();
        ASSERT_TRUE(replayed);
        EXPECT_EQ(replayed->pixels(), tree->pixels()) << "replay " << replay;
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, SdlDrawRecordingTest, ::testing::Values(Backend::Gles2, Backend::Software),
                         [](const auto& info) { return std::string(testing::backendName(info.param)); });

}  // namespace
}  // namespace platform
