/*
 * Maps a packed pixel channel by channel, each as value * multiplier + offset.
 */
#include "platform/display/ColorTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
uint32_t channel(uint32_t value, double multiplier, double offset) {
    // Clamping comes before the cast so no channel spills into its neighbour: 100 at multiplier
    // 0.5 and offset 127.5 gives 177.5, rounded to 178.
    const double v = std::clamp(std::round(value * multiplier + offset), 0.0, 255.0);
    return static_cast<uint32_t>(v);
}
}  // namespace

uint32_t ColorTransform::apply(uint32_t argb) const {
    const uint32_t a = channel((argb >> 24) & 0xff, alphaMultiplier, alphaOffset);
    const uint32_t r = channel((argb >> 16) & 0xff, redMultiplier, redOffset);
    const uint32_t g = channel((argb >> 8) & 0xff, greenMultiplier, greenOffset);
    const uint32_t b = channel(argb & 0xff, blueMultiplier, blueOffset);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace platform
