/*
 * Adds up a fixed width per code point and scales the sum by the size: bold "a b" at size 10 gives
 * (0.6 + 0.3 + 0.6) * 10 = 15.
 */
#include "platform/display/FakeFontMetrics.h"

#include "platform/core/Unicode.h"

namespace platform {

double FakeFontMetrics::advance(const FontStyle& style, std::string_view utf8) const {
    double width = 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t c = unicode::nextCodePoint(utf8, pos);
        const bool space = c == U' ' || c == 0xA0;
        width += space ? kSpaceAdvance : style.bold ? kBoldAdvance : kAdvance;
    }
    return width * style.size;
}

}  // namespace platform
