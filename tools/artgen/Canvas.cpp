/*
 * A software raster of RGBA pixels whose colours are not premultiplied by alpha. Basic shapes give
 * cover a bounding box and a test for whether a point is inside; cover works out how much of each
 * pixel is filled and passes that to blend. Stars, frames and gradients are built from those
 * shapes, while draw and drawRotated sample another canvas and end in blend too. Anything may hang
 * over the edges, since the loops are clipped and blend ignores outside pixels. Colour filters
 * work in place; mirrored and cropped return new canvases.
 */
#include "Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace artgen {

namespace {
uint8_t clamp8(double v) {
    // Rounds before clamping, so 254.6 becomes 255 and -3 becomes 0.
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}
}  // namespace

Rgba rgb(uint32_t hex, uint8_t alpha) {
    // Each cast keeps the low eight bits: 0xFF8040 gives 255, 128, 64.
    return {static_cast<uint8_t>(hex >> 16), static_cast<uint8_t>(hex >> 8), static_cast<uint8_t>(hex),
            alpha};
}

Rgba hsv(double hue, double s, double v, uint8_t alpha) {
    // fmod keeps the sign of its input, so adding 360 and wrapping again brings -30 to 330.
    hue = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0);
    // c is the spread between strongest and weakest channel, x the middle one, and m is added to
    // all three. Hue 30 at full s and v gives c = 1, x = 0.5, m = 0: red 255, green 128, blue 0.
    const double c = v * s, x = c * (1 - std::fabs(std::fmod(hue / 60.0, 2.0) - 1)), m = v - c;
    double r = 0, g = 0, b = 0;
    if (hue < 60)
        r = c, g = x;
    else if (hue < 120)
        r = x, g = c;
    else if (hue < 180)
        g = c, b = x;
    else if (hue < 240)
        g = x, b = c;
    else if (hue < 300)
        r = x, b = c;
    else
        r = c, b = x;
    return {clamp8((r + m) * 255), clamp8((g + m) * 255), clamp8((b + m) * 255), alpha};
}

Rgba mix(Rgba a, Rgba b, double t) {
    return {clamp8(a.r + (b.r - a.r) * t), clamp8(a.g + (b.g - a.g) * t), clamp8(a.b + (b.b - a.b) * t),
            clamp8(a.a + (b.a - a.a) * t)};
}

Rgba withAlpha(Rgba c, uint8_t alpha) {
    return {c.r, c.g, c.b, alpha};
}

Rgba shade(Rgba c, double f) {
    // Up to 1 darkens towards black, above it mixes towards white: a channel of 100 becomes 50 at
    // 0.5 and 178 at 1.5.
    if (f <= 1) return {clamp8(c.r * f), clamp8(c.g * f), clamp8(c.b * f), c.a};
    const double t = f - 1;
    return {clamp8(c.r + (255 - c.r) * t), clamp8(c.g + (255 - c.g) * t), clamp8(c.b + (255 - c.b) * t), c.a};
}

Canvas::Canvas(int width, int height, Rgba fill)
    : _w(std::max(0, width)), _h(std::max(0, height)), _px(static_cast<size_t>(_w) * _h, fill) {}

void Canvas::blend(int x, int y, Rgba c, double coverage) {
    if (x < 0 || y < 0 || x >= _w || y >= _h) return;
    const double sa = c.a / 255.0 * std::clamp(coverage, 0.0, 1.0);
    if (sa <= 0) return;
    Rgba& d = _px[static_cast<size_t>(y) * _w + x];
    const double da = d.a / 255.0;
    // Source over destination. Colours are weighted by alpha and divided by the joint alpha, so
    // white at half coverage gives grey 128 on opaque black, but stays white with alpha 128 on an
    // empty pixel.
    const double oa = sa + da * (1 - sa);
    if (oa <= 0) return;
    d.r = clamp8((c.r * sa + d.r * da * (1 - sa)) / oa);
    d.g = clamp8((c.g * sa + d.g * da * (1 - sa)) / oa);
    d.b = clamp8((c.b * sa + d.b * da * (1 - sa)) / oa);
    d.a = clamp8(oa * 255);
}

