#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::unicode {

inline constexpr char32_t kReplacement = 0xFFFD;

// Reads the code point at `pos` and moves `pos` past it. A malformed or truncated sequence,
// an overlong form, a surrogate or a value past U+10FFFF reads as U+FFFD and skips one byte,
// so any byte string decodes without failing.
char32_t nextCodePoint(std::string_view utf8, std::size_t& pos);

std::u32string decodeUtf8(std::string_view utf8);
// Surrogates and values past U+10FFFF are written as U+FFFD.
void appendUtf8(std::string& out, char32_t codePoint);
std::string encodeUtf8(std::u32string_view codePoints);

// Code points, counted as decodeUtf8 reads them.
std::size_t codePointCount(std::string_view utf8);

// Case mapping by the rules of a language (a code such as "tr" or "tr-TR"; empty: no language
// rules). Covers Basic Latin, Latin-1, Latin Extended-A, the Extended-B letters of Azeri,
// Romanian and the digraphs, Latin Extended Additional, Greek and Cyrillic, as Unicode maps
// them (a test holds it to ICU over all of these). Full mappings apply where a letter becomes
// two (German ß upper-cases to SS); Turkish and Azeri keep dotted and dotless i apart; Greek
// capital sigma lower-cases to the final form at the end of a word.
std::string toUpper(std::string_view utf8, std::string_view language = {});
std::string toLower(std::string_view utf8, std::string_view language = {});

// One-to-one mappings of a single code point, without language rules (ß stays ß).
char32_t simpleUpper(char32_t c);
char32_t simpleLower(char32_t c);

}  // namespace platform::unicode
