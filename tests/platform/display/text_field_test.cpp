#include "platform/display/TextField.h"

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/display/FakeFontMetrics.h"
#include "platform/display/HitTest.h"
#include "platform/display/Sprite.h"

namespace platform {
namespace {

// With the fake metrics at size 10: a letter is 5 px wide, a space 3 px, a line 12 px high.
constexpr double kLetter = 5, kSpace = 3, kLine = 12, kGutter = TextField::kGutter;

std::shared_ptr<TextField> field(std::string_view text = {}, TextAlign align = TextAlign::Left) {
    auto tf = make<TextField>();
    TextFormat format;
    format.size = 10;
    format.align = align;
    tf->setDefaultFormat(format);
    tf->setText(text);
    return tf;
}

// Counts measurements and can scale every advance, to see when and with what the field lays out.
class CountingMetrics : public FakeFontMetrics {
public:
    explicit CountingMetrics(double scale = 1) : _scale(scale) {}
    double advance(const FontStyle& style, std::string_view utf8) const override {
        ++calls;
        bytes += utf8.size();
        return _scale * FakeFontMetrics::advance(style, utf8);
    }
    mutable int calls = 0;
    mutable std::size_t bytes = 0;

private:
    double _scale;
};

TEST(TextField, MeasuresTextThroughTheFontMetrics) {
    Runtime rt;
    auto tf = field("ab cd");
    EXPECT_DOUBLE_EQ(tf->textWidth(), 4 * kLetter + kSpace);
    EXPECT_DOUBLE_EQ(tf->textHeight(), kLine);
    EXPECT_EQ(tf->numLines(), 1);
    EXPECT_EQ(tf->length(), 5);

    tf->setText("");  // an empty field still has one line of the default format
    EXPECT_EQ(tf->numLines(), 1);
    EXPECT_DOUBLE_EQ(tf->textWidth(), 0);
    EXPECT_DOUBLE_EQ(tf->textHeight(), kLine);

    tf->setText("ab\r\ncd\re\n");  // every kind of line break, and an empty last line
    EXPECT_EQ(tf->text(), "ab\ncd\ne\n");
    EXPECT_EQ(tf->numLines(), 4);
    EXPECT_DOUBLE_EQ(tf->textHeight(), 4 * kLine);
    EXPECT_EQ(tf->getLineText(1), "cd");
    EXPECT_EQ(tf->getLineText(3), "");
    EXPECT_EQ(tf->getLineText(4), "");  // out of range: logged, empty
}

TEST(TextField, AutoSizeKeepsItsAnchorAsTheTextChanges) {
    Runtime rt;
    struct Case {
        TextAutoSize mode;
        double xAfterShort, xAfterLong;  // box starts at x 100, 100 wide
    };
    // "abcd" makes a 24-px box, "abcdefgh" a 44-px one.
    const Case cases[] = {{TextAutoSize::Left, 100, 100},
                          {TextAutoSize::Center, 150 - 12, 150 - 22},
                          {TextAutoSize::Right, 200 - 24, 200 - 44}};
    for (const auto& c : cases) {
        auto tf = field("abcd");
        tf->setX(100);
        tf->setAutoSize(c.mode);
        EXPECT_DOUBLE_EQ(tf->x(), c.xAfterShort);
        EXPECT_DOUBLE_EQ(tf->boxWidth(), 4 * kLetter + 2 * kGutter);
        EXPECT_DOUBLE_EQ(tf->boxHeight(), kLine + 2 * kGutter);
        tf->setText("abcdefgh");
        EXPECT_DOUBLE_EQ(tf->x(), c.xAfterLong);  // moved at once, before any read of the size
        EXPECT_DOUBLE_EQ(tf->width(), 8 * kLetter + 2 * kGutter);
    }
}

TEST(TextField, CentredAutoSizeKeepsTheCentreOfAScaledField) {
    Runtime rt;
    auto tf = field();
    tf->setPosition(100, 50);
    tf->setScaleX(2);  // the 100-px box is centred on 200 in the parent
    tf->setAutoSize(TextAutoSize::Center);
    for (const char* text : {"abcd", "a", "a longer counter text", "12"}) {
        tf->setText(text);
        const Rectangle bounds = tf->getBounds(nullptr);
        EXPECT_NEAR(bounds.x + bounds.width / 2, 200, 1e-9) << text;
        EXPECT_DOUBLE_EQ(tf->y(), 50);
    }
}

TEST(TextField, WrapsAtTheBoxWidth) {
    Runtime rt;
    auto tf = field("aaaa bbbb cccc");
    tf->setWidth(50 + 2 * kGutter);
    EXPECT_EQ(tf->numLines(), 1);  // no wrapping until asked
    tf->setWordWrap(true);
    ASSERT_EQ(tf->numLines(), 2);
    EXPECT_EQ(tf->getLineText(0), "aaaa bbbb ");  // the space at the break stays on its line
    EXPECT_EQ(tf->getLineText(1), "cccc");
    EXPECT_DOUBLE_EQ(tf->lines()[0].width, 8 * kLetter + kSpace);  // without the trailing space
    EXPECT_DOUBLE_EQ(tf->textWidth(), 8 * kLetter + kSpace);

    tf->setWidth(8 * kLetter + kSpace + 2 * kGutter);  // exactly two words fit
    EXPECT_EQ(tf->numLines(), 2);
    tf->setWidth(4 * kLetter + 2 * kGutter);  // one word a line
    EXPECT_EQ(tf->numLines(), 3);

    tf->setText("abcdefghijklmn");  // longer than a line: broken between letters
    tf->setWidth(50 + 2 * kGutter);
    ASSERT_EQ(tf->numLines(), 2);
    EXPECT_EQ(tf->getLineText(0), "abcdefghij");
    EXPECT_EQ(tf->getLineText(1), "klmn");

    tf->setText("aaaa bbbb cccc\ndd");  // explicit breaks still break
    EXPECT_EQ(tf->numLines(), 3);
    EXPECT_EQ(tf->getLineText(2), "dd");
}

// A long unbroken word (a pasted address, a run of one letter) costs in proportion to its length,
// and still breaks between letters at the box's edge.
TEST(TextField, ALongUnbrokenWordIsMeasuredInLinearTime) {
    Runtime rt;
    auto counting = std::make_shared<CountingMetrics>();
    rt.setFontMetrics(counting);
    auto tf = field(std::string(16000, 'a'));
    tf->setWidth(50 + 2 * kGutter);
    tf->setWordWrap(true);
    EXPECT_EQ(tf->numLines(), 1600);
    EXPECT_EQ(tf->getLineText(1599), std::string(10, 'a'));
    EXPECT_LT(counting->bytes, 16000u * 200);  // prefix by prefix would be 128 million
}

TEST(TextField, WrappingAutoSizeKeepsTheWidthAndGrowsDown) {
    Runtime rt;
    auto tf = field("aaaa bbbb cccc");
    tf->setPosition(10, 20);
    tf->setWidth(50 + 2 * kGutter);
    tf->setWordWrap(true);
    tf->setAutoSize(TextAutoSize::Center);
    EXPECT_DOUBLE_EQ(tf->boxWidth(), 50 + 2 * kGutter);
    EXPECT_DOUBLE_EQ(tf->boxHeight(), 2 * kLine + 2 * kGutter);
    EXPECT_DOUBLE_EQ(tf->x(), 10);
    EXPECT_DOUBLE_EQ(tf->y(), 20);
}

TEST(TextField, CharBoundariesFollowAlignmentSpacingAndLeading) {
    Runtime rt;
    auto tf = field("ab cd\nx");
    EXPECT_EQ(tf->getCharBoundaries(0), (Rectangle{kGutter, kGutter, kLetter, kLine}));
    EXPECT_EQ(tf->getCharBoundaries(2), (Rectangle{kGutter + 2 * kLetter, kGutter, kSpace, kLine}));
    EXPECT_EQ(tf->getCharBoundaries(3), (Rectangle{kGutter + 2 * kLetter + kSpace, kGutter, kLetter, kLine}));
    EXPECT_EQ(tf->getCharBoundaries(5), std::nullopt);  // the line break
    EXPECT_EQ(tf->getCharBoundaries(6), (Rectangle{kGutter, kGutter + kLine, kLetter, kLine}));
    EXPECT_EQ(tf->getCharBoundaries(7), std::nullopt);
    EXPECT_EQ(tf->getCharBoundaries(-1), std::nullopt);

    // Lines align inside the 96 px between the gutters.
    const double first = 4 * kLetter + kSpace;
    auto centred = field("ab cd\nx", TextAlign::Center);
    EXPECT_DOUBLE_EQ(centred->getCharBoundaries(0)->x, kGutter + (96 - first) / 2);
    EXPECT_DOUBLE_EQ(centred->getCharBoundaries(6)->x, kGutter + (96 - kLetter) / 2);
    auto right = field("ab cd", TextAlign::Right);
    EXPECT_DOUBLE_EQ(right->getCharBoundaries(4)->x + kLetter, kGutter + 96);

    TextFormat spaced = tf->defaultFormat();
    spaced.letterSpacing = 1;
    spaced.leading = 4;
    tf->setDefaultFormat(spaced);
    EXPECT_DOUBLE_EQ(tf->getCharBoundaries(1)->x, kGutter + kLetter + 1);
    EXPECT_DOUBLE_EQ(tf->getCharBoundaries(6)->y, kGutter + kLine + 4);
    EXPECT_DOUBLE_EQ(tf->textWidth(), first + 5);
    EXPECT_DOUBLE_EQ(tf->textHeight(), 2 * kLine + 4);
}

TEST(TextField, WidthAndHeightSetTheBoxNotTheScale) {
    Runtime rt;
    auto tf = field("abc");
    tf->setWidth(200);
    tf->setHeight(30);
    EXPECT_DOUBLE_EQ(tf->scaleX(), 1);
    EXPECT_DOUBLE_EQ(tf->scaleY(), 1);
    EXPECT_DOUBLE_EQ(tf->boxWidth(), 200);
    EXPECT_DOUBLE_EQ(tf->height(), 30);
    EXPECT_TRUE(tf->setProperty("width", 150));  // layout data and tweens go the same way
    EXPECT_DOUBLE_EQ(tf->boxWidth(), 150);
    tf->setScaleX(2);  // widths are read in the parent's space, and written the same way
    tf->setWidth(80);
    EXPECT_DOUBLE_EQ(tf->scaleX(), 2);
    EXPECT_DOUBLE_EQ(tf->boxWidth(), 40);
    EXPECT_DOUBLE_EQ(tf->width(), 80);
    tf->setWidth(0);
    tf->setWidth(60);  // from an empty box too
    EXPECT_DOUBLE_EQ(tf->boxWidth(), 30);
}

TEST(TextField, TakesThePointerOverItsWholeBox) {
    Runtime rt;
    auto under = make<Sprite>();
    under->graphics.beginFill(0x336699);
    under->graphics.drawRect(0, 0, 300, 300);
    rt.stage().addChild(under);
    auto label = field("hi");  // 100 x 100 box, text only in its top-left corner
    label->setPosition(50, 50);
    rt.stage().addChild(label);

    EXPECT_EQ(hittest::targetAt(rt.stage(), {140, 140}), label.get());
    EXPECT_EQ(hittest::targetAt(rt.stage(), {160, 140}), under.get());
    label->setText("");
    EXPECT_EQ(hittest::targetAt(rt.stage(), {60, 60}), label.get());
    label->mouseEnabled = false;
    EXPECT_EQ(hittest::targetAt(rt.stage(), {60, 60}), under.get());
}

TEST(TextField, LaysOutLazilyAndOnlyAgainAfterAChange) {
    Runtime rt;
    auto counting = std::make_shared<CountingMetrics>();
    rt.setFontMetrics(counting);
    auto tf = field("some text");
    EXPECT_EQ(counting->calls, 0);  // nothing measured before anyone asks
    tf->textWidth();
    const int measured = counting->calls;
    const uint64_t version = tf->layoutVersion();
    EXPECT_GT(measured, 0);
    tf->numLines();
    tf->getCharBoundaries(3);
    tf->lines();
    EXPECT_EQ(counting->calls, measured);
    EXPECT_EQ(tf->layoutVersion(), version);

    tf->setText("other text");
    const double width = tf->textWidth();
    EXPECT_GT(counting->calls, measured);
    EXPECT_NE(tf->layoutVersion(), version);

    rt.setFontMetrics(std::make_shared<CountingMetrics>(2));  // real metrics arrive later
    EXPECT_DOUBLE_EQ(tf->textWidth(), 2 * width);
    rt.setFontMetrics(nullptr);  // back to the fake
    EXPECT_DOUBLE_EQ(tf->textWidth(), width);
}

}  // namespace
}  // namespace platform