// Pixels outside the given box are not tested, so the box must enclose the whole shape. Each pixel
// is blended at most once, which keeps translucent shapes even.
template <class Inside>
void Canvas::cover(double x0, double y0, double x1, double y1, Rgba c, Inside inside) {
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0))),
              iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    const int ix1 = std::min(_w, static_cast<int>(std::ceil(x1))),
              iy1 = std::min(_h, static_cast<int>(std::ceil(y1)));
    for (int y = iy0; y < iy1; ++y) {
        for (int x = ix0; x < ix1; ++x) {
            // Corners decide quickly; mixed pixels are sampled 4 x 4.
            const bool a = inside(x + 0.01, y + 0.01), b = inside(x + 0.99, y + 0.01);
            const bool cc = inside(x + 0.01, y + 0.99), d = inside(x + 0.99, y + 0.99),
                       m = inside(x + 0.5, y + 0.5);
            // The centre counts too, since four corners can lie on a ring around a hole.
            if (a && b && cc && d && m) {
                blend(x, y, c);
                continue;
            }
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) hits += inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4) ? 1 : 0;
            }
            // 4 hits of 16 blend at a quarter of the colour's own alpha.
            if (hits) blend(x, y, c, hits / 16.0);
        }
    }
}

void Canvas::fill(Rgba c) {
    std::fill(_px.begin(), _px.end(), c);
}

void Canvas::fillRect(double x, double y, double w, double h, Rgba c) {
    // Right and bottom edges are excluded, so a sample on the border of two adjoining rectangles
    // belongs to one of them.
    cover(x, y, x + w, y + h, c,
          [&](double px, double py) { return px >= x && px < x + w && py >= y && py < y + h; });
}

void Canvas::gradientRect(double x, double y, double w, double h, Rgba top, Rgba bottom) {
    const int y0 = std::max(0, static_cast<int>(std::floor(y))),
              y1 = std::min(_h, static_cast<int>(std::ceil(y + h)));
    for (int row = y0; row < y1; ++row) {
        // Taken at the middle of the row: from y = 0 with h = 4 the rows get 0.125, 0.375, 0.625
        // and 0.875.
        const double t = h > 1 ? (row + 0.5 - y) / h : 0;
        fillRect(x, row, w, 1, mix(top, bottom, std::clamp(t, 0.0, 1.0)));
    }
}

void Canvas::roundRect(double x, double y, double w, double h, double r, Rgba c) {
    // A 40 x 20 box with r = 50 gets 10, a pill. A larger radius would cross the bounds of the
    // clamps below, which is undefined.
    r = std::min({r, w / 2, h / 2});
    cover(x, y, x + w, y + h, c, [&](double px, double py) {
        if (px < x || px >= x + w || py < y || py >= y + h) return false;
        // The nearest point of the box inset by r. Along the straight sides it is within r anyway,
        // so only the corners are cut.
        const double cx = std::clamp(px, x + r, x + w - r), cy = std::clamp(py, y + r, y + h - r);
        return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
    });
}

void Canvas::ellipse(double cx, double cy, double rx, double ry, Rgba c) {
    if (rx <= 0 || ry <= 0) return;
    cover(cx - rx, cy - ry, cx + rx, cy + ry, c, [&](double px, double py) {
        const double dx = (px - cx) / rx, dy = (py - cy) / ry;
        return dx * dx + dy * dy <= 1;
    });
}

void Canvas::ring(double cx, double cy, double r, double t, Rgba c) {
    // The thickness goes inwards from r; a t of r or more fills the disc.
    const double inner = std::max(0.0, r - t);
    cover(cx - r, cy - r, cx + r, cy + r, c, [&](double px, double py) {
        const double d = (px - cx) * (px - cx) + (py - cy) * (py - cy);
        return d <= r * r && d >= inner * inner;
    });
}

void Canvas::line(double x0, double y0, double x1, double y1, double width, Rgba c) {
    const double hw = width / 2, dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    cover(std::min(x0, x1) - hw, std::min(y0, y1) - hw, std::max(x0, x1) + hw, std::max(y0, y1) + hw, c,
          [&](double px, double py) {
              double t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0;
              // t is the nearest point along the segment, and holding it to 0..1 gives round ends.
              // A line of no length keeps t = 0 and becomes a dot as wide as the line.
              t = std::clamp(t, 0.0, 1.0);
              const double ex = x0 + t * dx - px, ey = y0 + t * dy - py;
              return ex * ex + ey * ey <= hw * hw;
          });
}

