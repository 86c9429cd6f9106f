/*
 * Computes triangles for fills and lines from plain point lists, without any device. fan() and
 * polygon() return indices into the caller's points, while evenOdd() and stroke() create points of
 * their own. Polygons are cut ear by ear, even-odd areas are sliced into horizontal slabs of
 * trapezoids, and strokes become a strip of quads around the centre line. Input too small to
 * enclose or join anything gives an empty result.
 */
#include "platform/render/Tessellator.h"

#include <algorithm>
#include <cmath>

namespace platform::tessellate {

namespace {
// Twice the signed area of o, a, b: positive when they run in the direction polygon() works in,
// zero when they lie on one line.
double cross(const Point& o, const Point& a, const Point& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool insideTriangle(const Point& p, const Point& a, const Point& b, const Point& c) {
    // Counter-clockwise a, b, c (positive cross); points on an edge count as inside, so an ear
    // is never cut across another vertex.
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Unit vector at a right angle to the segment: direction (1, 0) gives (0, 1). A segment without
// length gives a zero vector instead of a division by zero.
Point normalOf(const Point& a, const Point& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::hypot(dx, dy);
    if (len <= 0) return {0, 0};
    return {-dy / len, dx / len};
}

// A side of an outline ordered by y. Flat sides must stay out, as xAt() divides by the height.
struct Edge {
    Point top, bottom;  // top.y < bottom.y
    double xAt(double y) const {
        return top.x + (bottom.x - top.x) * (y - top.y) / (bottom.y - top.y);
    }
};

// Where two edges cross strictly inside both, as a y for the slab cuts.
bool crossingY(const Edge& e, const Edge& f, double& y) {
    // Solves e.top + t * r = f.top + u * s. For (0,0)-(10,10) and (10,0)-(0,10) the denominator is
    // 200 and t = u = 100 / 200, so y is 5. Parallel edges give no crossing.
    const double rx = e.bottom.x - e.top.x, ry = e.bottom.y - e.top.y;
    const double sx = f.bottom.x - f.top.x, sy = f.bottom.y - f.top.y;
    const double denom = rx * sy - ry * sx;
    if (denom == 0) return false;
    const double qx = f.top.x - e.top.x, qy = f.top.y - e.top.y;
    const double t = (qx * sy - qy * sx) / denom, u = (qx * ry - qy * rx) / denom;
    // Touching at an end is no crossing here: the ends are corners, and their y is already a cut.
    if (t <= 0 || t >= 1 || u <= 0 || u >= 1) return false;
    y = e.top.y + t * ry;
    return true;
}
}  // namespace

// Every triangle starts at point 0: five points give (0,1,2), (0,2,3), (0,3,4), and fewer than
// three give none.
std::vector<int> fan(int count) {
    std::vector<int> out;
    for (int i = 1; i + 1 < count; ++i) out.insert(out.end(), {0, i, i + 1});
    return out;
}

std::vector<int> polygon(const std::vector<Point>& points) {
    // Working ring without repeated neighbours (and without a closing copy of the first point).
    std::vector<int> ring;
    // The ring holds indices, not points, so the triangles refer to the caller's own list even
    // after points are skipped or the order is reversed.
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        if (!ring.empty() && points[ring.back()] == points[i]) continue;
        ring.push_back(i);
    }
    while (ring.size() > 1 && points[ring.front()] == points[ring.back()]) ring.pop_back();
    std::vector<int> out;
    if (ring.size() < 3) return out;

    double area = 0;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        // Sums up twice the signed area. Its sign tells the winding; an outline whose area cancels
        // to zero gives no triangles.
        area += points[ring[j]].x * points[ring[i]].y - points[ring[i]].x * points[ring[j]].y;
    }
    if (area == 0) return out;
    if (area < 0) std::reverse(ring.begin(), ring.end());  // work counter-clockwise (positive area)

