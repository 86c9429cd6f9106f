#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

// A colour with straight alpha.
struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

Rgba rgb(uint32_t hex, uint8_t alpha = 255);
// Hue in degrees, saturation and value 0..1.
Rgba hsv(double hue, double saturation, double value, uint8_t alpha = 255);
Rgba mix(Rgba a, Rgba b, double t);
Rgba withAlpha(Rgba c, uint8_t alpha);
Rgba shade(Rgba c, double factor);  // < 1 darker, > 1 lighter

struct PointF {
    double x, y;
};

// An RGBA picture with the few drawing operations the generator needs. Every shape is drawn with
// 4 x 4 coverage sampling at its edges, so pictures are smooth and the same on every machine.
class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, Rgba fill = {0, 0, 0, 0});

    int width() const { return _w; }
    int height() const { return _h; }
    bool empty() const { return _w == 0 || _h == 0; }
    Rgba at(int x, int y) const { return _px[static_cast<size_t>(y) * _w + x]; }
    void set(int x, int y, Rgba c) { _px[static_cast<size_t>(y) * _w + x] = c; }

    // Blends c over the pixel with an extra coverage 0..1.
    void blend(int x, int y, Rgba c, double coverage = 1.0);

    void fill(Rgba c);
    void fillRect(double x, double y, double w, double h, Rgba c);
    void gradientRect(double x, double y, double w, double h, Rgba top, Rgba bottom);
    void roundRect(double x, double y, double w, double h, double radius, Rgba c);
    void ellipse(double cx, double cy, double rx, double ry, Rgba c);
    void circle(double cx, double cy, double r, Rgba c) { ellipse(cx, cy, r, r, c); }
    void ring(double cx, double cy, double r, double thickness, Rgba c);
    void line(double x0, double y0, double x1, double y1, double width, Rgba c);
    void polygon(const std::vector<PointF>& points, Rgba c);
    void star(double cx, double cy, double outer, double inner, int spikes, double turn, Rgba c);
    void frameRect(double x, double y, double w, double h, double thickness, Rgba c);

    // Draws another picture with its top-left corner at (x, y), scaled to w x h (bilinear),
    // multiplied by a tint and an opacity.
    void draw(const Canvas& src, double x, double y, double w, double h, double opacity = 1.0,
              Rgba tint = {255, 255, 255, 255});
    void draw(const Canvas& src, double x, double y) { draw(src, x, y, src._w, src._h); }
    // Draws a picture centred on (cx, cy), rotated by degrees and scaled.
    void drawRotated(const Canvas& src, double cx, double cy, double degrees, double scale,
                     double opacity = 1.0);

    // Per-pixel changes.
    void shiftHue(double degrees);
    void multiply(Rgba c);
    void desaturate(double amount);
    void setAlphaScale(double factor);
    Canvas mirrored() const;
    // The smallest rectangle holding every pixel with some alpha, as a new picture.
    Canvas cropped() const;

    // Writes a PNG; false (and a message on stderr) when it cannot.
    bool savePng(const std::string& path) const;

private:
    // Calls shade(x, y) -> coverage for pixels of the box, sampling 4 x 4 where needed.
    template <class Inside>
    void cover(double x0, double y0, double x1, double y1, Rgba c, Inside inside);

    int _w = 0;
    int _h = 0;
    std::vector<Rgba> _px;
};

}  // namespace artgen
