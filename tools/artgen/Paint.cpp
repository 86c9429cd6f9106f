/*
 * Draws shapes, gradients and scaled or turned pictures through Cairo and hands the result back as
 * a Canvas. A Paint owns one image surface and its context, and the drawing calls add to that
 * surface in the order they are made. Cairo keeps colours multiplied by their alpha while Canvas
 * keeps them straight, so pictures are converted on the way in and the result on the way out. The
 * source colour or pattern is shared state of the context, so each drawing method sets its own
 * before painting.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

void addStop(cairo_pattern_t* p, double at, Rgba c) {
    cairo_pattern_add_color_stop_rgba(p, at, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
}

// A Canvas (straight alpha) as a Cairo surface (premultiplied), for drawing with transforms.
cairo_surface_t* surfaceOf(const Canvas& src) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, src.width(), src.height());
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < src.height(); ++y) {
        // Rows are found by the stride, which may be longer than the width times four.
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < src.width(); ++x) {
            const Rgba p = src.at(x, y);
            const uint32_t a = p.a;
            // Adding 127 rounds to the nearest value: 200 at alpha 128 becomes 25727 / 255 = 100.
            // The result cannot exceed the alpha, as Cairo's format demands.
            row[x] = (a << 24) | ((p.r * a + 127) / 255 << 16) | ((p.g * a + 127) / 255 << 8) |
                     ((p.b * a + 127) / 255);
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

}  // namespace

// The context is made from the surface, so _surface must be declared before _cr in the class:
// members are initialized in order of declaration.
Paint::Paint(int width, int height)
    : _w(width),
      _h(height),
      _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      _cr(cairo_create(_surface)) {}

Paint::~Paint() {
    cairo_destroy(_cr);
    cairo_surface_destroy(_surface);
}

void Paint::set(Rgba c) {
    cairo_set_source_rgba(_cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
}

void Paint::rect(double x, double y, double w, double h, Rgba c) {
    set(c);
    cairo_rectangle(_cr, x, y, w, h);
    cairo_fill(_cr);
}

void Paint::roundRectPath(double x, double y, double w, double h, double r) {
    // Keeps the corners from overlapping: a radius of 15 on a 100 by 20 box becomes 10, and a
    // negative one becomes 0.
    r = std::max(0.0, std::min({r, w / 2, h / 2}));
    cairo_new_sub_path(_cr);
    // Cairo joins one arc to the next with a straight line, so the four corners, taken clockwise,
    // supply the sides as well.
    cairo_arc(_cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(_cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(_cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(_cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(_cr);
}

void Paint::roundRect(double x, double y, double w, double h, double r, Rgba c) {
    set(c);
    roundRectPath(x, y, w, h, r);
    cairo_fill(_cr);
}

void Paint::ellipse(double cx, double cy, double rx, double ry, Rgba c) {
    // A scale of zero would put the context into an error state, and later drawing on it would be
    // ignored.
    if (rx <= 0 || ry <= 0) return;
    set(c);
    cairo_save(_cr);
    cairo_translate(_cr, cx, cy);
    cairo_scale(_cr, rx, ry);
    cairo_arc(_cr, 0, 0, 1, 0, 2 * M_PI);
    // The path keeps its stretched shape after the restore, which resets just the transform.
    cairo_restore(_cr);
    cairo_fill(_cr);
}

void Paint::polygonPath(const std::vector<PointF>& pts) {
    if (pts.empty()) return;
    cairo_move_to(_cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(_cr, pts[i].x, pts[i].y);
    cairo_close_path(_cr);
}

void Paint::polygon(const std::vector<PointF>& pts, Rgba c) {
    if (pts.size() < 3) return;
    set(c);
    polygonPath(pts);
    cairo_fill(_cr);
}

void Paint::line(double x0, double y0, double x1, double y1, double width, Rgba c) {
    set(c);
    cairo_set_line_width(_cr, width);
    // Round caps reach half the width beyond both ends, and a line of no length becomes a dot.
    cairo_set_line_cap(_cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(_cr, x0, y0);
    cairo_line_to(_cr, x1, y1);
    cairo_stroke(_cr);
}

void Paint::frame(double x, double y, double w, double h, double width, Rgba c) {
    set(c);
    cairo_set_line_width(_cr, width);
    // A stroke lies half on either side of its path, so the path is moved in by half the width.
    // With x = 10, w = 100 and width 4 it runs from 12 to 108 and the paint from 10 to 110.
    cairo_rectangle(_cr, x + width / 2, y + width / 2, w - width, h - width);
    cairo_stroke(_cr);
}

void Paint::vgradient(double x, double y, double w, double h, Rgba top, Rgba bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    addStop(p, 0, top), addStop(p, 1, bottom);
    cairo_set_source(_cr, p);
    cairo_rectangle(_cr, x, y, w, h);
    cairo_fill(_cr);
    // The context holds its own reference to the pattern, so this gives up just ours.
    cairo_pattern_destroy(p);
}

void Paint::hgradient(double x, double y, double w, double h, Rgba left, Rgba right) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + w, 0);
    addStop(p, 0, left), addStop(p, 1, right);
    cairo_set_source(_cr, p);
    cairo_rectangle(_cr, x, y, w, h);
    cairo_fill(_cr);
    cairo_pattern_destroy(p);
}

void Paint::glow(double cx, double cy, double rx, double ry, Rgba c) {
    if (rx <= 0 || ry <= 0) return;
    cairo_save(_cr);
    cairo_translate(_cr, cx, cy);
    cairo_scale(_cr, rx, ry);
    // A gradient in a unit circle, stretched to the ellipse by the scale. The outer stop keeps the
    // colour and drops its alpha to 0, so the glow fades without turning dark.
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    addStop(p, 0, c), addStop(p, 1, withAlpha(c, 0));
    cairo_set_source(_cr, p);
    cairo_arc(_cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(_cr);
    cairo_pattern_destroy(p);
    cairo_restore(_cr);
}

void Paint::picture(const Canvas& src, double cx, double cy, double scale, double degrees, double opacity) {
    if (src.empty() || scale <= 0) return;
    cairo_surface_t* s = surfaceOf(src);
    cairo_save(_cr);
    // The offset by half the picture's size applies first, then scale, rotation and move, so the
    // picture turns about its middle and that lands on cx, cy.
    cairo_translate(_cr, cx, cy);
    cairo_rotate(_cr, degrees * M_PI / 180);
    cairo_scale(_cr, scale, scale);
    cairo_set_source_surface(_cr, s, -src.width() / 2.0, -src.height() / 2.0);
    // The filter belongs to the current source pattern, so it must be set after the source.
    cairo_pattern_set_filter(cairo_get_source(_cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(_cr, opacity);
    cairo_restore(_cr);
    cairo_surface_destroy(s);
}

void Paint::pictureIn(const Canvas& src, double x, double y, double w, double h) {
    if (src.empty() || w <= 0 || h <= 0) return;
    cairo_surface_t* s = surfaceOf(src);
    cairo_save(_cr);
    cairo_translate(_cr, x, y);
    // Width and height are scaled separately, so the picture fills the box even if its proportions
    // change.
    cairo_scale(_cr, w / src.width(), h / src.height());
    cairo_set_source_surface(_cr, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(_cr), CAIRO_FILTER_GOOD);
    cairo_paint(_cr);
    cairo_restore(_cr);
    cairo_surface_destroy(s);
}

Canvas Paint::canvas() {
    cairo_surface_flush(_surface);
    const unsigned char* data = cairo_image_surface_get_data(_surface);
    const int stride = cairo_image_surface_get_stride(_surface);
    Canvas out(_w, _h);
    for (int y = 0; y < _h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < _w; ++x) {
            const uint32_t p = row[x], a = p >> 24;
            // Leaves clear pixels as the new Canvas has them and avoids a division by zero below.
            if (!a) continue;
            // Divides the alpha out again with rounding. The trip can lose a little: 200 at alpha
            // 128 was stored as 100 and returns as 199.
            auto un = [&](uint32_t v) { return static_cast<uint8_t>(std::min<uint32_t>(255, (v * 255 + a / 2) / a)); };
            out.set(x, y, {un((p >> 16) & 255), un((p >> 8) & 255), un(p & 255), static_cast<uint8_t>(a)});
        }
    }
    return out;
}

}  // namespace artgen
