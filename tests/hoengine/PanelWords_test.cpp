#include <gtest/gtest.h>

#include <algorithm>

#include "core/Constants.h"
#include "display/Text.h"
#include "hoengine/HudFixture.h"
#include "hoengine/PanelEntries.h"
#include "platform/core/Unicode.h"

namespace {

namespace unicode = platform::unicode;

class PanelWords : public testing_support::HudFixture {};

// German nouns keep their capitals: the text's own case stays, after a capital first letter.
TEST_F(PanelWords, WordsAreLowerCaseByTheLanguageAndGermanKeepsItsOwnCase) {
    struct Case {
        const char* language;
        const char* label;
        const char* word;
    };
    for (const Case& c : {Case{"de-DE", "Altes Bügeleisen", "Altes Bügeleisen"}, Case{"de-DE", "äpfel", "Äpfel"},
                          Case{"de-DE", "eiserner Schlüssel", "Eiserner Schlüssel"},
                          Case{"pl-PL", "ŻABA", "żaba"}, Case{"tr-TR", "IŞIK", "ışık"},
                          Case{"tr-TR", "İĞNE", "iğne"}, Case{"ru-RU", "ЯБЛОКО", "яблоко"},
                          Case{"en-US", "Old Key", "old key"}}) {
        Constants::LANGUAGE = c.language;
        EXPECT_EQ(PanelEntries::wordCase(c.label), c.word) << c.language << " " << c.label;
        EXPECT_EQ(PanelEntries::word(c.label)->text(), c.word);
    }
}

TEST_F(PanelWords, AnAnagramShufflesTheInnerLettersOfEachWordInLowerCase) {
    struct Case {
        const char* language;
        const char* label;
    };
    for (const Case& c : {Case{"de-DE", "Großer Schlüssel"}, Case{"pl-PL", "Źdźbło trawy"},
                          Case{"tr-TR", "IŞIKLI İĞNE"}, Case{"ru-RU", "Старый ключ"}}) {
        Constants::LANGUAGE = c.language;
        const std::u32string source = unicode::decodeUtf8(unicode::toLower(c.label, c.language));
        bool moved = false;
        for (int draw = 0; draw < 20; ++draw) {
            const std::u32string mixed = unicode::decodeUtf8(PanelEntries::scramble(c.label));
            ASSERT_EQ(mixed.size(), source.size()) << c.label;
            // Word by word: same length, first and last in place, the same letters between.
            std::size_t at = 0;
            while (at < source.size()) {
                std::size_t end = source.find(U' ', at);
                if (end == std::u32string::npos) end = source.size();
                ASSERT_EQ(mixed[end == source.size() ? end - 1 : end], source[end == source.size() ? end - 1 : end]);
                ASSERT_EQ(mixed[at], source[at]);
                std::u32string a = source.substr(at, end - at), b = mixed.substr(at, end - at);
                moved = moved || a != b;
                std::sort(a.begin(), a.end());
                std::sort(b.begin(), b.end());
                ASSERT_EQ(a, b) << c.label;
                at = end + 1;
            }
        }
        EXPECT_TRUE(moved) << c.label;
    }
    Constants::LANGUAGE = "en-US";
    for (const char* kept : {"ab", "key", "a", "", "ox  cat"}) EXPECT_EQ(PanelEntries::scramble(kept), kept);
    EXPECT_EQ(PanelEntries::scramble("OX"), "ox");
    // The anagram entry takes the text as it stands, looked up once.
    EXPECT_EQ(PanelEntries::anagram("Key")->text(), "key");
}

// A word wider than the entry's line is shrunk until it fits, in every kind of word entry; words
// that fit keep the entry's size, and two words that fit go on two lines. With these metrics a
// letter at size s is s / 2 wide and a line holds 136 px.
TEST_F(PanelWords, AWordTooWideForItsLineShrinksInsteadOfBreaking) {
    struct Case {
        const char* label;
        double size;
        int lines;
    };
    const auto lineTexts = [](const Text& text) {
        std::vector<std::string> out;
        for (int i = 0; i < text.numLines(); ++i) out.push_back(text.getLineText(i));
        return out;
    };
    Constants::LANGUAGE = "ru-RU";
    for (const Case& c : {Case{"ключ", 24, 1}, Case{"старый ключ", 24, 1}, Case{"утюг электрический", 20, 2},
                          Case{"электрический утюг", 20, 2}, Case{"sommergoldhähnchen", 15, 1},
                          Case{"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 12, 3}}) {
        for (const auto& shown : {PanelEntries::word(c.label), PanelEntries::anagram(c.label),
                                  std::static_pointer_cast<Text>(PanelEntries::prompt(c.label))}) {
            EXPECT_EQ(shown->defaultFormat().size, c.size) << c.label;
            EXPECT_EQ(shown->numLines(), c.lines) << c.label;
            EXPECT_EQ(shown->boxWidth(), PanelEntries::kWordWidth) << c.label;
            // Lines end between words; at the smallest size a word too long for a line still breaks.
            const auto lines = lineTexts(*shown);
            for (std::size_t i = 0; i + 1 < lines.size() && c.size > PanelEntries::kMinWordSize; ++i)
                EXPECT_EQ(lines[i].back(), ' ') << c.label << ": " << lines[i];
        }
    }
}

}  // namespace
