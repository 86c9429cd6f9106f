#pragma once
#include <array>
#include <cstdint>
#include <variant>
#include <vector>

namespace platform {

// Filters are data: the renderer draws them; they never change bounds or hit areas.
struct GlowFilter {
    uint32_t color = 0xff0000;
    double alpha = 1;
    double blurX = 6, blurY = 6;
    double strength = 2;
    bool inner = false;
    bool knockout = false;
};

struct DropShadowFilter {
    double distance = 4;
    double angle = 45;  // degrees
    uint32_t color = 0x000000;
    double alpha = 1;
    double blurX = 4, blurY = 4;
    double strength = 1;
    bool inner = false;
    bool knockout = false;

    // The shadows the game draws: black, fully opaque, the same blur both ways.
    static DropShadowFilter of(double distance, double blur, double strength, double angle = 45) {
        DropShadowFilter shadow;
        shadow.distance = distance;
        shadow.angle = angle;
        shadow.blurX = shadow.blurY = blur;
        shadow.strength = strength;
        return shadow;
    }
};

// A 4x5 matrix over (r, g, b, a, 1), offsets in 0..255 units.
struct ColorMatrixFilter {
    std::array<double, 20> matrix{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

    static ColorMatrixFilter grey() {
        const double r = 0.3086, g = 0.6094, b = 0.082;
        return {{r, g, b, 0, 0, r, g, b, 0, 0, r, g, b, 0, 0, 0, 0, 0, 1, 0}};
    }
};

using Filter = std::variant<GlowFilter, DropShadowFilter, ColorMatrixFilter>;
using FilterList = std::vector<Filter>;

}  // namespace platform