    std::size_t misses = 0;
    std::size_t i = 0;
    while (ring.size() > 3) {
        const std::size_t n = ring.size();
        // `i` can equal the ring's size after the last entry was erased, hence the modulo. After a
        // cut `i` stays put and so already names the following corner.
        const int prev = ring[(i + n - 1) % n], cur = ring[i % n], next = ring[(i + 1) % n];
        const Point &a = points[prev], &b = points[cur], &c = points[next];
        const double turn = cross(a, b, c);
        bool ear = turn > 0;
        for (std::size_t k = 0; ear && k < n; ++k) {
            const int other = ring[k];
            if (other == prev || other == cur || other == next) continue;
            const Point& p = points[other];
            // The ring may pass through the same place twice. Such a copy of a corner would count
            // as inside, since edges do, and would block the ear for no reason.
            if (p == a || p == b || p == c) continue;
            if (insideTriangle(p, a, b, c)) ear = false;
        }
        if (turn == 0) {
            // A collinear point adds nothing: drop it.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % n));
            misses = 0;
            continue;
        }
        // `misses` counts corners refused since the last removal. Each removal shortens the ring
        // and the misses are bounded by its length, so the loop ends. In a forced cut a corner
        // turning the wrong way is removed without a triangle.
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

Triangles evenOdd(const std::vector<std::vector<Point>>& outlines) {
    std::vector<Edge> edges;
    std::vector<double> cuts;
    for (const auto& outline : outlines) {
        if (outline.size() < 3) continue;
        for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
            const Point &a = outline[j], &b = outline[i];
            // Each corner's y is a cut, those of flat sides included, so an edge never starts or
            // ends within a slab. A closing copy of the first point does no harm: it only makes a
            // flat side.
            cuts.push_back(b.y);
            if (a.y == b.y) continue;  // a flat edge bounds no slab
            edges.push_back(a.y < b.y ? Edge{a, b} : Edge{b, a});
        }
    }
    for (std::size_t i = 0; i < edges.size(); ++i) {
        for (std::size_t k = i + 1; k < edges.size(); ++k) {
            double y;
            // Crossings are cuts too, for otherwise the left-to-right order of the edges could
            // change inside a slab.
            if (crossingY(edges[i], edges[k], y)) cuts.push_back(y);
        }
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    // In each slab no two edges cross: sorted by x in its middle, they pair up into trapezoids.
    Triangles out;
    struct Span {
        double mid, top, bottom;
    };
    std::vector<Span> spans;
    for (std::size_t s = 0; s + 1 < cuts.size(); ++s) {
        const double y0 = cuts[s], y1 = cuts[s + 1], ym = (y0 + y1) / 2;
        spans.clear();
        for (const Edge& e : edges) {
            // Takes the edges that span the whole slab. x in the middle is kept for sorting,
            // because edges that meet at a corner have the same x on the slab's border.
            if (e.top.y <= y0 && e.bottom.y >= y1) spans.push_back({e.xAt(ym), e.xAt(y0), e.xAt(y1)});
        }
        std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.mid < b.mid; });
        // Going from left to right, each edge switches between inside and outside. A square from 0
        // to 30 with one from 10 to 20 in it gives x = 0, 10, 20, 30: filled 0-10 and 20-30, open
        // between.
        for (std::size_t k = 0; k + 1 < spans.size(); k += 2) {
            const Span &l = spans[k], &r = spans[k + 1];
            if (r.mid <= l.mid) continue;
            const int base = static_cast<int>(out.points.size());
            out.points.insert(out.points.end(), {{l.top, y0}, {r.top, y0}, {r.bottom, y1}, {l.bottom, y1}});
            out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    return out;
}

Triangles stroke(const std::vector<Point>& points, bool closed, double thickness) {
    Triangles band;
    std::vector<Point> line;
    for (const auto& p : points) {
        if (line.empty() || !(line.back() == p)) line.push_back(p);
    }
    // One removal is enough: neighbours already differ, so the point before the last cannot equal
    // the first as well.
    if (closed && line.size() > 1 && line.front() == line.back()) line.pop_back();
    const int n = static_cast<int>(line.size());
    // Written as a negation so that a NaN thickness is refused as well.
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
                // The two normals cancel out, so their sum has no direction to normalise. The next
                // segment's normal gives the band its plain width at this point.
                m = nNext;  // the line turns right back
                m = {m.x * half, m.y * half};
            } else {
                m = {m.x / len, m.y / len};
                const double cosHalf = m.x * nNext.x + m.y * nNext.y;
                // The mitre grows as the corner sharpens. With thickness 2, the path (0,0),
                // (10,0), (10,10) has cosHalf 0.707 at its corner, so the reach is 1.414 and the
                // points are (9,1) and (11,-1). The limit, 4 here, takes over once cosHalf falls
                // below 0.25.
                double reach = cosHalf > 1e-6 ? half / cosHalf : limit;
                if (reach > limit) reach = limit;
                m = {m.x * reach, m.y * reach};
            }
        } else {
            // An end of an open line has one neighbour: the band stops square at the point,
            // without reaching past it.
            const Point& only = hasPrev ? nPrev : nNext;
            m = {only.x * half, only.y * half};
        }
        // Point i of the line becomes band points 2i and 2i + 1, one on each side; the indices
        // below rely on this.
        band.points.push_back({line[i].x + m.x, line[i].y + m.y});
        band.points.push_back({line[i].x - m.x, line[i].y - m.y});
    }
    const int segments = closed ? n : n - 1;
    for (int s = 0; s < segments; ++s) {
        // The modulo joins the last segment of a closed line to the start: with three points, s =
        // 2 links 4 and 5 to 0 and 1.
        const int a = 2 * s, b = 2 * ((s + 1) % n);
        band.indices.insert(band.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
    }
    return band;
}

}  // namespace platform::tessellate
