/*
 * Draws text fields through TextPainter on real renderers and checks the pixels that come out. A
 * test puts fields on the stage with field(), renders with frame(), and uses find() to count the
 * pixels of a colour in a rectangle and get the box they fill. Limits are mostly loose, because
 * glyph edges are smoothed. The general tests run on the GLES2 and software back ends, those for
 * caching, layout and missing fonts on software alone, and rasterScale() is checked without a
 * renderer.
 */
#include "platform/text/TextPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/core/Runtime.h"
#include "platform/display/TextField.h"
#include "platform/text/FontFaceTable.h"
#include "platform/text/TtfFontMetrics.h"
#include "platform_sdl/SdlTestSupport.h"
#include "platform_sdl/support/TempFolder.h"
#include "support/LogCapture.h"

namespace platform {
namespace {

using testing::Rgb;
using testing::TestRenderer;
using Backend = TestRenderer::Backend;

// What lies in a rectangle of a frame: how many pixels pass a test, and the box they fill.
struct Found {
    int count = 0;
    // Right and bottom are inclusive, and start at -1 so that an empty result has a width and
    // height of 0.
    int left = 0, top = 0, right = -1, bottom = -1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

Found find(const PixelData& frame, const Rectangle& area, const std::function<bool(Rgb)>& test) {
    Found f;
    // The area is cut to the frame and its edges are truncated to whole pixels, with the right and
    // bottom ones left out: x from 20.7 to 30.2 reads columns 20 to 29.
    const int x0 = std::max(0, int(area.x)), y0 = std::max(0, int(area.y));
    const int x1 = std::min(frame.width(), int(area.right())),
              y1 = std::min(frame.height(), int(area.bottom()));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (!test(testing::rgbAt(frame, x, y))) continue;
            // The first hit sets all four sides; otherwise left and top would stay at their
            // initial 0.
            if (f.count++ == 0) f.left = f.right = x, f.top = f.bottom = y;
            f.left = std::min(f.left, x), f.right = std::max(f.right, x);
            f.top = std::min(f.top, y), f.bottom = std::max(f.bottom, y);
        }
    }
    return f;
}

bool lit(Rgb c) {
    // The channels must average above 128, so white text passes and its faint edges do not.
    return c.r + c.g + c.b > 3 * 128;
}
bool red(Rgb c) {
    return c.r > 150 && c.g < 70 && c.b < 70;
}
bool blue(Rgb c) {
    return c.b > 150 && c.r < 70 && c.g < 70;
}
bool green(Rgb c) {
    // Dim greens pass, since a glow fades outwards, but white and grey fail because their red is
    // not below half their green.
    return c.g > 40 && c.r < c.g / 2 && c.b < c.g / 2;
}

const Rectangle kAll{0, 0, 1024, 600};

// A stage on real fonts, drawn by a renderer with the text painter.
class TextPainterTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        // A failed ASSERT here ends the set-up and skips the test body, so tests can use `r`
        // without checking it.
        ASSERT_TRUE(video.ok) << SDL_GetError();
        r = std::make_unique<TestRenderer>(GetParam());
        ASSERT_TRUE(r->renderer);
        runtime.setFontMetrics(metrics);
        r->renderer->addPainter(painter);
    }
    void TearDown() override { runtime.stage().removeChildren(); }

    std::shared_ptr<TextField> field(std::string_view html, double x, double y, double size = 32,
                                     uint32_t color = 0xffffff) {
        auto tf = make<TextField>();
        TextFormat format;
        format.font = "_TimesBd";
        format.size = size;
        format.color = color;
        tf->setDefaultFormat(format);
        // The box grows with the text, so a field's bounds can serve as the search area.
        tf->setAutoSize(TextAutoSize::Left);
        tf->setHtmlText(html);
        tf->setPosition(x, y);
        runtime.stage().addChild(tf);
        return tf;
    }
    // The stage rectangle of characters [first, end) of a field.
    static Rectangle charsArea(const TextField& tf, int first, int end) {
        // Runs from the left edge of the first character to the right edge of the last, with the
        // first one's height, so both must exist and stand on one line.
        const auto a = tf.getCharBoundaries(first), b = tf.getCharBoundaries(end - 1);
        return {tf.x() + a->x, tf.y() + a->y, b->right() - a->x, a->height};
    }
    std::shared_ptr<PixelData> frame() { return r->frame(runtime.stage()); }

    // Members are destroyed in reverse order, so the renderer and the painter go before the video
    // set up here.
    testing::SdlVideo video;
    Runtime runtime;
    std::shared_ptr<TtfFontMetrics> metrics =
        std::make_shared<TtfFontMetrics>(std::make_shared<TtfFontCache>(FontFaceTable::folders({})));
    std::shared_ptr<TextPainter> painter = std::make_shared<TextPainter>(metrics->fonts());
    std::unique_ptr<TestRenderer> r;
};

