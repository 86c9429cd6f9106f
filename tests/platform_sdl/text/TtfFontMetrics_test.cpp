/*
 * Measures text with real font files and checks widths, heights, borrowed letters, odd sizes,
 * missing files, folder priority and the wrapping of a text field. Most expectations compare one
 * measurement with another, so they do not pin pixel numbers that a different build of a font
 * would change. The test of borrowed letters also goes below the metrics, to the font cache and
 * SDL_ttf, to show that a measured width is the sum of the stretches set in each font. Two tests
 * fill a temporary folder to control which file a face name leads to.
 */
#include "platform/text/TtfFontMetrics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/core/Runtime.h"
#include "platform/core/Unicode.h"
#include "platform/display/FakeFontMetrics.h"
#include "platform/display/TextField.h"
#include "platform/text/FontFaceTable.h"
#include "platform_sdl/support/TempFolder.h"
#include "support/LogCapture.h"

namespace platform {
namespace {

// The system's fonts only (as installed by make deps); no window, no SDL video.
std::shared_ptr<TtfFontMetrics> systemMetrics() {
    // Each call builds a new cache, so no test depends on what another one has already loaded.
    return std::make_shared<TtfFontMetrics>(std::make_shared<TtfFontCache>(FontFaceTable::folders({})));
}

FontStyle style(const char* face, double size = 20, bool bold = false, bool italic = false) {
    return {face, size, bold, italic};
}

TEST(TtfFontMetrics, WidthsGrowWithTheTextInEveryFaceAndStyle) {
    const auto m = systemMetrics();
    const FontStyle styles[] = {style("_TimesBd"), style("_Komix"), style("_TimesBd", 20, false, true),
                                style("_Komix", 20, true, true), style("_TimesBd", 9)};
    // Each row extends the string before it, so its widths must rise strictly. The rows take
    // Latin, Cyrillic and Turkish letters, since a face may have one set and lack another.
    const char* texts[][3] = {{"W", "Wa", "Wa ve"}, {"П", "Пр", "Привет"}, {"İ", "İĞ", "İĞŞıçöü"}};
    for (const auto& s : styles) {
        for (const auto& t : texts) {
            const double a = m->advance(s, t[0]), b = m->advance(s, t[1]), c = m->advance(s, t[2]);
            EXPECT_GT(a, 0) << s.face << " " << t[0];
            EXPECT_GT(b, a) << s.face << " " << t[1];
            EXPECT_GT(c, b) << s.face << " " << t[2];
        }
        // Real, proportional glyphs: the fake metrics give every letter the same width.
        EXPECT_LT(m->advance(s, "iiii") * 1.5, m->advance(s, "WWWW")) << s.face;
    }
    EXPECT_EQ(m->advance(style("_TimesBd"), ""), 0);
}

TEST(TtfFontMetrics, SizesScaleTheMetricsAndFacesDiffer) {
    const auto m = systemMetrics();
    for (const char* face : {"_TimesBd", "_Komix"}) {
        const FontStyle small = style(face, 20), large = style(face, 40);
        EXPECT_GT(m->ascent(small), 0);
        EXPECT_GT(m->descent(small), 0);
        // A font may add a gap between lines, so the height is at least ascent plus descent and
        // need not equal their sum.
        EXPECT_GE(m->lineHeight(small), m->ascent(small) + m->descent(small));
        // SDL_ttf reports whole pixels, so doubling is only close: a true height of 22.6 would
        // read as 23 and double to 46, while 45.2 at twice the size may read as 45. The width
        // below gets more room because rounding adds up over eleven characters.
        EXPECT_NEAR(m->lineHeight(large), 2 * m->lineHeight(small), 2) << face;
        EXPECT_NEAR(m->advance(large, "Hello world"), 2 * m->advance(small, "Hello world"), 4) << face;
    }
    const FontStyle times = style("_TimesBd"), komix = style("_Komix");
    // Without this, a lookup that gave both names the same file would still pass the scaling
    // checks above.
    EXPECT_NE(m->advance(times, "Hello world"), m->advance(komix, "Hello world"));
    // Any other face is the game's default one.
    for (const char* other : {"_sans", "Arial", ""}) {
        EXPECT_EQ(m->advance(style(other), "Hello world"), m->advance(times, "Hello world")) << other;
    }
    // The fonts are bold already: asking for bold changes nothing.
    EXPECT_EQ(m->advance(style("_TimesBd", 20, true), "Hello"), m->advance(times, "Hello"));
}

TEST(TtfFontMetrics, LettersTheComicFaceLacksAreSetInAFaceThatHasThem) {
    const auto m = systemMetrics();
    TtfFontCache& fonts = *m->fonts();
    struct Line {
        const char* text;
        bool borrows;  // Comic Neue lacks some of its letters
    };
    const Line lines[] = {{"Этап: Очки 0/1200", true},
                          {"Zażółć gęślą jaźń", false},
                          {"İğne, ılık çay; Ğ", true},
                          {"Hidden objects: 0/1200", false}};
    for (const FontStyle& s : {style("_Komix"), style("_Komix", 20, true, true)}) {
        // Stretches set in the face's own font are told from borrowed ones by comparing this
        // pointer, which relies on the cache giving the same TTF_Font for the same style and size.
        TTF_Font* own = fonts.font(s, 20);
        ASSERT_TRUE(own);
        for (const auto& line : lines) {
            const std::string_view text = line.text;
            const auto spans = fonts.spans(s, 20, text);
            ASSERT_FALSE(spans.empty()) << text;
            // The stretches cover the line in order, and each font has every letter set in it:
            // no missing-letter boxes.
            std::size_t at = 0, chars = 0;
            int width = 0;
            bool borrowed = false;
            for (const auto& span : spans) {
                EXPECT_EQ(span.begin, at) << text;
                // begin counts bytes of UTF-8 but firstChar counts code points: after the four
                // letters of "Этап" they stand at 8 and 4.
                EXPECT_EQ(span.firstChar, chars) << text;
                for (std::size_t pos = span.begin; pos < span.end; ++chars) {
                    // nextCodePoint moves pos past the letter it reads, so the loop itself only
                    // has to count characters.
                    const char32_t c = unicode::nextCodePoint(text, pos);
                    // The unary plus turns the char32_t into a plain integer, so the message shows
                    // its code in hex.
                    EXPECT_TRUE(TTF_GlyphIsProvided32(span.font, c)) << text << " U+" << std::hex << +c;
                }
                at = span.end;
                borrowed |= span.font != own;
                int w = 0;
                // TTF_SizeUTF8 needs a terminated string, which a piece of a string_view is not,
                // hence the copy.
                ASSERT_EQ(TTF_SizeUTF8(span.font,
                                       std::string(text.substr(span.begin, span.end - span.begin)).c_str(),
                                       &w, nullptr),
                          0);
                width += w;
            }
            // The checks in the loop only tie each stretch to the one before it; this one catches
            // a tail left out at the end.
            EXPECT_EQ(at, text.size()) << text;
            EXPECT_EQ(borrowed, line.borrows) << text;
            // Measured as the stretches are drawn.
            EXPECT_EQ(m->advance(s, text), width) << text;
        }
    }
    // A line the comic face has whole keeps its metrics: measured by its file alone.
    TTF_Font* comic = TTF_OpenFont("/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf", 20);
    ASSERT_TRUE(comic);
    int width = 0;
    TTF_SizeUTF8(comic, "Hidden objects: 0/1200", &width, nullptr);
    TTF_CloseFont(comic);
    EXPECT_EQ(m->advance(style("_Komix"), "Hidden objects: 0/1200"), width);
    // A single stretch means the line was never split, not even into neighbouring pieces of the
    // same font.
    EXPECT_EQ(fonts.spans(style("_Komix"), 20, "Hidden objects").size(), 1u);
}

TEST(TtfFontMetrics, OddSizesMeasureWithoutFailing) {
    const auto m = systemMetrics();
    const FontStyle big = style("_TimesBd", 2 * TtfFontCache::kMaxPixelSize);
    const FontStyle largest = style("_TimesBd", TtfFontCache::kMaxPixelSize);
    // The exact factor shows that a size over the limit is measured at kMaxPixelSize and scaled
    // up. A font really opened at twice the size would round its letters anew and need a
    // tolerance, as in the scaling test.
    EXPECT_DOUBLE_EQ(m->advance(big, "Hi"), 2 * m->advance(largest, "Hi"));
    EXPECT_DOUBLE_EQ(m->ascent(big), 2 * m->ascent(largest));
    // Half a pixel is still a valid size and must not be cut down to zero.
    EXPECT_GT(m->advance(style("_TimesBd", 0.5), "Hi"), 0);
    // None of these is a usable size, and each must measure as zero. NaN is false in every
    // ordering comparison, so a guard that only asks for size <= 0 would let it through.
    for (double size : {0.0, -12.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        const FontStyle s = style("_TimesBd", size);
        EXPECT_EQ(m->advance(s, "Hi"), 0) << size;
        EXPECT_EQ(m->lineHeight(s), 0) << size;
        EXPECT_EQ(m->ascent(s), 0) << size;
    }
}

TEST(TtfFontMetrics, AMissingOrBrokenFontFallsBackToTheFakeMetricsWithOneLine) {
    testing_support::TempFolder assets;
    // This file is found but cannot be opened, while the Liberation one is not found at all, so
    // both ways to fail are covered.
    assets.writeFile("fonts/ComicNeue-Bold.otf", "not a font at all");
    testing_support::LogCapture logs;
    // Only the assets: no Liberation at all, and a Comic Neue that cannot be read.
    TtfFontMetrics m(std::make_shared<TtfFontCache>(std::vector{assets.path() / "fonts"}));
    const FakeFontMetrics fake;
    for (const char* face : {"_TimesBd", "_Komix", "_sans"}) {
        // i picks the style: 0 plain, 1 bold, 2 italic. Three faces, three styles and three
        // measures make 27 requests for fonts that cannot be had.
        for (int i = 0; i < 3; ++i) {
            const FontStyle s = style(face, 20, i == 1, i == 2);
            EXPECT_EQ(m.advance(s, "Hello"), fake.advance(s, "Hello")) << face;
            EXPECT_EQ(m.lineHeight(s), fake.lineHeight(s)) << face;
            EXPECT_EQ(m.ascent(s), fake.ascent(s)) << face;
        }
    }
    // "_sans" falls back to the same file as "_TimesBd", so three face names make two files and
    // two lines.
    ASSERT_EQ(logs.lines.size(), 2u);  // one for each file, however often asked
    EXPECT_TRUE(logs.contains("LiberationSerif-Bold.ttf"));
    EXPECT_TRUE(logs.contains("ComicNeue-Bold.otf"));
}

TEST(TtfFontMetrics, TheAssetsFontsComeBeforeTheSystemOnes) {
    testing_support::TempFolder assets;
    // The assets' "_TimesBd" file is really Comic Neue: measuring shows which file was used.
    std::filesystem::create_directories(assets / "fonts");
    std::filesystem::copy_file("/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
                               assets / "fonts/LiberationSerif-Bold.ttf");
    const auto fromAssets = TtfFontMetrics::forAssets(assets.path());
    const auto system = systemMetrics();
    EXPECT_EQ(fromAssets->advance(style("_TimesBd"), "Hello world"),
              system->advance(style("_Komix"), "Hello world"));
    // The folder has no file under Comic Neue's own name, so this face must still come from the
    // system: the search goes on file by file, not folder by folder.
    EXPECT_EQ(fromAssets->advance(style("_Komix"), "Hello world"),
              system->advance(style("_Komix"), "Hello world"));
}

TEST(TtfFontMetrics, FieldsWrapAtTheirWidthWithRealMetrics) {
    Runtime rt;
    // The field is handed no metrics itself, so they are put in the runtime before it lays out any
    // text.
    rt.setFontMetrics(systemMetrics());
    auto tf = make<TextField>();
    TextFormat format;
    format.font = "_TimesBd";
    format.size = 20;
    tf->setDefaultFormat(format);
    tf->setWordWrap(true);
    tf->setWidth(200);
    const std::string text = "Найдите все предметы, спрятанные в комнате, İstanbul'da güzel bir akşam";
    tf->setText(text);
    // The gutter is taken off both sides, leaving less than the 200 set for the box.
    const double inner = 200 - 2 * TextField::kGutter;
    ASSERT_GE(tf->numLines(), 3);
    std::string joined;
    for (int i = 0; i < tf->numLines(); ++i) {
        const auto& line = tf->lines()[i];
        EXPECT_LE(line.width, inner + 1e-9) << i;
        // A line keeps the space it was broken at. That is why the pieces join back into the whole
        // text, and why the next word can be appended below without adding a space.
        const std::string lineText = tf->getLineText(i);
        joined += lineText;
        if (i + 1 < tf->numLines()) {
            // The next line's first word would not have fitted at the end of this one.
            const std::string next = tf->getLineText(i + 1);
            // With no space in the next line, find gives npos and substr takes the whole line as
            // the word.
            const std::string word = next.substr(0, next.find(' '));
            const double spaced = rt.fontMetrics()->advance(format.fontStyle(), lineText + word);
            EXPECT_GT(spaced, inner) << "line " << i << " could have taken '" << word << "'";
        }
    }
    EXPECT_EQ(joined, text);  // breaks lose nothing
    // Wider boxes take fewer lines.
    const int lines = tf->numLines();
    tf->setWidth(400);
    // The new width must break the text again by itself; setText is not called a second time.
    EXPECT_LT(tf->numLines(), lines);
    // Character boxes move on with the text.
    const auto first = tf->getCharBoundaries(0), second = tf->getCharBoundaries(1);
    ASSERT_TRUE(first && second);
    EXPECT_GT(first->width, 0);
    EXPECT_NEAR(second->x, first->x + first->width, 1e-9);
}

}  // namespace
}  // namespace platform
