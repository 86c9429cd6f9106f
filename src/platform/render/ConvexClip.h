#pragma once
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/render/RenderDevice.h"

namespace platform {

// A convex outline on a surface that cuts draws on the CPU: a mask that is one filled rectangle,
// rounded rectangle or ellipse, turned or scaled any way, needs no layer. Draws become triangles
// clipped to it, their colours and texture coordinates carried along the cut edges.
class ConvexClip {
public:
    ConvexClip() = default;
    // A convex outline of either winding.
    explicit ConvexClip(std::vector<Point> outline);

    bool active() const { return _active; }
    // Nothing passes (a mask of no area, or two that do not meet).
    bool closed() const { return _active && _outline.size() < 3; }
    // What passes both.
    ConvexClip within(const ConvexClip& other) const;

    // The part of a convex polygon inside; fewer than three vertices when none is.
    std::vector<DeviceVertex> clip(std::vector<DeviceVertex> polygon) const;
    // Triangles (three indices each) cut to the outline, as fans of vertices appended to `out`.
    void clipTriangles(const std::vector<DeviceVertex>& vertices, const std::vector<int>& indices,
                       std::vector<DeviceVertex>& out, std::vector<int>& outIndices) const;

private:
    std::vector<Point> _outline;  // counter-clockwise in y-down pixels (positive cross products)
    bool _active = false;
};

}  // namespace platform
