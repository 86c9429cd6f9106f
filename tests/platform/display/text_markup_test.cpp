/*
 * Checks how markup becomes styled text at two levels: the parser on its own, and a TextField that
 * lays the parsed text out into lines and runs. Parser calls start from base(), size 10 and colour
 * 0, so a tag or value that is ignored shows up as those defaults left unchanged. Tests that
 * create a TextField set up a Runtime first; parsing and escaping run without one.
 */
#include "platform/display/TextMarkup.h"

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/display/TextField.h"

namespace platform {
namespace {

TextFormat base() {
    TextFormat f;
    f.size = 10;
    return f;
}

// Drops the formats and keeps the characters, for cases where only the resulting text matters.
std::string plainOf(std::string_view markup, bool multiline = true) {
    return TextMarkup::parse(markup, base(), multiline).utf8();
}

TEST(TextMarkup, StylesBecomeRunsOfTheLaidOutLine) {
    Runtime rt;
    auto tf = make<TextField>();
    tf->setDefaultFormat(base());
    tf->setHtmlText("<b>Hi</b> <font color=\"#ff0000\" size=\"20\" face=\"_Komix\">there</font><u>!</u>");
    EXPECT_EQ(tf->text(), "Hi there!");
    ASSERT_EQ(tf->numLines(), 1);
    const auto& runs = tf->lines()[0].runs;
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "Hi");
    EXPECT_TRUE(runs[0].format.bold);
    EXPECT_DOUBLE_EQ(runs[0].width, 12);  // bold letters are 6 px at size 10
    EXPECT_EQ(runs[1].text, " ");
    EXPECT_FALSE(runs[1].format.bold);
    // Runs are placed from the box's left edge: the 2-px gutter, then the 12 px of bold "Hi".
    EXPECT_DOUBLE_EQ(runs[1].x, 2 + 12);
    EXPECT_EQ(runs[2].text, "there");
    EXPECT_EQ(runs[2].format.color, 0xff0000u);
    EXPECT_EQ(runs[2].format.size, 20);
    EXPECT_EQ(runs[2].format.font, "_Komix");
    EXPECT_DOUBLE_EQ(runs[2].x, 2 + 12 + 3);
    // Letter widths grow with the size: five letters at size 20 take 10 px each.
    EXPECT_DOUBLE_EQ(runs[2].width, 50);
    EXPECT_TRUE(runs[3].format.underline);
    // The tallest format sets the line: 24 high, glyphs standing 16 below its top.
    EXPECT_DOUBLE_EQ(tf->lines()[0].height, 24);
    // Runs of size 10 and size 20 share one baseline, the gutter plus the tallest run's 16, so
    // small text stands on the same line as large text.
    for (const auto& run : runs) EXPECT_DOUBLE_EQ(run.baseline, 2 + 16);
    EXPECT_EQ(tf->getCharBoundaries(3)->width, 10);  // a letter of "there"
}

TEST(TextMarkup, ReadsEntitiesNestingAndRelativeSizes) {
    // Named, decimal and hexadecimal references are all read: 65 is A, hex 42 is B, and 1046 is
    // U+0416.
    EXPECT_EQ(plainOf("a &amp; b &lt;c&gt; &quot;d&quot; &apos;e&apos; &#65;&#x42;&#1046;"),
              "a & b <c> \"d\" 'e' AB\u0416");
    EXPECT_EQ(plainOf("<SPAN class='x'>hi</SPAN><img src=\"a.png\"/>!"), "hi!");  // unknown tags dropped

    // Closing an outer tag closes what was left open inside it; a stray close is ignored.
    const StyledText t = TextMarkup::parse("<B><i>x</b>y</i><font size='+4'>z<font size=-2>w", base(), true);
    EXPECT_EQ(t.utf8(), "xyzw");
    EXPECT_TRUE(t.formatAt(0).bold && t.formatAt(0).italic);
    EXPECT_FALSE(t.formatAt(1).bold || t.formatAt(1).italic);
    // Signed sizes count from the enclosing format: 10 + 4 = 14 for z, then 14 - 2 = 12 for w.
    // Both font tags are left open and hold to the end.
    EXPECT_EQ(t.formatAt(2).size, 14);
    EXPECT_EQ(t.formatAt(3).size, 12);
}

TEST(TextMarkup, ParagraphsAndBreaksOnlyInMultilineFields) {
    // The break falls between paragraphs, so the last one leaves no empty line behind it.
    EXPECT_EQ(plainOf("<p>one</p><p align=\"right\">two</p>"), "one\ntwo");
    EXPECT_EQ(plainOf("a<br>b<br/>c"), "a\nb\nc");
    EXPECT_EQ(plainOf("<p>one</p><p>two</p>", false), "onetwo");
    // On a single line a break tag vanishes, while a raw line feed turns into a space.
    EXPECT_EQ(plainOf("a<br>b\nc", false), "ab c");

    Runtime rt;
    auto tf = make<TextField>();
    tf->setMultiline(true);
    tf->setHtmlText("<p align='center'>ab</p><p align=\"right\">cd</p>plain");
    ASSERT_EQ(tf->numLines(), 3);
    EXPECT_EQ(tf->lines()[0].align, TextAlign::Center);
    EXPECT_EQ(tf->lines()[1].align, TextAlign::Right);
    EXPECT_EQ(tf->lines()[2].align, TextAlign::Left);
    tf->setMultiline(false);  // the same markup read again for one line
    EXPECT_EQ(tf->text(), "abcdplain");
}

TEST(TextMarkup, BrokenMarkupShowsAsWritten) {
    struct Case {
        const char* markup;
        const char* text;
    };
    // A tag that is incomplete or malformed stays in the text letter by letter, while a
    // well-formed tag with an unusable value is dropped along with that value. In "<<b>>" the
    // first bracket is text, the tag is taken, and the last bracket is text again. 1114112 is one
    // past the last Unicode code point and D800 is a surrogate, so neither becomes a character.
    const Case cases[] = {
        {"a < b", "a < b"},
        {"1<2 and 3>2", "1<2 and 3>2"},
        {"<b>unclosed", "unclosed"},
        {"<b", "<b"},
        {"<font color=>x", "<font color=>x"},
        {"<a href='x>y", "<a href='x>y"},
        {"<font color=\"#zzzzzz\" size=\"big\">x</font>", "x"},
        {"<font size=\"inf\"><font size='-50'>x", "x"},
        {"&bogus; &amp &#; &#0; &#1114112; &#xD800; &#12a;",
         "&bogus; &amp &#; &#0; &#1114112; &#xD800; &#12a;"},
        {"</i></p>x", "x"},
        {"<<b>>", "<>"},
        {"<!-- a note -->x<!-- open", "x<!-- open"},
        {"\xff ok", "\xEF\xBF\xBD ok"},
    };
    Runtime rt;
    for (const auto& c : cases) {
        const StyledText t = TextMarkup::parse(c.markup, base(), true);
        EXPECT_EQ(t.utf8(), c.text) << c.markup;
        EXPECT_EQ(t.formatAt(0).color, 0u) << c.markup;  // a bad colour or size changes nothing
        EXPECT_EQ(t.formatAt(0).size, 10) << c.markup;
        auto tf = make<TextField>();
        tf->setHtmlText(c.markup);
        EXPECT_GE(tf->numLines(), 1);
    }
}

TEST(TextMarkup, PlainTextEscapedReadsBackTheSame) {
    const std::string text = "a < b & \"c\" > d";
    EXPECT_EQ(plainOf(TextMarkup::escape(text)), text);
    Runtime rt;
    auto tf = make<TextField>();
    tf->setText("1 < 2");
    // Text set as plain comes back escaped when read as markup, so setting that markup again would
    // not turn "<" into a tag.
    EXPECT_EQ(tf->htmlText(), "1 &lt; 2");
}

}  // namespace
}  // namespace platform
