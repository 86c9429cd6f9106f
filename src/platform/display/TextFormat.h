#pragma once
#include <cstdint>
#include <string>

#include "platform/display/FontMetrics.h"

namespace platform {

enum class TextAlign { Left, Center, Right };

// How a stretch of text looks. A text field has a default format; markup changes the
// character formats (face, size, colour, bold, italic, underline) and paragraph alignment.
struct TextFormat {
    std::string font = "_sans";
    double size = 12;
    uint32_t color = 0x000000;  // 0xRRGGBB
    bool bold = false;
    bool italic = false;
    bool underline = false;
    TextAlign align = TextAlign::Left;
    // Extra pixels after every character.
    double letterSpacing = 0;
    // Extra pixels between lines.
    double leading = 0;

    FontStyle fontStyle() const { return {font, size, bold, italic}; }

    // The usual start: a face, a size and a colour, everything else as it is by default.
    static TextFormat of(std::string font, double size, uint32_t color) {
        TextFormat format;
        format.font = std::move(font);
        format.size = size;
        format.color = color;
        return format;
    }
    bool operator==(const TextFormat&) const = default;
};

}  // namespace platform