void Canvas::polygon(const std::vector<PointF>& pts, Rgba c) {
    if (pts.size() < 3) return;
    double minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (const auto& p : pts) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y),
        maxY = std::max(maxY, p.y);
    }
    cover(minX, minY, maxX, maxY, c, [&](double px, double py) {
        bool in = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            // Even-odd rule: each edge crossed by a ray to the right flips the answer. The first
            // test also drops horizontal edges, which would divide by zero.
            if ((pts[i].y > py) != (pts[j].y > py) &&
                px < (pts[j].x - pts[i].x) * (py - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x) {
                in = !in;
            }
        }
        return in;
    });
}

void Canvas::star(double cx, double cy, double outer, double inner, int spikes, double turn, Rgba c) {
    std::vector<PointF> pts;
    for (int i = 0; i < spikes * 2; ++i) {
        // Outer and inner points alternate, 36 degrees apart for five spikes. Taking off a quarter
        // turn puts the first at the top, and turn is in radians.
        const double r = i % 2 ? inner : outer, a = turn + i * M_PI / spikes - M_PI / 2;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    polygon(pts, c);
}

void Canvas::frameRect(double x, double y, double w, double h, double t, Rgba c) {
    fillRect(x, y, w, t, c);
    fillRect(x, y + h - t, w, t, c);
    // The side bars stop short of the top and bottom ones, as overlapping corners would be blended
    // twice.
    fillRect(x, y + t, t, h - 2 * t, c);
    fillRect(x + w - t, y + t, t, h - 2 * t, c);
}

void Canvas::draw(const Canvas& src, double x, double y, double w, double h, double opacity, Rgba tint) {
    if (src.empty() || w <= 0 || h <= 0) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(x))),
              y0 = std::max(0, static_cast<int>(std::floor(y)));
    const int x1 = std::min(_w, static_cast<int>(std::ceil(x + w))),
              y1 = std::min(_h, static_cast<int>(std::ceil(y + h)));
    const double sx = src._w / w, sy = src._h / h;
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            // Maps the pixel's centre back to the source, whose samples also sit at pixel centres.
            // Drawn at x = 0 and twice the size, pixel 1 gives u = 0.25: three quarters of source
            // pixel 0 and one quarter of pixel 1.
            const double u = (px + 0.5 - x) * sx - 0.5, v = (py + 0.5 - y) * sy - 0.5;
            if (u < -0.5 || v < -0.5 || u > src._w - 0.5 || v > src._h - 0.5) continue;
            const int iu = static_cast<int>(std::floor(u)), iv = static_cast<int>(std::floor(v));
            const double fu = u - iu, fv = v - iv;
            double acc[4] = {0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                // Bit 0 of k picks the right column and bit 1 the lower row; clamping repeats the
                // border pixels.
                const int qx = std::clamp(iu + (k & 1), 0, src._w - 1),
                          qy = std::clamp(iv + (k >> 1), 0, src._h - 1);
                const double wgt = ((k & 1) ? fu : 1 - fu) * ((k >> 1) ? fv : 1 - fv);
                const Rgba s = src.at(qx, qy);
                // Weighting by alpha keeps the hidden colour of transparent pixels out of soft
                // edges; the division by acc[3] undoes it.
                const double a = s.a / 255.0 * wgt;
                acc[0] += s.r * a, acc[1] += s.g * a, acc[2] += s.b * a, acc[3] += a;
            }
            if (acc[3] <= 0) continue;
            const Rgba c{clamp8(acc[0] / acc[3] * tint.r / 255), clamp8(acc[1] / acc[3] * tint.g / 255),
                         clamp8(acc[2] / acc[3] * tint.b / 255), clamp8(acc[3] * 255 * tint.a / 255)};
            blend(px, py, c, opacity);
        }
    }
}

