/*
 * Converts between UTF-8 and code points and changes the case of text with rules written out here,
 * independent of the C locale. All reading of UTF-8 goes through one decoder, which turns
 * malformed input into kReplacement and moves forward on every call, so the loops around it end.
 * The simple mappings turn one code point into one other. Whole-string casing builds on them and
 * handles first what they cannot express: letters that grow into several, the Turkic i and the
 * final sigma.
 */
#include "platform/core/Unicode.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace platform::unicode {

// Needs pos below s.size(), since the first byte is read unchecked. On an error pos moves by one
// byte only, so a good character after a broken lead survives: E2 41 gives kReplacement, then 'A'.
char32_t nextCodePoint(std::string_view s, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int extra = 0;
    char32_t cp = 0, min = 0;
    // C0 and C1 could only start overlong forms, and F5 and above only values past 0x10FFFF, so
    // they leave extra at 0 and fail below. The mask keeps the lead's own payload bits; min is the
    // smallest value that needs this length.
    if (lead >= 0xC2 && lead <= 0xDF) extra = 1, cp = lead & 0x1F, min = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF) extra = 2, cp = lead & 0x0F, min = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4) extra = 3, cp = lead & 0x07, min = 0x10000;
    // pos + extra is the index of the sequence's last byte, so it must lie inside the string
    // before the loop reads it.
    if (extra == 0 || pos + extra >= s.size()) {
        // A stray continuation byte, an invalid lead, or a sequence cut short by the end.
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (next & 0x3F);
    }
    // Well-shaped bytes can still be invalid: E0 80 80 yields 0, below its min of 0x800, and ED A0
    // 80 yields the surrogate 0xD800.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += extra + 1;
    return cp;
}

std::u32string decodeUtf8(std::string_view utf8) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is enough room.
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) out.push_back(nextCodePoint(utf8, pos));
    return out;
}

void appendUtf8(std::string& out, char32_t c) {
    // Surrogates and values past 0x10FFFF have no UTF-8 form; replacing them here keeps the
    // appended bytes well formed.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // The reverse of the decoder's shifts: 0x20AC splits into 0x2, 0x02 and 0x2C, written as
        // E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string encodeUtf8(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t c : codePoints) appendUtf8(out, c);
    return out;
}

// Equals the length of decodeUtf8's result, so a malformed byte that is replaced counts as one.
std::size_t codePointCount(std::string_view utf8) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < utf8.size(); ++count) nextCodePoint(utf8, pos);
    return count;
}

namespace {

bool in(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }
bool isEven(char32_t c) { return (c & 1) == 0; }

}  // namespace

