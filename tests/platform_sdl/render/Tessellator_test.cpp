/*
 * Checks the triangles that tessellate::polygon, tessellate::stroke and ShapeMesh::of produce,
 * mostly by area. The outline's own area is compared with the summed area of the triangles: a gap
 * lowers the sum and an overlap raises it, whichever way the triangles wind. Outlines that cross
 * themselves have no such reference, so there only the number of triangles is bounded. For
 * even-odd fills, where the place of a hole matters as well as its size, covers probes single
 * points of the mesh.
 */
#include "platform/render/Tessellator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/ShapeMesh.h"

namespace platform {
namespace {

// Shoelace formula: j trails i and starts at the last point, so the closing edge counts too. The
// absolute value makes the winding irrelevant. With no points the loop never runs, and the wrapped
// j is not used.
double area(const std::vector<Point>& p) {
    double a = 0;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
    return std::abs(a) / 2;
}

// Each triangle adds its absolute area, so a flipped or overlapping one adds to the sum and cannot
// cancel another.
double trianglesArea(const std::vector<Point>& p, const std::vector<int>& idx) {
    double sum = 0;
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3)
        sum += area({p[idx[t]], p[idx[t + 1]], p[idx[t + 2]]});
    return sum;
}

// Corners alternate between the two radii, starting on the outer one: 5 points make 10 corners, 36
// degrees apart.
std::vector<Point> star(int points, double outer, double inner) {
    std::vector<Point> out;
    for (int i = 0; i < points * 2; ++i) {
        const double a = i * 3.14159265358979 / points, r = i % 2 ? inner : outer;
        out.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    return out;
}

TEST(Tessellator, EarClippingCoversSimplePolygonsExactly) {
    const std::vector<std::vector<Point>> polygons = {
        {{0, 0}, {10, 0}, {10, 10}, {0, 10}},                  // square
        {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}},  // L, clockwise on screen
        {{0, 10}, {4, 10}, {4, 4}, {10, 4}, {10, 0}, {0, 0}},  // the same L, other way round
        star(5, 50, 20),                                       // concave all round
        {{0, 0}, {10, 0}, {10, 0}, {20, 0}, {20, 10}, {10, 5}, {0, 10}, {0, 0}},  // repeats, collinear,
                                                                                  // closed
    };
    for (std::size_t k = 0; k < polygons.size(); ++k) {
        const auto& p = polygons[k];
        const auto idx = tessellate::polygon(p);
        EXPECT_EQ(idx.size() % 3, 0u);
        // A simple outline of n points needs at most n - 2 triangles; repeated and collinear
        // points may need fewer, hence a bound and not an equality.
        EXPECT_LE(idx.size() / 3, p.size() - 2) << k;
        EXPECT_NEAR(trianglesArea(p, idx), area(p), 1e-6) << k;  // no gaps, no overlaps
    }
}

TEST(Tessellator, BadOutlinesGiveWhatTheyCanAndEnd) {
    EXPECT_TRUE(tessellate::polygon({}).empty());
    EXPECT_TRUE(tessellate::polygon({{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(tessellate::polygon({{0, 0}, {1, 1}, {2, 2}, {3, 3}}).empty());  // a line has no area
    const std::vector<Point> bowtie = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};      // crosses itself
    EXPECT_LE(tessellate::polygon(bowtie).size() / 3, 2u);
    std::vector<Point> scribble;
    // 200 distinct points on a 50 x 43 grid, joined in an order that crosses itself many times.
    for (int i = 0; i < 200; ++i) scribble.push_back({std::fmod(i * 37.0, 50), std::fmod(i * 91.0, 43)});
    EXPECT_LE(tessellate::polygon(scribble).size() / 3, scribble.size() - 2);
}

TEST(Tessellator, StrokesAreBandsOfTheirThickness) {
    const std::vector<Point> square = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const auto closed = tessellate::stroke(square, true, 4);
    // Two triangles, six indices, for each of the four sides.
    EXPECT_EQ(closed.indices.size(), 4u * 6);
    // The band lies half outside and half inside the line: 104 x 104 less 96 x 96 is 1600.
    EXPECT_NEAR(trianglesArea(closed.points, closed.indices), 4 * 100 * 4, 1e-6);  // mitred corners: exact

    // Left open, the side from the last point back to the first is not drawn.
    const auto open = tessellate::stroke(square, false, 4);
    EXPECT_EQ(open.indices.size(), 3u * 6);
    // A sharp turn does not throw a spike further than the mitre limit.
    const auto spike = tessellate::stroke({{0, 0}, {100, 0}, {0, 1}}, false, 10);
    ASSERT_EQ(spike.points.size(), 6u);
    // Points 2 and 3 are the pair at the turn. Unlimited, the mitre of so narrow an angle would
    // reach about 1000 from the corner; the limit holds it to 20, twice the thickness.
    for (int i : {2, 3}) EXPECT_LE(std::hypot(spike.points[i].x - 100, spike.points[i].y), 20 + 1e-9);
    EXPECT_TRUE(tessellate::stroke(square, true, 0).indices.empty());
    EXPECT_TRUE(tessellate::stroke({{5, 5}, {5, 5}}, false, 3).indices.empty());
}

// A point is inside a triangle when it lies on the same side of all three edges. Either sign is
// accepted because the winding is not fixed, and a point on an edge counts as covered.
bool covers(const ShapeMesh& mesh, Point p) {
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Point &a = mesh.points[mesh.indices[t]], &b = mesh.points[mesh.indices[t + 1]],
                    &c = mesh.points[mesh.indices[t + 2]];
        const double d1 = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        const double d2 = (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x);
        const double d3 = (a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x);
        if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
    }
    return false;
}

// Figures of one fill are drawn even-odd: where two overlap (or one lies in another) is open.
TEST(Tessellator, FiguresOfOneFillAreDrawnEvenOdd) {
    Graphics g;
    g.beginFill(0);
    g.drawRect(0, 0, 200, 200);
    g.drawCircle(100, 100, 50);
    // A second beginFill starts a new fill, so the figures before and after it are not combined
    // even-odd.
    g.beginFill(0);
    g.drawRect(300, 0, 100, 100);
    g.drawRect(350, 0, 100, 100);
    g.endFill();
    const ShapeMesh mesh = ShapeMesh::of(g);
    const double kPi = 3.14159265358979;
    // The square loses the disc. The two later squares share a strip 50 wide, open in both: 20000
    // - 2 * 5000 = 10000. The tolerance of 100 leaves room for a circle made of straight edges.
    EXPECT_NEAR(trianglesArea(mesh.points, mesh.indices), 40000 - kPi * 2500 + 10000, 100);
    EXPECT_FALSE(covers(mesh, {100, 100}));
    EXPECT_FALSE(covers(mesh, {375, 50}));
    // One point near the square's corner, one 5 px above the circle's top, and one in each later
    // square outside the shared strip.
    for (Point p : {Point{10, 10}, Point{100, 45}, Point{320, 50}, Point{430, 50}})
        EXPECT_TRUE(covers(mesh, p)) << p.x << "," << p.y;
}

}  // namespace
}  // namespace platform
