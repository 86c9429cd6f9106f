#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/display/Geometry.h"

namespace platform {

// A vector drawing: fills and outlines of rectangles, rounded rectangles, circles, ellipses
// and polygons. A fill is a hit area whatever its alpha, 0 included. The figures of one fill
// (from beginFill to the next beginFill, endFill or clear) are filled even-odd: a figure inside
// another is an opening. Boxes of negative size are turned the right way round.
class Graphics {
public:
    struct LineStyle {
        double thickness = 0;
        uint32_t color = 0;
        double alpha = 1;
    };
    enum class Kind { Rect, RoundRect, Ellipse, Polygon };
    // One closed figure with its fill (if any) and outline (if any).
    struct Figure {
        Kind kind = Kind::Rect;
        Rectangle box;                // Rect, RoundRect, Ellipse
        double cornerW = 0, cornerH = 0;  // RoundRect: ellipse width and height of the corners
        std::vector<Point> points;    // Polygon
        bool filled = false;
        int fill = 0;  // which fill it belongs to: figures of one fill are neighbours
        uint32_t fillColor = 0;
        double fillAlpha = 1;
        std::optional<LineStyle> line;
    };

    void clear();
    void beginFill(uint32_t rgb, double alpha = 1);
    void endFill();
    // thickness <= 0 (or NaN) turns outlines off.
    void lineStyle(double thickness, uint32_t rgb = 0, double alpha = 1);
    void lineStyleNone();

    void drawRect(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH = -1);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double w, double h);
    // A path: moveTo starts a figure, lineTo extends it; it closes on the next moveTo, a shape
    // call or endFill.
    void moveTo(double x, double y);
    void lineTo(double x, double y);

    const std::vector<Figure>& figures() const { return _figures; }
    bool empty() const { return _figures.empty() && _path.empty(); }
    // Bounds including outlines (half their thickness outside).
    Rectangle bounds() const;
    bool hasBounds() const;
    // Inside any fill (inside an odd number of the figures of one fill).
    bool hitFill(Point p) const;
    // Bumped on every change, for caches.
    uint64_t version() const { return _version; }

    // A polygon outline of a figure, for drawing and polygon masks (curves by `segments`).
    static std::vector<Point> outline(const Figure& figure, int segments = 32);

private:
    void add(Figure figure);
    void flushPath();

    std::vector<Figure> _figures;
    std::vector<Point> _path;
    bool _filling = false;
    int _fill = 0;
    uint32_t _fillColor = 0;
    double _fillAlpha = 1;
    std::optional<LineStyle> _line;
    uint64_t _version = 0;
};

}  // namespace platform
