/*
 * Turns a small markup into styled text and writes plain text back as markup. The parser walks the
 * input once: at '<' it tries a comment and then a tag, at '&' an entity, and whatever does not
 * read as one of these goes through as ordinary characters. Tags push and pop formats on a stack,
 * and each emitted character takes the format on top. Paragraph ends do not write a break at once
 * but leave a flag that the next character turns into one. The small readers return nothing on bad
 * input, so the caller keeps the old value or shows the text as written.
 */
#include "platform/display/TextMarkup.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Unicode.h"

namespace platform {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// The cast to unsigned char is needed because passing a negative char to the cctype functions is
// undefined, and bytes of UTF-8 sequences can be negative.
bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' || c == ':' || c == '.';
}

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// One parsed tag, holding its own copies of the name and values, so it does not depend on the
// markup it was read from. The caller continues at `end`.
struct Tag {
    std::string name;  // lower case
    bool closing = false;
    std::vector<std::pair<std::string, std::string>> attributes;  // names in lower case
    std::size_t end = 0;                                          // just past '>'

    // With a repeated attribute the first one wins. The pointer leads into this tag and lasts only
    // as long as it does.
    const std::string* attribute(std::string_view key) const {
        for (const auto& [k, v] : attributes) {
            if (k == key) return &v;
        }
        return nullptr;
    }
};

// An entity at s[pos] == '&': the code point and the position past ';'.
std::optional<std::pair<char32_t, std::size_t>> readEntity(std::string_view s, std::size_t pos) {
    const std::size_t semi = s.find(';', pos + 1);
    // A ';' more than 12 bytes away does not belong to this '&', so the name is at most 11 bytes.
    // In "&#x1F600;" the distance is 8.
    if (semi == std::string_view::npos || semi - pos > 12) return std::nullopt;
    const std::string_view name = s.substr(pos + 1, semi - pos - 1);
    const std::size_t next = semi + 1;
    if (name == "amp") return std::pair{U'&', next};
    if (name == "lt") return std::pair{U'<', next};
    if (name == "gt") return std::pair{U'>', next};
    if (name == "quot") return std::pair{U'"', next};
    if (name == "apos") return std::pair{U'\'', next};
    if (name == "nbsp") return std::pair{char32_t{0xA0}, next};
    if (name.size() < 2 || name[0] != '#') return std::nullopt;
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) return std::nullopt;
    // Overflow is reported by from_chars as an error, and a sign is not accepted for an unsigned
    // value. The end check refuses trailing characters, so "&#12a;" is no entity, while "&#x41;"
    // gives 65, the letter A.
    uint32_t value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    // Zero, surrogates and values past the last Unicode code point are not characters that can be
    // written as UTF-8 text, so such references stay as written.
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
    return std::pair{static_cast<char32_t>(value), next};
}

// Decodes an attribute value. An '&' that starts no entity is copied like any other byte, so the
// value is never rejected for it.
std::string decodeEntities(std::string_view s) {
    std::string out;
    for (std::size_t pos = 0; pos < s.size();) {
        if (s[pos] == '&') {
            if (auto entity = readEntity(s, pos)) {
                unicode::appendUtf8(out, entity->first);
                pos = entity->second;
                continue;
            }
        }
        out.push_back(s[pos++]);
    }
    return out;
}