TEST_P(TextPainterTest, AFontColourChangesItsRunOnly) {
    auto tf = field("<font color=\"#ff0000\">Red</font> Blue", 20, 20, 32, 0x0000ff);
    const auto f = frame();
    // The markup leaves the text "Red Blue": characters 0 to 2 are the red word, 3 is the space
    // and 4 to 7 the blue word, which takes the field's own colour.
    const Rectangle redRun = charsArea(*tf, 0, 3), blueRun = charsArea(*tf, 4, 8);
    EXPECT_GT(find(*f, redRun, red).count, 40);
    EXPECT_EQ(find(*f, redRun, blue).count, 0);
    EXPECT_GT(find(*f, blueRun, blue).count, 40);
    EXPECT_EQ(find(*f, blueRun, red).count, 0);
    // Nothing outside the field.
    const Rectangle below{0, tf->y() + tf->height() + 2, 1024, 100};
    EXPECT_EQ(find(*f, below, [](Rgb c) { return c.r + c.g + c.b > 0; }).count, 0);
}

TEST_P(TextPainterTest, CyrillicAndTurkishLettersDraw) {
    auto cyrillic = field("Привет, мир", 20, 20);
    auto turkish = field("İĞŞıçöü", 20, 100);
    auto plain = field("IGSicou", 300, 100);  // the same letters without their marks
    const auto f = frame();
    const Found c = find(*f, cyrillic->getBounds(&runtime.stage()), lit);
    EXPECT_GT(c.count, 200);
    EXPECT_GT(c.width(), 100);
    const Found t = find(*f, turkish->getBounds(&runtime.stage()), lit);
    const Found p = find(*f, plain->getBounds(&runtime.stage()), lit);
    // The limits only show that something was drawn; the marks are checked against the plain word
    // below.
    EXPECT_GT(t.count, 100);
    // Dots, breves and cedillas: above the capitals and below the baseline of the plain letters.
    EXPECT_LT(t.top - turkish->y(), p.top - plain->y());
    EXPECT_GT(t.bottom - turkish->y(), p.bottom - plain->y());
}

TEST_P(TextPainterTest, AlphaColourTransformAndGlowApplyToText) {
    auto faded = field("Faded", 20, 20);
    faded->setAlpha(0.5);
    auto tinted = field("Tinted", 20, 80);
    ColorTransform ct;
    ct.redMultiplier = 0;
    ct.greenMultiplier = 0;
    tinted->setColorTransform(ct);  // white to blue
    auto glowing = field("Hi", 20, 160);
    GlowFilter glow;
    glow.color = 0x00ff00;
    glow.blurX = glow.blurY = 6;
    glow.strength = 2;
    glowing->filters.push_back(glow);

    auto f = frame();
    // White at half alpha over black comes to about 128, so some pixels must pass 20 and none may
    // pass 140.
    const Found fadedAll = find(*f, faded->getBounds(&runtime.stage()), [](Rgb c) { return c.r > 20; });
    const Found fadedBright = find(*f, faded->getBounds(&runtime.stage()), [](Rgb c) { return c.r > 140; });
    EXPECT_GT(fadedAll.count, 50);
    EXPECT_EQ(fadedBright.count, 0);
    EXPECT_GT(find(*f, tinted->getBounds(&runtime.stage()), blue).count, 50);
    EXPECT_GT(find(*f, glowing->getBounds(&runtime.stage()), green).count, 20);

    // The glow follows new text.
    const double oldRight = glowing->x() + glowing->width();
    glowing->setText("Hi there, a longer line");
    f = frame();
    const Rectangle beyond{oldRight + 10, glowing->y(), 400, glowing->height()};
    EXPECT_GT(find(*f, beyond, green).count, 20);
}

