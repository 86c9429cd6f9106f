/*
 * Draws one word through a started app and reads the frame back, so a break anywhere between
 * loading the fonts and painting the text shows up as missing bright pixels.
 */
#include <gtest/gtest.h>

#include "platform/display/TextField.h"
#include "platform/text/TtfFontMetrics.h"
#include "platform_sdl/AppTestSupport.h"
#include "platform_sdl/SdlTestSupport.h"

namespace platform {
namespace {

TEST(AppText, StartingMeasuresAndDrawsTextWithTheRealFonts) {
    testing::StartedApp a;
    ASSERT_TRUE(a.started);
    EXPECT_TRUE(std::dynamic_pointer_cast<TtfFontMetrics>(a.runtime.fontMetrics()));
    auto tf = make<TextField>();
    TextFormat format;
    format.size = 40;
    format.color = 0xffffff;
    tf->setDefaultFormat(format);
    tf->setAutoSize(TextAutoSize::Left);
    tf->setText("Text");
    a.runtime.stage().addChild(tf);
    a.app.drawFrame();
    const auto frame = a.app.renderer().readFrame();
    ASSERT_TRUE(frame);
    int lit = 0;
    // The scan covers the field's own auto-sized area, so a field measured as empty leaves lit at
    // 0 and fails too.
    for (int y = 0; y < tf->height(); ++y)
        for (int x = 0; x < tf->width(); ++x) lit += testing::rgbAt(*frame, x, y).r > 128;
    EXPECT_GT(lit, 100);
}

}  // namespace
}  // namespace platform
