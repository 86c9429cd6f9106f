#pragma once
#include <cstdint>

namespace platform {

// Per-channel multipliers and offsets (offsets in 0..255 units), combined down the tree.
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    // Tint toward a colour by a fraction: multiplier 1 - f, offset colour * f.
    static ColorTransform tint(uint32_t rgb, double amount) {
        ColorTransform t;
        t.redMultiplier = t.greenMultiplier = t.blueMultiplier = 1 - amount;
        t.redOffset = ((rgb >> 16) & 0xff) * amount;
        t.greenOffset = ((rgb >> 8) & 0xff) * amount;
        t.blueOffset = (rgb & 0xff) * amount;
        return t;
    }

    // `inner` applied first, then this (a child's transform inside its parent's).
    ColorTransform concat(const ColorTransform& inner) const {
        ColorTransform r;
        r.redMultiplier = redMultiplier * inner.redMultiplier;
        r.greenMultiplier = greenMultiplier * inner.greenMultiplier;
        r.blueMultiplier = blueMultiplier * inner.blueMultiplier;
        r.alphaMultiplier = alphaMultiplier * inner.alphaMultiplier;
        r.redOffset = redOffset + redMultiplier * inner.redOffset;
        r.greenOffset = greenOffset + greenMultiplier * inner.greenOffset;
        r.blueOffset = blueOffset + blueMultiplier * inner.blueOffset;
        r.alphaOffset = alphaOffset + alphaMultiplier * inner.alphaOffset;
        return r;
    }

    bool isIdentity() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
               redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }
    bool hasOffsets() const { return redOffset != 0 || greenOffset != 0 || blueOffset != 0 || alphaOffset != 0; }

    // One 0xAARRGGBB pixel through the transform.
    uint32_t apply(uint32_t argb) const;

    bool operator==(const ColorTransform&) const = default;
};

}  // namespace platform
