/*
 * Clips convex polygons and triangle lists against a convex outline on the CPU. The constructor
 * brings the outline to one winding or empties it, and clip() relies on that when it keeps the
 * non-negative side of each edge. within() and clipTriangles() are both built on clip(). An
 * inactive clip passes everything, an active one with an empty outline nothing.
 */
#include "platform/render/ConvexClip.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Positive on the inner side of the edge from o to a, zero on its line: with o (0,0) and a (10,0),
// the point (5,2) gives 20.
double cross(const Point& o, const Point& a, double x, double y) {
    return (a.x - o.x) * (y - o.y) - (a.y - o.y) * (x - o.x);
}

// The bytes promote to int, so b - a may be negative: 200 to 100 at 0.25 gives 175.
uint8_t between(uint8_t a, uint8_t b, double t) {
    return static_cast<uint8_t>(std::clamp(std::lround(a + (b - a) * t), 0L, 255L));
}

DeviceVertex between(const DeviceVertex& a, const DeviceVertex& b, double t) {
    const auto f = [t](float p, float q) { return static_cast<float>(p + (q - p) * t); };
    return {f(a.x, b.x),
            f(a.y, b.y),
            {between(a.color.r, b.color.r, t), between(a.color.g, b.color.g, t),
             between(a.color.b, b.color.b, t), between(a.color.a, b.color.a, t)},
            f(a.u, b.u),
            f(a.v, b.v)};
}

// Shoelace sum, its sign giving the winding: (0,0), (1,0), (1,1), (0,1) yields +1.
double signedArea(const std::vector<Point>& p) {
    double area = 0;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        area += p[j].x * p[i].y - p[i].x * p[j].y;
    return area / 2;
}
}  // namespace

ConvexClip::ConvexClip(std::vector<Point> outline) : _outline(std::move(outline)), _active(true) {
    // Repeated points make edges of no direction.
    _outline.erase(std::unique(_outline.begin(), _outline.end()), _outline.end());
    while (_outline.size() > 1 && _outline.front() == _outline.back()) _outline.pop_back();
    if (_outline.size() < 3) {
        // _active stays true, so the emptied outline blocks all draws.
        _outline.clear();
        return;
    }
    const double area = signedArea(_outline);
    // The negated test also catches NaN.
    if (!(std::abs(area) > 1e-9)) {
        _outline.clear();
        return;
    }
    if (area < 0) std::reverse(_outline.begin(), _outline.end());
}

ConvexClip ConvexClip::within(const ConvexClip& other) const {
    if (!other._active) return *this;
    if (!_active) return other;
    std::vector<DeviceVertex> polygon;
    for (const Point& p : _outline) polygon.push_back({float(p.x), float(p.y), {}, 0, 0});
    std::vector<Point> both;
    for (const DeviceVertex& v : other.clip(std::move(polygon))) both.push_back({v.x, v.y});
    return ConvexClip(std::move(both));
}

std::vector<DeviceVertex> ConvexClip::clip(std::vector<DeviceVertex> polygon) const {
    if (!_active) return polygon;
    if (_outline.size() < 3) return {};
    std::vector<DeviceVertex> kept;
    // Sutherland-Hodgman: cut by each edge's half-plane in turn.
    for (std::size_t e = 0; e < _outline.size() && polygon.size() >= 3; ++e) {
        const Point& a = _outline[e];
        const Point& b = _outline[(e + 1) % _outline.size()];
        kept.clear();
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const DeviceVertex& p = polygon[i];
            const DeviceVertex& q = polygon[(i + 1) % polygon.size()];
            const double dp = cross(a, b, p.x, p.y), dq = cross(a, b, q.x, q.y);
            if (dp >= 0) kept.push_back(p);
            // The signs differ here, so the divisor is not zero; dp 6 and dq -2 cut at 0.75 of the
            // way to q.
            if ((dp >= 0) != (dq >= 0)) kept.push_back(between(p, q, dp / (dp - dq)));
        }
        polygon.swap(kept);
    }
    if (polygon.size() < 3) polygon.clear();
    return polygon;
}

void ConvexClip::clipTriangles(const std::vector<DeviceVertex>& vertices, const std::vector<int>& indices,
                               std::vector<DeviceVertex>& out, std::vector<int>& outIndices) const {
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const auto piece = clip({vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]});
        const int base = static_cast<int>(out.size());
        out.insert(out.end(), piece.begin(), piece.end());
        // Five vertices from base 10 give the triangles 10-11-12, 10-12-13 and 10-13-14; an empty
        // piece adds none.
        for (int k = 1; k + 1 < static_cast<int>(piece.size()); ++k) {
            outIndices.insert(outIndices.end(), {base, base + k, base + k + 1});
        }
    }
}

}  // namespace platform