TEST_P(TextPainterTest, TextStaysSharpAndInPlaceOnALargerOutput) {
    auto tf = field("Stretched", 50, 40);
    const Found small = find(*frame(), kAll, lit);
    TestRenderer large(GetParam(), 2048, 1200);  // the stage at twice the size
    ASSERT_TRUE(large.renderer);
    // The same painter now serves two renderers of different sizes, and must not hand the small
    // picture to the large one.
    large.renderer->addPainter(painter);
    const auto f = large.frame(runtime.stage());
    const Found big = find(*f, {0, 0, 2048, 1200}, lit);
    EXPECT_NEAR(big.left, 2 * small.left, 3);
    EXPECT_NEAR(big.top, 2 * small.top, 3);
    EXPECT_NEAR(big.width(), 2 * small.width(), 4);
    EXPECT_NEAR(big.height(), 2 * small.height(), 4);
    // Drawn at the larger size, not stretched: about four times the lit pixels, and edges as
    // thin as before (a stretched picture doubles its soft edges).
    EXPECT_NEAR(double(big.count) / small.count, 4, 0.6);
    auto soft = [](Rgb c) { return c.r > 30 && c.r < 225; };
    const int softSmall = find(*frame(), kAll, soft).count,
              softBig = find(*f, {0, 0, 2048, 1200}, soft).count;
    // Outlines twice as long at the same thickness give about twice the soft pixels, while a
    // stretched picture gives about four times as many. A limit of 3 lies between the two.
    EXPECT_LT(softBig, 3 * softSmall);
    large.renderer.reset();
}

INSTANTIATE_TEST_SUITE_P(Backends, TextPainterTest, ::testing::Values(Backend::Gles2, Backend::Software),
                         [](const auto& info) { return std::string(testing::backendName(info.param)); });

// Caching, underlines and cuts do not depend on the back end.
class TextPainterSoftwareTest : public TextPainterTest {};

TEST_P(TextPainterSoftwareTest, AFieldIsDrawnAgainOnlyWhenItChanges) {
    auto tf = field("Cached", 20, 20);
    frame();
    // The first frame draws the text once and uploads it once; the counts that follow build on
    // this.
    EXPECT_EQ(painter->renders(), 1u);
    EXPECT_EQ(r->renderer->lastFrame().uploads, 1u);
    for (int i = 0; i < 3; ++i) frame();
    tf->setPosition(200, 100);  // placement and paint are the pass's business
    tf->setAlpha(0.7);
    // A rotation leaves the mean scale at 1, so the picture already drawn still has the right
    // size.
    tf->setRotation(15);
    frame();
    EXPECT_EQ(painter->renders(), 1u);
    EXPECT_EQ(r->renderer->lastFrame().uploads, 0u);

    // Each change is applied on top of the one before. It must cost exactly one draw and one
    // upload in the next frame, and nothing in the frame after that.
    struct Change {
        const char* what;
        std::function<void()> apply;
    } changes[] = {
        {"text", [&] { tf->setText("Changed"); }},
        {"markup", [&] { tf->setHtmlText("<b>Changed</b>"); }},
        {"format",
         [&] {
             TextFormat f = tf->defaultFormat();
             f.color = 0xff0000;
             tf->setDefaultFormat(f);
         }},
        {"box",
         [&] {
             tf->setAutoSize(TextAutoSize::None);
             // Two setters ahead of a single frame still count as one draw.
             tf->setWidth(40);
         }},
    };
    uint64_t renders = painter->renders();
    for (const auto& change : changes) {
        change.apply();
        frame();
        EXPECT_EQ(painter->renders(), renders + 1) << change.what;
        EXPECT_EQ(r->renderer->lastFrame().uploads, 1u) << change.what;
        frame();
        EXPECT_EQ(painter->renders(), renders + 1) << change.what;
        EXPECT_EQ(r->renderer->lastFrame().uploads, 0u) << change.what;
        // The new total becomes the base for the next change.
        renders = painter->renders();
    }
    // New metrics lay the field out anew, and it is drawn again.
    runtime.setFontMetrics(std::make_shared<TtfFontMetrics>(metrics->fonts()));
    frame();
    EXPECT_EQ(painter->renders(), renders + 1);
}