// The order of the tests matters: single exceptions come before a range that would otherwise catch
// them. A code point with no single-character capital here, such as 0xDF, comes back unchanged.
char32_t simpleUpper(char32_t c) {
    if (c < 0x80) return in(c, 'a', 'z') ? c - 32 : c;
    if (c == 0xB5) return 0x39C;
    if (c == 0x345) return 0x399;  // the Greek iota written below
    // 0xF7 is the division sign, which sits among the letters but has no case.
    if (in(c, 0xE0, 0xFE) && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    // Latin Extended-A: pairs, upper first, except where the pairing shifts by one.
    if (c == 0x131) return 'I';
    if (c == 0x17F) return 'S';
    // Capitals are even here, so 0x101 becomes 0x100. 0x131 has to be dealt with earlier, or it
    // would turn into 0x130, the dotted capital.
    if (in(c, 0x100, 0x137) && c != 0x130 && !isEven(c)) return c - 1;
    // The parity flips in this stretch: capitals are odd, so 0x13A becomes 0x139.
    if (in(c, 0x139, 0x148) && isEven(c)) return c - 1;
    if (in(c, 0x14A, 0x177) && !isEven(c)) return c - 1;
    if (in(c, 0x179, 0x17E) && isEven(c)) return c - 1;
    // Latin Extended-B: Azeri schwa, the digraphs and the paired letters.
    if (c == 0x259) return 0x18F;
    // These digraphs have capital, title-case and small forms; the last two both go to the full
    // capital.
    if (c == 0x1C5 || c == 0x1C6) return 0x1C4;
    if (c == 0x1C8 || c == 0x1C9) return 0x1C7;
    if (c == 0x1CB || c == 0x1CC) return 0x1CA;
    if (c == 0x1F2 || c == 0x1F3) return 0x1F1;
    if (in(c, 0x1CD, 0x1DC) && isEven(c)) return c - 1;
    if (c == 0x1DD) return 0x18E;
    if (in(c, 0x1DE, 0x1EF) && !isEven(c)) return c - 1;
    if (c == 0x1F5) return 0x1F4;
    if (in(c, 0x1F8, 0x21F) && !isEven(c)) return c - 1;
    if (in(c, 0x222, 0x233) && !isEven(c)) return c - 1;
    // Greek, with the archaic and Coptic-block letters that pair up.
    if (in(c, 0x3B1, 0x3C1) || in(c, 0x3C3, 0x3CB)) return c - 32;
    if ((in(c, 0x370, 0x373) || in(c, 0x376, 0x377)) && !isEven(c)) return c - 1;
    if (in(c, 0x37B, 0x37D)) return c + 0x82;
    if (c == 0x3F3) return 0x37F;
    if (c == 0x3D7) return 0x3CF;
    if (c == 0x3F2) return 0x3F9;
    if (c == 0x3F8 || c == 0x3FB) return c - 1;
    // The final sigma shares its capital with 0x3C3, which is why the range above leaves it out.
    if (c == 0x3C2) return 0x3A3;
    if (c == 0x3AC) return 0x386;
    // The accented vowels sit at other distances from their capitals: 0x3AD - 37 is 0x388, and
    // 0x3CD - 63 below is 0x38E.
    if (in(c, 0x3AD, 0x3AF)) return c - 37;
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 63;
    // Symbol variants of Greek letters go to the ordinary capital, so lowering the result gives
    // the ordinary letter and not the symbol.
    if (c == 0x3D0) return 0x392;
    if (c == 0x3D1) return 0x398;
    if (c == 0x3D5) return 0x3A6;
    if (c == 0x3D6) return 0x3A0;
    if (c == 0x3F0) return 0x39A;
    if (c == 0x3F1) return 0x3A1;
    if (c == 0x3F5) return 0x395;
    if (in(c, 0x3D8, 0x3EF) && !isEven(c)) return c - 1;
    // Cyrillic.
    if (in(c, 0x430, 0x44F)) return c - 32;
    if (in(c, 0x450, 0x45F)) return c - 80;
    if ((in(c, 0x460, 0x481) || in(c, 0x48A, 0x4BF) || in(c, 0x4D0, 0x52F)) && !isEven(c)) return c - 1;
    if (c == 0x4CF) return 0x4C0;
    // Capitals are odd in this run, unlike the Cyrillic ranges above, because 0x4C0 pairs with
    // 0x4CF around it.
    if (in(c, 0x4C1, 0x4CE) && isEven(c)) return c - 1;
    // Latin Extended Additional (Vietnamese, Welsh and others).
    if ((in(c, 0x1E00, 0x1E95) || in(c, 0x1EA0, 0x1EFF)) && !isEven(c)) return c - 1;
    if (c == 0x1E9B) return 0x1E60;
    if (in(c, 0xFF41, 0xFF5A)) return c - 32;
    return c;
}

// Undoes simpleUpper for plain pairs, so a pair added to one function belongs in the other too.
// Where several letters share a capital, one of them is chosen: 0x3A3 gives 0x3C3, not the final
// form.
char32_t simpleLower(char32_t c) {
    if (c < 0x80) return in(c, 'A', 'Z') ? c + 32 : c;
    if (in(c, 0xC0, 0xDE) && c != 0xD7) return c + 32;
    if (c == 0x178) return 0xFF;
    // Must precede the even-number rule below, which would turn 0x130 into 0x131, the dotless i.
    if (c == 0x130) return 'i';
    if (in(c, 0x100, 0x137) && isEven(c)) return c + 1;
    if (in(c, 0x139, 0x148) && !isEven(c)) return c + 1;
    if (in(c, 0x14A, 0x177) && isEven(c)) return c + 1;
    if (in(c, 0x179, 0x17E) && !isEven(c)) return c + 1;
    if (c == 0x18F) return 0x259;
    if (c == 0x18E) return 0x1DD;
    if (c == 0x1C4 || c == 0x1C5) return 0x1C6;
    if (c == 0x1C7 || c == 0x1C8) return 0x1C9;
    if (c == 0x1CA || c == 0x1CB) return 0x1CC;
    if (c == 0x1F1 || c == 0x1F2) return 0x1F3;
    if (in(c, 0x1CD, 0x1DC) && !isEven(c)) return c + 1;
    if (in(c, 0x1DE, 0x1EF) && isEven(c)) return c + 1;
    if (c == 0x1F4) return 0x1F5;
    if (in(c, 0x1F8, 0x21F) && isEven(c)) return c + 1;
    if (in(c, 0x222, 0x233) && isEven(c)) return c + 1;
    if (in(c, 0x391, 0x3A1) || in(c, 0x3A3, 0x3AB)) return c + 32;
    if (c == 0x386) return 0x3AC;
    if (in(c, 0x388, 0x38A)) return c + 37;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 63;
    if (in(c, 0x3D8, 0x3EF) && isEven(c)) return c + 1;
    if ((in(c, 0x370, 0x373) || in(c, 0x376, 0x377)) && isEven(c)) return c + 1;
    if (in(c, 0x3FD, 0x3FF)) return c - 0x82;
    if (c == 0x37F) return 0x3F3;
    if (c == 0x3CF) return 0x3D7;
    if (c == 0x3F9) return 0x3F2;
    if (c == 0x3F4) return 0x3B8;
    if (c == 0x3F7 || c == 0x3FA) return c + 1;
    if (in(c, 0x410, 0x42F)) return c + 32;
    if (in(c, 0x400, 0x40F)) return c + 80;
    if ((in(c, 0x460, 0x481) || in(c, 0x48A, 0x4BF) || in(c, 0x4D0, 0x52F)) && isEven(c)) return c + 1;
    if (c == 0x4C0) return 0x4CF;
    if (in(c, 0x4C1, 0x4CE) && !isEven(c)) return c + 1;
    if ((in(c, 0x1E00, 0x1E95) || in(c, 0x1EA0, 0x1EFF)) && isEven(c)) return c + 1;
    // One way only: 0xDF does not come back to this capital but becomes "SS" in appendUpper.
    if (c == 0x1E9E) return 0xDF;
    // The ohm, kelvin and angstrom signs lower to the ordinary letters, whose capitals are other
    // code points.
    if (c == 0x2126) return 0x3C9;
    if (c == 0x212A) return 'k';
    if (c == 0x212B) return 0xE5;
    if (in(c, 0xFF21, 0xFF3A)) return c + 32;
    return c;
}

namespace {

enum class Rules { None, Turkic };

// Only the part before the first '-' or '_' counts, in either case of letters: "tr-TR" and
// "AZ_Latn" select the Turkic rules, while "tur" or an empty tag does not.
Rules rulesFor(std::string_view language) {
    std::string code;
    for (char ch : language) {
        if (ch == '-' || ch == '_') break;
        code.push_back(static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch + 32 : ch));
    }
    return code == "tr" || code == "az" ? Rules::Turkic : Rules::None;
}

// Letters that take part in casing, for the final-sigma context: those with a partner, and the
// lower-case letters that have none (or only one of several letters).
bool isCased(char32_t c) {
    static constexpr char32_t kUnpaired[] = {0xAA,  0xBA,  0xDF,  0x138,  0x149,  0x1F0,  0x390, 0x3B0,
                                             0x3D2, 0x3D3, 0x3D4, 0x3FC, 0x1E9C, 0x1E9D, 0x1E9F};
    // Both directions are asked because a letter may change in just one of them: a capital only
    // when lowered, a small letter only when raised.
    if (simpleUpper(c) != c || simpleLower(c) != c) return true;
    if (in(c, 0x1E96, 0x1E9A) || in(c, 0xFB00, 0xFB06)) return true;
    return std::find(std::begin(kUnpaired), std::end(kUnpaired), c) != std::end(kUnpaired);
}

// What sits inside a word without breaking it: marks, modifier letters and accents, invisible
// formatting, apostrophes, and the full stop and colon between letters.
bool isCaseIgnorable(char32_t c) {
    static constexpr std::pair<char32_t, char32_t> kRanges[] = {
        {0x27, 0x27},     {0x2E, 0x2E},     {0x3A, 0x3A},     {0x5E, 0x5E},     {0x60, 0x60},
        {0xA8, 0xA8},     {0xAD, 0xAD},     {0xAF, 0xAF},     {0xB4, 0xB4},     {0xB7, 0xB8},
        {0x2B0, 0x36F},   {0x374, 0x375},   {0x37A, 0x37A},   {0x384, 0x385},   {0x387, 0x387},
        {0x483, 0x489},   {0x200B, 0x200F}, {0x2018, 0x2019}, {0x2024, 0x2024}, {0x2027, 0x2027},
        {0xFF07, 0xFF07}, {0xFF0E, 0xFF0E}, {0xFF1A, 0xFF1A}, {0xFF3E, 0xFF3E}, {0xFF40, 0xFF40},
    };
    for (const auto& [first, last] : kRanges) {
        // Stopping early relies on the ranges being in ascending order without overlap; a new one
        // must go in its place.
        if (c < first) return false;
        if (c <= last) return true;
    }
    return false;
}

// Looks left of i, not at i itself, skipping ignorable characters; the first other character
// decides. Reaching the start means no cased letter.
bool casedBefore(const std::u32string& s, std::size_t i) {
    while (i > 0) {
        const char32_t c = s[--i];
        if (!isCaseIgnorable(c)) return isCased(c);
    }
    return false;
}

bool casedAfter(const std::u32string& s, std::size_t i) {
    for (++i; i < s.size(); ++i) {
        if (!isCaseIgnorable(s[i])) return isCased(s[i]);
    }
    return false;
}

// Writes the full capital form, which may be several code points, and falls back to simpleUpper
// for the rest.
void appendUpper(std::string& out, char32_t c, Rules rules) {
    if (rules == Rules::Turkic && c == 'i') return appendUtf8(out, 0x130);
    switch (c) {
        case 0xDF:
            out += "SS";
            return;
        case 0x149:  // ŉ
            appendUtf8(out, 0x2BC);
            out += 'N';
            return;
        case 0x1F0:  // ǰ
            out += 'J';
            appendUtf8(out, 0x30C);
            return;
        case 0x1E96:  // ẖ ẗ ẘ ẙ ẚ: a capital and a mark
        case 0x1E97:
        case 0x1E98:
        case 0x1E99:
        case 0x1E9A: {
            static const char kBase[] = "HTWYA";
            static const char32_t kMark[] = {0x331, 0x308, 0x30A, 0x30A, 0x2BE};
            // Both tables are indexed by distance from 0x1E96, so their order must match the case
            // labels: 0x1E97 gives 'T' and the mark 0x308.
            out += kBase[c - 0x1E96];
            appendUtf8(out, kMark[c - 0x1E96]);
            return;
        }
        case 0x390:  // ΐ
        case 0x3B0:  // ΰ
            appendUtf8(out, c == 0x390 ? 0x399 : 0x3A5);
            appendUtf8(out, 0x308);
            appendUtf8(out, 0x301);
            return;
        default:
            break;
    }
    if (in(c, 0xFB00, 0xFB06)) {  // Latin ligatures
        // Indexed from 0xFB00, so 0xFB03 gives "FFI"; the last two ligatures both spell "ST".
        static const char* const kLigatures[] = {"FF", "FI", "FL", "FFI", "FFL", "ST", "ST"};
        out += kLigatures[c - 0xFB00];
        return;
    }
    appendUtf8(out, simpleUpper(c));
}

}  // namespace

