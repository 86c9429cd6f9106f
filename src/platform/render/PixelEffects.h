#pragma once
#include <cstdint>
#include <vector>

#include "platform/display/PixelData.h"
#include "platform/render/Paint.h"
#include "platform/render/RenderDevice.h"

namespace platform {

// CPU work on pictures for effects the GPU path has no shader for: silhouettes, baked colour,
// blurred glows, and un-premultiplying render-target pixels. Pixels are 0xAARRGGBB.
namespace pixels {

// A picture's pixels; size-only pictures (no pixels loaded) read as opaque white.
std::vector<uint32_t> of(const PixelData& picture);

// White with the source alpha: drawn additively with a colour it adds offset * alpha.
std::vector<uint32_t> whiteSilhouette(const PixelData& picture);

// Every pixel through a paint.
std::vector<uint32_t> baked(const PixelData& picture, const Paint& paint);

// The box radius of each of the three passes that stand in for a Gaussian of a filter's blur,
// and how far the result reaches past the source on each side.
int boxRadius(double blur);
int blurReach(double blur);

struct Padded {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    int padX = 0, padY = 0;  // the source's top-left sits at (padX, padY)
};

// The alpha of `argb` (width x height) blurred by three box blurs each way, times strength
// (clamped to opaque), as white pixels, padded by the blur's reach.
Padded blurredSilhouette(const std::vector<uint32_t>& argb, int width, int height, double blurX, double blurY,
                         double strength);

// The smallest rectangle holding every pixel that is not fully clear, grown by `margin` pixels
// inside the picture; empty when every pixel is clear.
IntRect visibleBounds(const uint32_t* argb, int width, int height, int margin);
// The same within `area` of a picture `width` pixels wide, grown inside the area.
IntRect visibleBounds(const uint32_t* argb, int width, const IntRect& area, int margin);

// Premultiplied pixels (as render targets hold them) to straight alpha, in place; with `mask`
// (same size), alpha is also multiplied by the mask's alpha.
void unpremultiply(std::vector<uint32_t>& argb, const std::vector<uint32_t>* mask = nullptr);

}  // namespace pixels
}  // namespace platform