TEST_P(TextPainterSoftwareTest, UnderlinesLetterSpacingAndTheBoxCut) {
    auto under = field("<u>Under</u>", 20, 20);
    auto plain = field("Under", 20, 100);
    auto spaced = field("Under", 20, 180);
    TextFormat wide = spaced->defaultFormat();
    // The format is a copy, so it has no effect until it is set on the field again.
    wide.letterSpacing = 10;
    spaced->setDefaultFormat(wide);
    auto cut = field("A line far too long for its box", 20, 260);
    cut->setAutoSize(TextAutoSize::None);
    cut->setWidth(80);

    const auto f = frame();
    // Below the lowest pixel of the plain word, a row under the underlined one lit from end to end.
    const Found word = find(*f, plain->getBounds(&runtime.stage()), lit);
    const Rectangle box = under->getBounds(&runtime.stage());
    int longest = 0;
    // Starts one row under the plain word's lowest lit pixel, moved over to the underlined field.
    // "Under" has no descenders, so ink from there on can only be the line.
    for (double y = under->y() + (word.bottom - plain->y()) + 1; y < box.bottom(); ++y) {
        // An area one pixel high makes find() count the lit pixels of a single row.
        longest = std::max(longest, find(*f, {box.x, y, box.width, 1}, lit).count);
    }
    // Four pixels of slack allow for soft ends.
    EXPECT_GE(longest, word.width() - 4);

    // Each letter where the layout put it: four gaps of 10 more.
    const Found apart = find(*f, spaced->getBounds(&runtime.stage()), lit);
    EXPECT_NEAR(apart.width(), word.width() + 40, 3);

    // Text past the box does not show.
    const Found inBox = find(*f, {0, cut->y(), 1024, cut->height()}, lit);
    EXPECT_GT(inBox.count, 50);
    EXPECT_LE(inBox.right, cut->x() + 80);
}

TEST_P(TextPainterSoftwareTest, WithoutItsFontAFieldDrawsNothingAndSaysSoOnce) {
    // Nothing is ever written here, so the font cache made from this folder has no font file to
    // find.
    testing_support::TempFolder empty;
    testing_support::LogCapture logs;
    auto fonts = std::make_shared<TtfFontCache>(std::vector{empty.path()});
    runtime.setFontMetrics(std::make_shared<TtfFontMetrics>(fonts));
    auto lonely = std::make_shared<TextPainter>(fonts);
    // A renderer of its own, with `lonely` as the painter added here; the fixture's painter has
    // fonts and would draw the text.
    TestRenderer other(Backend::Software);
    other.renderer->addPainter(lonely);
    auto tf = field("Nothing to see", 20, 20);
    EXPECT_GT(tf->textWidth(), 0);  // laid out all the same, by the stand-in metrics
    for (int i = 0; i < 3; ++i) {
        const auto f = other.frame(runtime.stage());
        EXPECT_EQ(find(*f, kAll, [](Rgb c) { return c.r + c.g + c.b > 0; }).count, 0);
    }
    // Three frames were drawn, yet the message must not come once per frame.
    EXPECT_EQ(logs.lines.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Software, TextPainterSoftwareTest, ::testing::Values(Backend::Software),
                         [](const auto& info) { return std::string(testing::backendName(info.param)); });

TEST(TextPainter, RasterScaleFollowsTheMeanScaleInQuarterSteps) {
    const double turn = 0.70710678118654752;  // 45 degrees
    // The mean scale goes to the nearest quarter and is kept between 0.25 and 4: 1.25 and 1.3333
    // average about 1.29, which gives 1.25. In the turned case each axis has length 2 * 0.7071 *
    // 1.4142 = 2. A flat matrix gives 0, below the usual minimum.
    const struct {
        Matrix m;
        double scale;
    } cases[] = {
        {{1, 0, 0, 1, 30, 40}, 1},
        {{1.25, 0, 0, 1.3333, 0, 0}, 1.25},  // a 1280 x 800 window
        {{2 * turn, 2 * turn, -2 * turn, 2 * turn, 0, 0}, 2},
        {{-1, 0, 0, 1, 0, 0}, 1},  // mirrored
        {{10, 0, 0, 10, 0, 0}, 4},
        {{0.01, 0, 0, 0.01, 0, 0}, 0.25},
        {{1, 0, 0, 0, 0, 0}, 0},  // flat
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(TextPainter::rasterScale(c.m), c.scale) << c.m.a;
}

}  // namespace
}  // namespace platform
