#pragma once
#include <string>
#include <string_view>

namespace platform {

// What a font is asked for: a face name (a library font symbol or a system alias), a size in
// pixels, and the bold and italic flags.
struct FontStyle {
    std::string face;
    double size = 12;
    bool bold = false;
    bool italic = false;
    bool operator==(const FontStyle&) const = default;
};

// Measures text for layout. The headless runtime measures with FakeFontMetrics; the SDL back
// end puts real font metrics in its place. All values are in pixels.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;

    // Advance width of a UTF-8 string set on one line (kerning included where the font has it).
    virtual double advance(const FontStyle& style, std::string_view utf8) const = 0;
    // Height above and below the baseline.
    virtual double ascent(const FontStyle& style) const = 0;
    virtual double descent(const FontStyle& style) const = 0;
    // Distance from one line's top to the next line's top, before any extra leading.
    virtual double lineHeight(const FontStyle& style) const = 0;
};

}  // namespace platform
