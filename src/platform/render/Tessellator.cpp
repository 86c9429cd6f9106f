#include "platform/render/Tessellator.h"

#include <algorithm>
#include <cmath>

namespace platform::tessellate {

namespace {
double cross(const Point& o, const Point& a, const Point& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool insideTriangle(const Point& p, const Point& a, const Point& b, const Point& c) {
    // Counter-clockwise a, b, c (positive cross); points on an edge count as inside, so an ear
    // is never cut across another vertex.
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

Point normalOf(const Point& a, const Point& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::hypot(dx, dy);
    if (len <= 0) return {0, 0};
    return {-dy / len, dx / len};
}
}  // namespace

std::vector<int> fan(int count) {
    std::vector<int> out;
    for (int i = 1; i + 1 < count; ++i) out.insert(out.end(), {0, i, i + 1});
    return out;
}

std::vector<int> polygon(const std::vector<Point>& points) {
    // Working ring without repeated neighbours (and without a closing copy of the first point).
    std::vector<int> ring;
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        if (!ring.empty() && points[ring.back()] == points[i]) continue;
        ring.push_back(i);
    }
    while (ring.size() > 1 && points[ring.front()] == points[ring.back()]) ring.pop_back();
    std::vector<int> out;
    if (ring.size() < 3) return out;

    double area = 0;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        area += points[ring[j]].x * points[ring[i]].y - points[ring[i]].x * points[ring[j]].y;
    }
    if (area == 0) return out;
    if (area < 0) std::reverse(ring.begin(), ring.end());  // work counter-clockwise (positive area)

    std::size_t misses = 0;
    std::size_t i = 0;
    while (ring.size() > 3) {
        const std::size_t n = ring.size();
        const int prev = ring[(i + n - 1) % n], cur = ring[i % n], next = ring[(i + 1) % n];
        const Point &a = points[prev], &b = points[cur], &c = points[next];
        const double turn = cross(a, b, c);
        bool ear = turn > 0;
        for (std::size_t k = 0; ear && k < n; ++k) {
            const int other = ring[k];
            if (other == prev || other == cur || other == next) continue;
            const Point& p = points[other];
            if (p == a || p == b || p == c) continue;
            if (insideTriangle(p, a, b, c)) ear = false;
        }
        if (turn == 0) {
            // A collinear point adds nothing: drop it.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % n));
            misses = 0;
            continue;
        }
        if (ear || misses >= n) {
            // After a full round without an ear the outline crosses itself: cut one anyway so
            // the loop ends, drawing what it can.
            if (turn > 0 || ear) out.insert(out.end(), {prev, cur, next});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % n));
            misses = 0;
            continue;
        }
        ++misses;
        i = (i + 1) % n;
    }
    if (cross(points[ring[0]], points[ring[1]], points[ring[2]]) != 0)
        out.insert(out.end(), {ring[0], ring[1], ring[2]});
    return out;
}

Band stroke(const std::vector<Point>& points, bool closed, double thickness) {
    Band band;
    std::vector<Point> line;
    for (const auto& p : points) {
        if (line.empty() || !(line.back() == p)) line.push_back(p);
    }
    if (closed && line.size() > 1 && line.front() == line.back()) line.pop_back();
    const int n = static_cast<int>(line.size());
    if (n < 2 || !(thickness > 0)) return band;

    const double half = thickness / 2;
    const double limit = 2 * thickness;  // longest mitre, from the centre line
    for (int i = 0; i < n; ++i) {
        const bool hasPrev = closed || i > 0, hasNext = closed || i < n - 1;
        const Point nPrev = hasPrev ? normalOf(line[(i + n - 1) % n], line[i]) : Point{};
        const Point nNext = hasNext ? normalOf(line[i], line[(i + 1) % n]) : Point{};
        Point m;
        if (hasPrev && hasNext) {
            m = {nPrev.x + nNext.x, nPrev.y + nNext.y};
            const double len = std::hypot(m.x, m.y);
            if (len < 1e-9) {
                m = nNext;  // the line turns right back
                m = {m.x * half, m.y * half};
            } else {
                m = {m.x / len, m.y / len};
                const double cosHalf = m.x * nNext.x + m.y * nNext.y;
                double reach = cosHalf > 1e-6 ? half / cosHalf : limit;
                if (reach > limit) reach = limit;
                m = {m.x * reach, m.y * reach};
            }
        } else {
            const Point& only = hasPrev ? nPrev : nNext;
            m = {only.x * half, only.y * half};
        }
        band.points.push_back({line[i].x + m.x, line[i].y + m.y});
        band.points.push_back({line[i].x - m.x, line[i].y - m.y});
    }
    const int segments = closed ? n : n - 1;
    for (int s = 0; s < segments; ++s) {
        const int a = 2 * s, b = 2 * ((s + 1) % n);
        band.indices.insert(band.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
    }
    return band;
}

}  // namespace platform::tessellate
