#pragma once
#include <vector>

#include "platform/display/Geometry.h"

namespace platform {

// Triangles for vector drawing: fills of simple polygons, even-odd fills of several outlines, and
// bands along outlines.
namespace tessellate {

// Indices (three per triangle) into `points` covering a simple polygon of either winding, by
// ear clipping. Repeated and collinear points are fine; a self-crossing outline still gives at
// most n - 2 triangles and never loops.
std::vector<int> polygon(const std::vector<Point>& points);

// Indices of a triangle fan: for convex outlines.
std::vector<int> fan(int count);

struct Triangles {
    std::vector<Point> points;
    std::vector<int> indices;
};

// The even-odd fill of several closed outlines together (a point inside two of them is open), in
// horizontal slabs cut wherever an outline has a corner or two outlines cross.
Triangles evenOdd(const std::vector<std::vector<Point>>& outlines);

// A band `thickness` wide centred on a polyline (closed: back to the first point), with mitred
// joins whose spikes are cut at a few times the thickness.
Triangles stroke(const std::vector<Point>& points, bool closed, double thickness);

}  // namespace tessellate
}  // namespace platform
