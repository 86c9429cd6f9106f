#pragma once
#include <cstdint>
#include <vector>

#include "platform/display/Graphics.h"

namespace platform {

// The triangles of a vector drawing in its own coordinates: each fill's area (its figures
// even-odd), then their outlines, with straight-alpha 0xAARRGGBB colours per vertex.
struct ShapeMesh {
    std::vector<Point> points;
    std::vector<uint32_t> colors;
    std::vector<int> indices;

    static ShapeMesh of(const Graphics& graphics);
    bool empty() const { return indices.empty(); }
};

}  // namespace platform