// A tag at s[pos] == '<', or nothing when the text there does not read as one.
std::optional<Tag> readTag(std::string_view s, std::size_t pos) {
    Tag tag;
    std::size_t i = pos + 1;
    if (i < s.size() && s[i] == '/') tag.closing = true, ++i;
    const std::size_t nameStart = i;
    // A letter must follow '<' or '</' directly, which keeps text such as "a < b" from being taken
    // for a tag.
    if (i >= s.size() || !isNameStart(s[i])) return std::nullopt;
    while (i < s.size() && isNameChar(s[i])) ++i;
    tag.name = lowered(s.substr(nameStart, i - nameStart));
    while (true) {
        while (i < s.size() && isSpace(s[i])) ++i;
        // Input that ends before '>' makes the whole tag unreadable, and the '<' is then shown as
        // text.
        if (i >= s.size()) return std::nullopt;
        if (s[i] == '>') break;
        // For "<br/>" this steps onto the '>', so that both ways out of the loop leave i there and
        // `end` is i + 1.
        if (s[i] == '/' && i + 1 < s.size() && s[i + 1] == '>') {
            ++i;
            break;
        }
        const std::size_t keyStart = i;
        if (!isNameStart(s[i])) return std::nullopt;
        while (i < s.size() && isNameChar(s[i])) ++i;
        std::string key = lowered(s.substr(keyStart, i - keyStart));
        while (i < s.size() && isSpace(s[i])) ++i;
        // An attribute without '=' keeps this empty value.
        std::string value;
        if (i < s.size() && s[i] == '=') {
            ++i;
            while (i < s.size() && isSpace(s[i])) ++i;
            if (i >= s.size()) return std::nullopt;
            if (s[i] == '"' || s[i] == '\'') {
                // The closing quote must be the same character as the opening one, so the other
                // kind, and also '>', may stand inside the value.
                const std::size_t close = s.find(s[i], i + 1);
                if (close == std::string_view::npos) return std::nullopt;
                value = decodeEntities(s.substr(i + 1, close - i - 1));
                i = close + 1;
            } else {
                const std::size_t valueStart = i;
                while (i < s.size() && !isSpace(s[i]) && s[i] != '>') ++i;
                if (i == valueStart) return std::nullopt;
                value = decodeEntities(s.substr(valueStart, i - valueStart));
            }
        }
        tag.attributes.emplace_back(std::move(key), std::move(value));
    }
    tag.end = i + 1;
    return tag;
}

std::optional<uint32_t> parseColor(std::string_view v) {
    // Either prefix must leave exactly six digits: "#ff8800" and "0xff8800" both give 0xff8800,
    // while the short form "#f80" is refused.
    if (v.size() == 7 && v[0] == '#') v.remove_prefix(1);
    else if (v.size() == 8 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) v.remove_prefix(2);
    else return std::nullopt;
    uint32_t rgb = 0;
    const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), rgb, 16);
    if (error != std::errc() || end != v.data() + v.size()) return std::nullopt;
    return rgb;
}

// "12", "+2" or "-2" (relative to the current size). Sizes stay positive.
std::optional<double> parseSize(std::string_view v, double current) {
    if (v.empty()) return std::nullopt;
    const bool relative = v[0] == '+' || v[0] == '-';
    const double sign = v[0] == '-' ? -1 : 1;
    if (relative) v.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), value);
    if (error != std::errc() || end != v.data() + v.size()) return std::nullopt;
    // With a current size of 12, "+2" gives 14 and "-2" gives 10, while "-12" gives 0 and is
    // refused, leaving the size unchanged.
    const double size = relative ? current + sign * value : value;
    // Written as !(size > 0) so that NaN, for which every comparison is false, is refused too.
    if (!(size > 0) || !std::isfinite(size)) return std::nullopt;
    return size;
}

std::optional<TextAlign> parseAlign(std::string_view v) {
    const std::string a = lowered(v);
    if (a == "left") return TextAlign::Left;
    if (a == "center" || a == "centre") return TextAlign::Center;
    if (a == "right") return TextAlign::Right;
    return std::nullopt;
}

// Holds the state of one parse. run() moves the result out, so a parser serves for a single call.
class Parser {
public:
    // The bottom entry carries the base format. close() stops above it, so current() has an entry
    // to return even after stray closing tags.
    Parser(const TextFormat& base, bool multiline) : _multiline(multiline) { _stack.push_back({"", base}); }

