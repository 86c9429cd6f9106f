#include "platform/app/DemoScreen.h"

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/text/TextPainter.h"
#include "platform/text/TtfFontMetrics.h"
#include "platform_sdl/SdlTestSupport.h"

namespace platform {
namespace {

TEST(DemoScreen, DrawsAndAnswersTaps) {
    testing::SdlVideo video;
    ASSERT_TRUE(video.ok);
    testing::TestRenderer r(testing::TestRenderer::Backend::Gles2);
    ASSERT_TRUE(r.renderer);
    Runtime runtime;
    auto metrics = TtfFontMetrics::forAssets({});
    runtime.setFontMetrics(metrics);
    r.renderer->addPainter(std::make_shared<TextPainter>(metrics->fonts()));
    auto demo = make<DemoScreen>(runtime.clock());
    runtime.stage().addChild(demo);
    runtime.clock().advanceFrames(1);
    const auto before = r.frame(runtime.stage());
    EXPECT_EQ(r.renderer->lastFrame().layers, 0);  // the round window is cut without a layer

    // The caption's two lines: bright letters over the dark background, on both.
    for (double y : {475.0, 510.0}) {
        int bright = 0;
        for (int x = 550; x < 990; ++x) bright += testing::rgbAt(*before, x, y).r > 200;
        EXPECT_GT(bright, 20) << y;
    }

    // The star (centre 420, 470) turns another colour when tapped.
    runtime.input().press({420, 470});
    runtime.input().release({420, 470});
    runtime.clock().advanceFrames(1);
    const auto after = r.frame(runtime.stage());
    const auto a = testing::rgbAt(*before, 420, 470), b = testing::rgbAt(*after, 420, 470);
    EXPECT_TRUE(a.r != b.r || a.g != b.g || a.b != b.b);

    // A tap on the background leaves a ripple that fades and goes.
    const int children = demo->numChildren();
    runtime.input().press({900, 500});
    runtime.input().release({900, 500});
    EXPECT_EQ(demo->numChildren(), children + 1);
    runtime.clock().advanceFrames(60);
    EXPECT_EQ(demo->numChildren(), children);
    runtime.stage().removeChildren();
}

}  // namespace
}  // namespace platform
