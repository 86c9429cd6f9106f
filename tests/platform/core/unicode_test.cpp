#include "platform/core/Unicode.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <vector>

namespace platform::unicode {
namespace {

struct CaseCase {
    const char* language;
    const char* text;
    const char* expected;
};

TEST(UnicodeCase, UpperCaseFollowsEachLanguage) {
    const CaseCase cases[] = {
        {"en", "find the hidden key", "FIND THE HIDDEN KEY"},
        {"fr", "élève à l'œuvre, ça où", "ÉLÈVE À L'ŒUVRE, ÇA OÙ"},
        {"de", "Straße über Maß", "STRASSE ÜBER MASS"},
        {"nl", "ĳsje één", "ĲSJE ÉÉN"},
        {"es", "niño señal ¿qué?", "NIÑO SEÑAL ¿QUÉ?"},
        {"pt", "ação lâmpada", "AÇÃO LÂMPADA"},
        {"it", "perché città", "PERCHÉ CITTÀ"},
        {"sv", "åäö skärm", "ÅÄÖ SKÄRM"},
        {"pl", "zażółć gęślą jaźń", "ZAŻÓŁĆ GĘŚLĄ JAŹŃ"},
        {"ru", "съешь же ещё этих мягких булок", "СЪЕШЬ ЖЕ ЕЩЁ ЭТИХ МЯГКИХ БУЛОК"},
        {"tr", "istanbul ılık şiş çığ", "İSTANBUL ILIK ŞİŞ ÇIĞ"},
        {"tr-TR", "iyi", "İYİ"},
        {"TR", "iyi", "İYİ"},
        {"az", "iki", "İKİ"},
        {"en", "istanbul ılık", "ISTANBUL ILIK"},  // no Turkish rules outside Turkish
        {"", "ꞵ ÿ ǆ", "ꞵ Ÿ Ǆ"},                     // unmapped letters stay; digraphs map as one
        {"", "ξεσκεπάζω ψυχοφθόρα ς", "ΞΕΣΚΕΠΆΖΩ ΨΥΧΟΦΘΌΡΑ Σ"},
        {"", "\ufb01sh \u0390", "FISH \u0399\u0308\u0301"},  // ligature; iota with two marks
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toUpper(c.text, c.language), c.expected) << c.language << ": " << c.text;
    }
}

TEST(UnicodeCase, LowerCaseFollowsEachLanguage) {
    const CaseCase cases[] = {
        {"tr", "İSTANBUL ILIK ŞİŞ", "istanbul ılık şiş"},
        {"tr", "I\u0307", "i"},                    // a dotted I written in two parts
        {"en", "İ", "i\u0307"},                    // the dot is kept outside Turkish
        {"en", "ISTANBUL", "istanbul"},
        {"ru", "СЪЕШЬ ЖЕ ЕЩЁ", "съешь же ещё"},
        {"pl", "ZAŻÓŁĆ GĘŚLĄ JAŹŃ", "zażółć gęślą jaźń"},
        {"de", "STRASSE ẞ", "strasse ß"},
        {"", "ΟΔΥΣΣΕΥΣ, ΣΟΦΟΣ Σ", "οδυσσευς, σοφος σ"},  // final sigma only at a word's end
        {"", "ÀÉÎÕÜ Ÿ", "àéîõü ÿ"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toLower(c.text, c.language), c.expected) << c.language << ": " << c.text;
    }
}

// ICU's mapping of a whole string in a language, as the reference.
std::string icuCase(const std::string& utf8, const char* language, bool upper) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
    if (upper)
        text.toUpper(icu::Locale(language));
    else
        text.toLower(icu::Locale(language));
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Every letter of the game's eleven languages, and of the blocks they come from: Latin with its
// supplements and extensions (Turkish, Polish, Azeri, the digraphs, Vietnamese), Greek, Cyrillic,
// the marks and punctuation met inside words, the ligatures and the full-width forms. Each alone,
// on either side of a capital sigma (a letter there decides whether the sigma ends a word, a mark
// or an apostrophe is looked past), and after a capital I (a dot above, in Turkish).
TEST(UnicodeCase, MatchesIcuOverTheGamesAlphabets) {
    const std::pair<char32_t, char32_t> ranges[] = {
        {0x20, 0x17F},    {0x18E, 0x18F},   {0x1C4, 0x1F5},   {0x1F8, 0x21F}, {0x222, 0x233},
        {0x259, 0x259},   {0x2B0, 0x36F},   {0x370, 0x3FF},   {0x400, 0x52F}, {0x1E00, 0x1EFF},
        {0x2018, 0x2027}, {0xFB00, 0xFB06}, {0xFF01, 0xFF5A},
    };
    const char* const languages[] = {"",   "en", "nl", "fr", "de", "es", "pt",
                                     "it", "sv", "pl", "ru", "tr", "az"};
    std::vector<std::string> wrong;
    auto check = [&](const std::string& text, const char* language, bool upper) {
        const std::string ours = upper ? toUpper(text, language) : toLower(text, language);
        const std::string icu = icuCase(text, language, upper);
        if (ours != icu)
            wrong.push_back(std::string(upper ? "upper " : "lower ") + language + " \"" + text + "\": \"" +
                            ours + "\", ICU \"" + icu + "\"");
    };
    for (const auto& [first, last] : ranges) {
        for (char32_t c = first; c <= last; ++c) {
            if (simpleUpper(c) != static_cast<char32_t>(u_toupper(c)) ||
                simpleLower(c) != static_cast<char32_t>(u_tolower(c))) {
                wrong.push_back("simple mapping of \"" + encodeUtf8(std::u32string(1, c)) + "\"");
            }
            const std::string letter = encodeUtf8(std::u32string(1, c));
            for (const char* language : languages) {
                for (const std::string& text : {letter, letter + "Σ", "ΑΣ" + letter, "Α" + letter + "Σ",
                                                "ΑΣ" + letter + "Α", "I" + letter}) {
                    check(text, language, true);
                    check(text, language, false);
                }
            }
        }
    }
    std::string shown;
    for (std::size_t i = 0; i < std::min<std::size_t>(wrong.size(), 10); ++i) shown += "\n  " + wrong[i];
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " differences, among them:" << shown;
}

TEST(UnicodeUtf8, RoundTripsAndCountsCodePoints) {
    const std::string text = "a\u00e9\u0416\u20ac\U0001F34E";  // 1, 2, 2, 3 and 4 bytes
    const std::u32string decoded = decodeUtf8(text);
    EXPECT_EQ(decoded, (std::u32string{U'a', 0xE9, 0x416, 0x20AC, 0x1F34E}));
    EXPECT_EQ(encodeUtf8(decoded), text);
    EXPECT_EQ(codePointCount(text), 5u);
    EXPECT_EQ(codePointCount(""), 0u);
}

TEST(UnicodeUtf8, MalformedBytesReadAsReplacementCharacters) {
    struct Bad {
        std::string bytes;
        std::size_t replacements;
    };
    const Bad cases[] = {
        {"\x80", 1},              // stray continuation byte
        {"\xC0\xAF", 2},          // overlong slash: neither byte is a valid lead
        {"\xE0\x80\xAF", 3},      // overlong three-byte form
        {"\xE2\x82", 2},          // cut short by the end
        {"\xED\xA0\x80", 3},      // a surrogate
        {"\xF4\x90\x80\x80", 4},  // past U+10FFFF
        {"\xC3(", 1},             // a lead followed by a plain byte
    };
    for (const auto& c : cases) {
        const std::u32string decoded = decodeUtf8(c.bytes);
        EXPECT_EQ(std::count(decoded.begin(), decoded.end(), kReplacement),
                  static_cast<std::ptrdiff_t>(c.replacements));
        EXPECT_EQ(codePointCount(c.bytes), decoded.size());
        EXPECT_NO_THROW(toUpper(c.bytes, "tr"));
    }
    EXPECT_EQ(decodeUtf8("\xC3("), (std::u32string{kReplacement, U'('}));
    EXPECT_EQ(encodeUtf8(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace platform::unicode
