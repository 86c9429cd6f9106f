#pragma once
#include "platform/display/FontMetrics.h"

namespace platform {

// Fixed, simple metrics, so layouts come out the same on every machine and tests can work out
// positions by hand. For a size s: every code point advances 0.5 s (0.6 s when bold), a space
// (U+0020 or U+00A0) 0.3 s; ascent 0.8 s, descent 0.2 s, line height 1.2 s. The face and the
// italic flag change nothing.
class FakeFontMetrics : public FontMetrics {
public:
    static constexpr double kAdvance = 0.5;
    static constexpr double kBoldAdvance = 0.6;
    static constexpr double kSpaceAdvance = 0.3;
    static constexpr double kAscent = 0.8;
    static constexpr double kDescent = 0.2;
    static constexpr double kLineHeight = 1.2;

    double advance(const FontStyle& style, std::string_view utf8) const override;
    double ascent(const FontStyle& style) const override { return kAscent * style.size; }
    double descent(const FontStyle& style) const override { return kDescent * style.size; }
    double lineHeight(const FontStyle& style) const override { return kLineHeight * style.size; }
};

}  // namespace platform
