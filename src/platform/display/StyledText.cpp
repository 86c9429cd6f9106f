/*
 * Turns UTF-8 into code points with a parallel list of format indices, and back. append extends
 * both lists together, because formatAt relies on their positions matching.
 */
#include "platform/display/StyledText.h"

#include "platform/core/Unicode.h"

namespace platform {

StyledText StyledText::plain(std::string_view utf8, const TextFormat& format) {
    StyledText out;
    const int f = out.formatIndex(format);
    for (std::size_t pos = 0; pos < utf8.size();) {
        char32_t c = unicode::nextCodePoint(utf8, pos);
        if (c == U'\r') {
            // pos already stands past the CR, so "a\r\nb" gives a, one break and b: three
            // characters.
            if (pos < utf8.size() && utf8[pos] == '\n') ++pos;
            c = U'\n';
        }
        out.append(c, f);
    }
    return out;
}

int StyledText::formatIndex(const TextFormat& format) {
    for (std::size_t i = 0; i < formats.size(); ++i) {
        if (formats[i] == format) return static_cast<int>(i);
    }
    formats.push_back(format);
    return static_cast<int>(formats.size()) - 1;
}

void StyledText::append(char32_t c, int format) {
    chars.push_back(c);
    formatOf.push_back(format);
}

std::string StyledText::utf8() const { return unicode::encodeUtf8(chars); }

}  // namespace platform