void Canvas::drawRotated(const Canvas& src, double cx, double cy, double degrees, double scale,
                         double opacity) {
    if (src.empty() || scale <= 0) return;
    const double a = degrees * M_PI / 180, ca = std::cos(a), sa = std::sin(a);
    // Half the diagonal plus a pixel, so the box holds the picture at any angle.
    const double hw = src._w * scale / 2, hh = src._h * scale / 2, reach = std::sqrt(hw * hw + hh * hh) + 1;
    const int x0 = std::max(0, static_cast<int>(cx - reach)),
              x1 = std::min(_w, static_cast<int>(cx + reach) + 1);
    const int y0 = std::max(0, static_cast<int>(cy - reach)),
              y1 = std::min(_h, static_cast<int>(cy + reach) + 1);
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            const double dx = px + 0.5 - cx, dy = py + 0.5 - cy;
            // Turns the offset backwards to find its source pixel, so positive degrees look
            // clockwise with y pointing down. The nearest pixel is taken, without the smoothing
            // draw does.
            const double u = (ca * dx + sa * dy) / scale + src._w / 2.0,
                         v = (-sa * dx + ca * dy) / scale + src._h / 2.0;
            const int iu = static_cast<int>(std::floor(u)), iv = static_cast<int>(std::floor(v));
            if (iu < 0 || iv < 0 || iu >= src._w || iv >= src._h) continue;
            blend(px, py, src.at(iu, iv), opacity);
        }
    }
}

void Canvas::shiftHue(double degrees) {
    for (auto& p : _px) {
        if (!p.a) continue;
        const double r = p.r / 255.0, g = p.g / 255.0, b = p.b / 255.0;
        const double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
        double h = 0;
        // Greys have no hue and would divide by zero; with saturation 0 they come through any turn
        // unchanged.
        if (d > 0) {
            if (mx == r)
                h = 60 * std::fmod((g - b) / d, 6.0);
            else if (mx == g)
                h = 60 * ((b - r) / d + 2);
            else
                h = 60 * ((r - g) / d + 4);
        }
        // h is negative when red leads and blue exceeds green, and hsv wraps it.
        const Rgba c = hsv(h + degrees, mx > 0 ? d / mx : 0, mx, p.a);
        p = c;
    }
}

void Canvas::multiply(Rgba c) {
    for (auto& p : _px) {
        // Worked out in int and rounded down: 200 times 128 gives 100, while a factor of 255
        // changes nothing.
        p.r = static_cast<uint8_t>(p.r * c.r / 255), p.g = static_cast<uint8_t>(p.g * c.g / 255);
        p.b = static_cast<uint8_t>(p.b * c.b / 255), p.a = static_cast<uint8_t>(p.a * c.a / 255);
    }
}

void Canvas::desaturate(double amount) {
    for (auto& p : _px) {
        // The weights add up to 1, so greys stay as they are. An amount of 1 leaves only l in all
        // three channels.
        const double l = 0.3 * p.r + 0.59 * p.g + 0.11 * p.b;
        p.r = clamp8(p.r + (l - p.r) * amount), p.g = clamp8(p.g + (l - p.g) * amount);
        p.b = clamp8(p.b + (l - p.b) * amount);
    }
}

void Canvas::setAlphaScale(double f) {
    for (auto& p : _px) p.a = clamp8(p.a * f);
}

Canvas Canvas::mirrored() const {
    Canvas out(_w, _h);
    for (int y = 0; y < _h; ++y) {
        for (int x = 0; x < _w; ++x) out.set(_w - 1 - x, y, at(x, y));
    }
    return out;
}

Canvas Canvas::cropped() const {
    // Starts inside out, so x1 still below 0 means that no pixel counted.
    int x0 = _w, y0 = _h, x1 = -1, y1 = -1;
    for (int y = 0; y < _h; ++y) {
        for (int x = 0; x < _w; ++x) {
            // Alpha of 8 or less counts as empty, which keeps a faint halo from widening the box.
            if (at(x, y).a > 8)
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    }
    // With nothing to crop to, the result is a copy at full size.
    if (x1 < 0) return *this;
    Canvas out(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) out.set(x - x0, y - y0, at(x, y));
    }
    return out;
}

bool Canvas::savePng(const std::string& path) const {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, _w, _h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        std::fprintf(stderr, "artgen: cannot make a %dx%d surface for %s\n", _w, _h, path.c_str());
        return false;
    }
    for (int y = 0; y < _h; ++y) {
        // SDL may pad rows, so each is found by pitch and not by width.
        auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < _w; ++x) {
            const Rgba p = at(x, y);
            // Fully transparent pixels carry no colour, so equal pictures give equal files.
            row[x * 4 + 0] = p.a ? p.r : 0, row[x * 4 + 1] = p.a ? p.g : 0;
            row[x * 4 + 2] = p.a ? p.b : 0, row[x * 4 + 3] = p.a;
        }
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) std::fprintf(stderr, "artgen: cannot write %s: %s\n", path.c_str(), IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace artgen