    StyledText run(std::string_view s) {
        for (std::size_t pos = 0; pos < s.size();) {
            if (s[pos] == '<') {
                // A comment without "-->" falls through to readTag(), which refuses the '!', so it
                // appears as text.
                if (s.substr(pos, 4) == "<!--") {
                    const std::size_t end = s.find("-->", pos + 4);
                    if (end != std::string_view::npos) {
                        pos = end + 3;
                        continue;
                    }
                }
                if (auto tag = readTag(s, pos)) {
                    apply(*tag);
                    pos = tag->end;
                    continue;
                }
            } else if (s[pos] == '&') {
                if (auto entity = readEntity(s, pos)) {
                    emit(entity->first);
                    pos = entity->second;
                    continue;
                }
            }
            // Reached when nothing special was read at pos. It moves pos on, so a lone '<' or '&'
            // cannot stall the loop.
            char32_t c = unicode::nextCodePoint(s, pos);
            // "\r\n" and a single "\r" both become one '\n', so line ends from any platform count
            // once.
            if (c == U'\r') {
                if (pos < s.size() && s[pos] == '\n') ++pos;
                c = U'\n';
            }
            if (c == U'\n' && !_multiline) c = U' ';
            emit(c);
        }
        return std::move(_out);
    }

private:
    struct Open {
        std::string tag;
        TextFormat format;
    };

    // A waiting break is written first, in the format of the character that follows it. Since only
    // a flag is kept, "<p>a</p><p>b</p>" asks for a break twice between the letters but yields
    // "a\nb".
    void emit(char32_t c) {
        if (_pendingBreak) {
            _pendingBreak = false;
            _out.append(U'\n', _out.formatIndex(current()));
        }
        _out.append(c, _out.formatIndex(current()));
    }

    const TextFormat& current() const { return _stack.back().format; }

    void apply(const Tag& tag) {
        // Checked before `closing`, so "</br>" breaks the line as well and br does not enter the
        // stack.
        if (tag.name == "br") {
            if (_multiline) emit(U'\n');
            return;
        }
        if (tag.closing) {
            close(tag.name);
            return;
        }
        // A copy, so the changes apply from here until the tag is closed and the outer format
        // comes back when it is popped.
        TextFormat f = current();
        if (tag.name == "b") {
            f.bold = true;
        } else if (tag.name == "i") {
            f.italic = true;
        } else if (tag.name == "u") {
            f.underline = true;
        } else if (tag.name == "font") {
            if (const auto* v = tag.attribute("color")) {
                if (auto rgb = parseColor(*v)) f.color = *rgb;
            }
            if (const auto* v = tag.attribute("size")) {
                // A relative size counts from the enclosing format, so nested "+2" tags add up:
                // 12, 14, 16.
                if (auto size = parseSize(*v, f.size)) f.size = *size;
            }
            if (const auto* v = tag.attribute("face"); v && !v->empty()) f.font = *v;
        } else if (tag.name == "p") {
            if (const auto* v = tag.attribute("align")) {
                if (auto align = parseAlign(*v)) f.align = *align;
            }
            // A paragraph starts on a line of its own.
            if (_multiline && !_out.chars.empty() && _out.chars.back() != U'\n') _pendingBreak = true;
        } else {
            return;  // unknown tags leave the text as it is
        }
        // Pushed even when no attribute could be read, so that the matching closing tag removes
        // this entry and not an outer one of the same name.
        _stack.push_back({tag.name, std::move(f)});
    }

    // Closes the innermost open tag of that name and whatever was left open inside it.
    void close(const std::string& name) {
        // Runs from the top down to index 1, sparing the base entry. In "<b><i>x</b>y" the </b>
        // drops both entries and y is plain; a later </i> finds no match and does nothing.
        for (std::size_t i = _stack.size(); i-- > 1;) {
            if (_stack[i].tag != name) continue;
            _stack.resize(i);
            // The break after a paragraph waits for more text, so none trails the last one.
            if (name == "p" && _multiline) _pendingBreak = true;
            return;
        }
    }

    bool _multiline;
    bool _pendingBreak = false;
    std::vector<Open> _stack;
    StyledText _out;
};

}  // namespace

StyledText TextMarkup::parse(std::string_view markup, const TextFormat& base, bool multiline) {
    StyledText out = Parser(base, multiline).run(markup);
    // Without any emitted character formatIndex() was not called, so base is handed to it here and
    // the empty text still has its starting format.
    if (out.formats.empty()) out.formatIndex(base);
    return out;
}

std::string TextMarkup::escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Working byte by byte is enough, because the bytes of multi-byte UTF-8 characters are all
    // 0x80 or above and match none of the cases.
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\n':
                // Reads back as a newline only when parsed as multiline; a single-line parse drops
                // it.
                out += "<br>";
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

}  // namespace platform
