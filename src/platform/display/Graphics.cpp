/*
 * Records drawing calls as a list of closed figures and answers bounds, hit and outline queries
 * from that list. Points from moveTo() and lineTo() wait in _path until flushPath() makes a
 * polygon of them, which happens before the next moveTo(), shape or fill change. Shapes and
 * polygons alike pass through add(), which stamps them with the fill and line in force at that
 * moment. _version goes up whenever the list gains a figure or is cleared, so a reader can compare
 * numbers instead of figures.
 */
#include "platform/display/Graphics.h"

#include <cmath>

namespace platform {

namespace {
constexpr double kPi = 3.14159265358979323846;

// Scales the ellipse to a unit circle around the origin; the rim counts as inside. A radius of
// zero or less holds no point and would spoil the division.
bool insideEllipse(Point p, double cx, double cy, double rx, double ry) {
    if (rx <= 0 || ry <= 0) return false;
    const double dx = (p.x - cx) / rx, dy = (p.y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

bool insidePolygon(Point p, const std::vector<Point>& poly) {
    bool inside = false;  // even-odd
    // j trails i and starts at the last point, so the edge that closes the polygon is tested as
    // well.
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Point& a = poly[i];
        const Point& b = poly[j];
        // An edge counts only if its ends lie on different sides of p.y. That keeps b.y - a.y from
        // being zero, and a corner level with p is not counted twice where the outline passes
        // through it.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

bool insideFigure(Point p, const Graphics::Figure& f) {
    const Rectangle& r = f.box;
    switch (f.kind) {
        case Graphics::Kind::Rect:
            return p.x >= r.x && p.x <= r.right() && p.y >= r.y && p.y <= r.bottom();
        case Graphics::Kind::Ellipse:
            return insideEllipse(p, r.x + r.width / 2, r.y + r.height / 2, r.width / 2, r.height / 2);
        case Graphics::Kind::RoundRect: {
            if (!(p.x >= r.x && p.x <= r.right() && p.y >= r.y && p.y <= r.bottom())) return false;
            // The corner size is a full ellipse, so half of it is the radius, capped at half the
            // box: a corner of 20 on a box 12 wide gives 6, not 10.
            const double rx = std::min(f.cornerW / 2, r.width / 2), ry = std::min(f.cornerH / 2, r.height / 2);
            if (rx <= 0 || ry <= 0) return true;
            // Moves p to the nearest point of the box shrunk by the radii. With the box from 0 to
            // 100 and rx 10, x = 4 becomes 10 and x = 50 stays. Only when both coordinates move is
            // p in a corner square, and then (cx, cy) is that corner's centre.
            const double cx = std::clamp(p.x, r.x + rx, r.right() - rx);
            const double cy = std::clamp(p.y, r.y + ry, r.bottom() - ry);
            if (cx == p.x || cy == p.y) return true;  // not in a corner square
            return insideEllipse(p, cx, cy, rx, ry);
        }
        case Graphics::Kind::Polygon:
            return f.points.size() >= 3 && insidePolygon(p, f.points);
    }
    return false;
}
}  // namespace

void Graphics::clear() {
    _figures.clear();
    _path.clear();
    _filling = false;
    _line.reset();
    ++_version;
}

void Graphics::beginFill(uint32_t rgb, double alpha) {
    // Comes first, so that a waiting path still gets the old fill.
    flushPath();
    _filling = true;
    // A new number for each fill, starting at 1, is what lets hitFill() tell where one fill ends
    // and the next begins.
    ++_fill;
    _fillColor = rgb & 0xffffff;
    _fillAlpha = alpha;
}

void Graphics::endFill() {
    // The path must be closed while _filling is still set, or it would lose its fill.
    flushPath();
    _filling = false;
}

void Graphics::lineStyle(double thickness, uint32_t rgb, double alpha) {
    if (!(thickness > 0)) {
        _line.reset();
        return;
    }
    _line = LineStyle{thickness, rgb & 0xffffff, alpha};
}

void Graphics::lineStyleNone() { _line.reset(); }

void Graphics::add(Figure figure) {
    // A waiting path goes into the list first, which keeps the drawing order. flushPath() calls
    // add() in turn, but with _path already emptied, so the nested call goes no deeper.
    flushPath();
    figure.filled = _filling;
    figure.fill = _fill;
    if (figure.kind != Kind::Polygon) {
        Rectangle& r = figure.box;
        // The corner moves before the sign is turned: x 30 with width -10 becomes x 20 with width
        // 10.
        if (r.width < 0) r.x += r.width, r.width = -r.width;
        if (r.height < 0) r.y += r.height, r.height = -r.height;
    }
    figure.fillColor = _fillColor;
    figure.fillAlpha = _fillAlpha;
    figure.line = _line;
    // Nothing is stored and the version stays, so readers see no change.
    if (!figure.filled && !figure.line) return;  // draws nothing
    _figures.push_back(std::move(figure));
    ++_version;
}

void Graphics::drawRect(double x, double y, double w, double h) {
    Figure f;
    f.kind = Kind::Rect;
    f.box = {x, y, w, h};
    add(std::move(f));
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH) {
    Figure f;
    f.kind = Kind::RoundRect;
    f.box = {x, y, w, h};
    f.cornerW = ellipseW;
    // A negative height, the default, means corners as high as they are wide.
    f.cornerH = ellipseH < 0 ? ellipseW : ellipseH;
    add(std::move(f));
}

void Graphics::drawCircle(double x, double y, double radius) { drawEllipse(x - radius, y - radius, radius * 2, radius * 2); }

void Graphics::drawEllipse(double x, double y, double w, double h) {
    Figure f;
    f.kind = Kind::Ellipse;
    f.box = {x, y, w, h};
    add(std::move(f));
}

void Graphics::moveTo(double x, double y) {
    flushPath();
    _path.push_back({x, y});
}

void Graphics::lineTo(double x, double y) {
    // A line with no moveTo() before it starts at the origin.
    if (_path.empty()) _path.push_back({0, 0});
    _path.push_back({x, y});
}

void Graphics::flushPath() {
    // A lone point makes no figure and is dropped.
    if (_path.size() < 2) {
        _path.clear();
        return;
    }
    Figure f;
    f.kind = Kind::Polygon;
    f.points = std::move(_path);
    // A moved-from vector has no promised content; clearing it makes sure the next path starts
    // empty and add() finds nothing to flush.
    _path.clear();
    double l = f.points[0].x, t = f.points[0].y, r = l, b = t;
    for (const auto& p : f.points) l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
    f.box = {l, t, r - l, b - t};
    add(std::move(f));
}

bool Graphics::hasBounds() const { return !_figures.empty(); }

Rectangle Graphics::bounds() const {
    if (_figures.empty()) return {};
    double l = 0, t = 0, r = 0, b = 0;
    // The first figure sets the box. Growing it from the zeros instead would stretch a drawing at
    // 100 to 200 back to the origin.
    bool first = true;
    for (const auto& f : _figures) {
        const double pad = f.line ? f.line->thickness / 2 : 0;
        const double fl = f.box.x - pad, ft = f.box.y - pad, fr = f.box.right() + pad, fb = f.box.bottom() + pad;
        if (first) {
            l = fl, t = ft, r = fr, b = fb, first = false;
        } else {
            l = std::min(l, fl), t = std::min(t, ft), r = std::max(r, fr), b = std::max(b, fb);
        }
    }
    return {l, t, r - l, b - t};
}

bool Graphics::hitFill(Point p) const {
    int fill = 0;
    bool inside = false;
    for (const auto& f : _figures) {
        if (!f.filled) continue;
        if (f.fill != fill) {
            // The fill just finished covers p, so later fills cannot undo the hit. Otherwise
            // `inside` is already false and the next fill can start from it.
            if (inside) return true;
            fill = f.fill;
        }
        if (insideFigure(p, f)) inside = !inside;
    }
    return inside;
}

// The points run around the figure without repeating the first one at the end, so the caller has
// to close the outline.
std::vector<Point> Graphics::outline(const Figure& f, int segments) {
    std::vector<Point> out;
    const Rectangle& r = f.box;
    switch (f.kind) {
        case Kind::Rect:
            return {{r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}};
        case Kind::Polygon:
            return f.points;
        case Kind::Ellipse: {
            const double cx = r.x + r.width / 2, cy = r.y + r.height / 2;
            for (int i = 0; i < segments; ++i) {
                const double a = 2 * kPi * i / segments;
                out.push_back({cx + std::cos(a) * r.width / 2, cy + std::sin(a) * r.height / 2});
            }
            return out;
        }
        case Kind::RoundRect: {
            const double rx = std::min(f.cornerW / 2, r.width / 2), ry = std::min(f.cornerH / 2, r.height / 2);
            if (rx <= 0 || ry <= 0) return {{r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}};
            // Steps per quarter turn, at least 2. The default 32 segments give 8 steps, so 9
            // points a corner and 36 in all.
            const int per = std::max(2, segments / 4);
            const Point centres[4] = {{r.right() - rx, r.y + ry}, {r.right() - rx, r.bottom() - ry},
                                      {r.x + rx, r.bottom() - ry}, {r.x + rx, r.y + ry}};
            for (int c = 0; c < 4; ++c) {
                // Starts at the top of the top right corner and goes clockwise on screen, in the
                // order of `centres`. Both ends of each arc are included, so joining one arc to
                // the next draws the straight sides.
                const double start = -kPi / 2 + c * kPi / 2;
                for (int i = 0; i <= per; ++i) {
                    const double a = start + (kPi / 2) * i / per;
                    out.push_back({centres[c].x + std::cos(a) * rx, centres[c].y + std::sin(a) * ry});
                }
            }
            return out;
        }
    }
    return out;
}

}  // namespace platform
