#pragma once
#include <cairo.h>

#include <vector>

#include "Canvas.h"

namespace artgen {

// A Cairo drawing surface for the large pictures (rooms, backdrops, puzzles): anti-aliased paths,
// gradients, clipping and transformed pictures, turned into a Canvas at the end. Cairo's image
// back end rasterises in software, so the same inputs give the same pixels on every run.
class Paint {
public:
    Paint(int width, int height);
    ~Paint();
    Paint(const Paint&) = delete;
    Paint& operator=(const Paint&) = delete;

    cairo_t* cr() { return _cr; }
    int width() const { return _w; }
    int height() const { return _h; }

    // Filled shapes in one colour.
    void rect(double x, double y, double w, double h, Rgba c);
    void roundRect(double x, double y, double w, double h, double r, Rgba c);
    void ellipse(double cx, double cy, double rx, double ry, Rgba c);
    void polygon(const std::vector<PointF>& points, Rgba c);
    void line(double x0, double y0, double x1, double y1, double width, Rgba c);
    void frame(double x, double y, double w, double h, double width, Rgba c);
    // Gradients over a rectangle: top to bottom, left to right.
    void vgradient(double x, double y, double w, double h, Rgba top, Rgba bottom);
    void hgradient(double x, double y, double w, double h, Rgba left, Rgba right);
    // A soft pool of light (or shade) fading out from its centre.
    void glow(double cx, double cy, double rx, double ry, Rgba c);

    // Draws a picture centred on (cx, cy), scaled and turned by degrees.
    void picture(const Canvas& src, double cx, double cy, double scale, double degrees = 0,
                 double opacity = 1.0);
    // Draws a picture into a box (top-left corner, size).
    void pictureIn(const Canvas& src, double x, double y, double w, double h);

    void set(Rgba c);
    void roundRectPath(double x, double y, double w, double h, double r);
    void polygonPath(const std::vector<PointF>& points);

    Canvas canvas();

private:
    int _w, _h;
    cairo_surface_t* _surface;
    cairo_t* _cr;
};

}  // namespace artgen
