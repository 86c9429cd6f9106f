#pragma once
#include <vector>

#include "platform/display/Geometry.h"

namespace platform {

// Triangles for vector drawing: fills of simple polygons and bands along outlines.
namespace tessellate {

// Indices (three per triangle) into `points` covering a simple polygon of either winding, by
// ear clipping. Repeated and collinear points are fine; a self-crossing outline still gives at
// most n - 2 triangles and never loops.
std::vector<int> polygon(const std::vector<Point>& points);

// Indices of a triangle fan: for convex outlines.
std::vector<int> fan(int count);

struct Band {
    std::vector<Point> points;
    std::vector<int> indices;
};

// A band `thickness` wide centred on a polyline (closed: back to the first point), with mitred
// joins whose spikes are cut at a few times the thickness.
Band stroke(const std::vector<Point>& points, bool closed, double thickness);

}  // namespace tessellate
}  // namespace platform