// Upper-casing needs no neighbours, so the text is converted as it is decoded. The reserve is only
// a first guess, as the result can be longer.
std::string toUpper(std::string_view utf8, std::string_view language) {
    const Rules rules = rulesFor(language);
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) appendUpper(out, nextCodePoint(utf8, pos), rules);
    return out;
}

std::string toLower(std::string_view utf8, std::string_view language) {
    const Rules rules = rulesFor(language);
    const std::u32string s = decodeUtf8(utf8);
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char32_t c = s[i];
        if (rules == Rules::Turkic) {
            if (c == 'I') {
                // I with a combining dot above is the dotted i written in two parts.
                const bool dotted = i + 1 < s.size() && s[i + 1] == 0x307;
                appendUtf8(out, dotted ? U'i' : char32_t{0x131});
                // The dot is already part of the 'i' just written, so it is skipped.
                if (dotted) ++i;
                continue;
            }
            if (c == 0x130) {
                out += 'i';
                continue;
            }
        } else if (c == 0x130) {
            out += 'i';
            appendUtf8(out, 0x307);  // keeps the dot, as the default mapping does
            continue;
        }
        // A sigma that ends a word takes its final form: in 0x39F 0x394 0x39F 0x3A3 the last
        // becomes 0x3C2. One standing alone has no cased letter before it and becomes 0x3C3.
        if (c == 0x3A3 && casedBefore(s, i) && !casedAfter(s, i)) {
            appendUtf8(out, 0x3C2);
            continue;
        }
        appendUtf8(out, simpleLower(c));
    }
    return out;
}

}  // namespace platform::unicode
