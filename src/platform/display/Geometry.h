/*
 * Plain value types for points, axis-aligned rectangles and affine matrices, with y running down:
 * bottom() is y plus height. The operations return new values and leave their operands as they
 * were.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace platform {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // Half-open: the left and top edges are inside, the right and bottom ones are not, so a point
    // on the edge two neighbours share falls in only one of them.
    bool contains(Point p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    Rectangle intersection(const Rectangle& o) const {
        const double l = std::max(x, o.x), t = std::max(y, o.y);
        const double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        // Rectangles that miss each other or only touch give the zero rectangle, not an empty one
        // at the place they met.
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
    bool operator==(const Rectangle&) const = default;
};

// The 2x3 affine matrix of the display list: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point transform(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out tx and ty, for offsets and directions rather than positions.
    Point transformVector(Point p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    double determinant() const { return a * d - b * c; }

    // This transform followed by `then`.
    Matrix concat(const Matrix& then) const {
        // Order matters: scaling by 2 and then moving by 10 takes x = 3 to 16, the other way round
        // to 26.
        return {a * then.a + b * then.c,          a * then.b + b * then.d,
                c * then.a + d * then.c,          c * then.b + d * then.d,
                tx * then.a + ty * then.c + then.tx, tx * then.b + ty * then.d + then.ty};
    }

    Matrix inverted() const {
        const double det = determinant();
        // A flattened matrix has no inverse. This one sends every point to (-tx, -ty) and avoids
        // dividing by zero.
        if (det == 0) return {0, 0, 0, 0, -tx, -ty};
        return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }

    // Axis-aligned bounds of a transformed rectangle.
    Rectangle transformRect(const Rectangle& r) const {
        // All four corners are needed once the matrix turns: a = 0, b = 1, c = -1, d = 0 takes a 4
        // by 2 box at the origin to x -2, y 0, width 2, height 4.
        const Point p[4] = {transform({r.x, r.y}), transform({r.right(), r.y}), transform({r.x, r.bottom()}),
                            transform({r.right(), r.bottom()})};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (const auto& q : p) {
            l = std::min(l, q.x), t = std::min(t, q.y), rr = std::max(rr, q.x), bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }

    bool operator==(const Matrix&) const = default;
};

}  // namespace platform
