#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/TextFormat.h"

namespace platform {

// Text as a text field holds it: code points (line breaks as U'\n'), each with the index of
// its format in a small table of the formats in use.
struct StyledText {
    std::u32string chars;
    std::vector<int> formatOf;
    std::vector<TextFormat> formats;

    // Plain text in one format; "\r\n" and "\r" become "\n".
    static StyledText plain(std::string_view utf8, const TextFormat& format);

    // Index of a format in the table, added when new.
    int formatIndex(const TextFormat& format);
    void append(char32_t c, int format);
    const TextFormat& formatAt(std::size_t index) const { return formats[formatOf[index]]; }
    std::string utf8() const;
};

}  // namespace platform
