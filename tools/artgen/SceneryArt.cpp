// Full pictures that are not rooms: window backdrops, tables, the menu's sky and house, frames,
// maps, patterns, the spyglass cover and mask, puzzle pictures.
#include <algorithm>
#include <cmath>

#include "Art.h"
#include "Paint.h"
#include "Random.h"

namespace artgen {

namespace {

// Window and screen backdrops, all of one make: a dark carved frame with a gold inlay around a
// deep panel (the texts on it are light), tinted only a little by the window's hue. The part the
// stage shows (y 84 to 684) holds the frame.
Canvas backdrop(const json& e) {
    const double hue = e.value("hue", 30);
    const int W = e.value("width", 1024), H = e.value("height", 768);
    Paint p(W, H);
    const Rgba wood = rgb(0x3a2414), gold = rgb(0xc9a24a);
    p.vgradient(0, 0, W, H, mix(rgb(0x1a120c), hsv(hue, 0.5, 0.2), 0.35), mix(rgb(0x2a1a10), hsv(hue, 0.5, 0.28), 0.35));
    const double x = 56, y = 108, w = W - 112, h = std::min(H - 168.0, 524.0);
    p.roundRect(x - 6, y - 2, w + 12, h + 16, 30, rgb(0x000000, 90));
    p.roundRect(x - 14, y - 14, w + 28, h + 28, 28, wood);
    p.hgradient(x - 14, y - 14, w + 28, 10, rgb(0xffffff, 0), rgb(0xffffff, 0));
    p.roundRect(x - 6, y - 6, w + 12, h + 12, 22, mix(wood, rgb(0x6a4426), 0.6));
    p.roundRect(x, y, w, h, 18, gold);
    const Rgba deep = mix(rgb(0x22160e), hsv(hue, 0.45, 0.24), 0.4);
    p.roundRect(x + 4, y + 4, w - 8, h - 8, 15, shade(deep, 0.85));
    p.vgradient(x + 10, y + 10, w - 20, h - 20, shade(deep, 1.08), deep);
    p.glow(x + w / 2, y + h * 0.35, w * 0.55, h * 0.5, withAlpha(hsv(hue, 0.3, 0.6), 40));
    // Tutorial pages and offers write in dark ink: a sheet of parchment below the heading (at
    // paperTop when the heading is lower), the button under it (or the sheet down to paperBottom).
    if (e.value("paper", 0) != 0) {
        const double top = e.value("paperTop", y + 58), bottom = e.value("paperBottom", y + h - 86);
        p.roundRect(x + 20, top, w - 40, bottom - top, 14, rgb(0xcdb98a));
        p.vgradient(x + 24, top + 4, w - 48, bottom - top - 8, rgb(0xf3e9cd), rgb(0xe6d6b0));
    }
    // Gold corner scrolls on the inlay.
    for (int i = 0; i < 4; ++i) {
        const double sx = i % 2 ? -1 : 1, sy = i / 2 ? -1 : 1;
        const double cx = i % 2 ? x + w - 22 : x + 22, cy = i / 2 ? y + h - 22 : y + 22;
        p.line(cx, cy, cx + sx * 70, cy, 3, gold);
        p.line(cx, cy, cx, cy + sy * 46, 3, gold);
        p.polygon({{cx + sx * 78, cy}, {cx + sx * 72, cy - 4}, {cx + sx * 66, cy}, {cx + sx * 72, cy + 4}}, gold);
        p.polygon({{cx, cy + sy * 54}, {cx - 4, cy + sy * 48}, {cx, cy + sy * 42}, {cx + 4, cy + sy * 48}}, gold);
    }
    return p.canvas();
}

Canvas tableTop(const json& e) {
    const double hue = e.value("hue", 130);
    Canvas c(e.value("width", 1024), e.value("height", 768));
    Random rnd(e.value("name", e.value("path", "")));
    c.fill(hsv(25, 0.6, 0.3));
    for (double y = 0; y < c.height(); y += 64) c.fillRect(0, y, c.width(), 3, hsv(25, 0.6, 0.22));
    // The board: the stage shows rows 84-684 of the picture, and the gems' seven rows fill stage
    // rows 28-572, so the board runs from just under the top edge to just over the bottom one.
    c.roundRect(24, 92, c.width() - 48, 588, 30, hsv(hue, 0.55, 0.35));
    c.roundRect(36, 104, c.width() - 72, 564, 22, hsv(hue, 0.5, 0.42));
    for (int i = 0; i < 400; ++i)
        c.fillRect(rnd.range(44, c.width() - 44.0), rnd.range(108, 664), 2, 2, hsv(hue, 0.5, 0.38));
    return c;
}

// A still life: a table under a window with a bowl of fruit, flowers in a jug and a few things.
Canvas stillLife(int n, int w, int h, const Art& art) {
    Random rnd("still life " + std::to_string(n));
    Paint p(w, h);
    const double hue = rnd.range(0, 360);
    p.vgradient(0, 0, w, h * 0.62, hsv(hue, 0.35, 0.45), hsv(hue, 0.4, 0.3));
    const double wx = w * rnd.range(0.1, 0.55), wy = h * 0.12, ww = w * 0.34, wh = h * 0.36;
    p.rect(wx - 14, wy - 14, ww + 28, wh + 28, rgb(0x4a2e1a));
    p.vgradient(wx, wy, ww, wh, rgb(0x7fb3e0), rgb(0xe8f0d8));
    p.polygon({{wx, wy + wh}, {wx, wy + wh * 0.7}, {wx + ww * 0.5, wy + wh * 0.6}, {wx + ww, wy + wh * 0.75}, {wx + ww, wy + wh}}, rgb(0x5d8a4e));
    p.rect(wx + ww / 2 - 4, wy, 8, wh, rgb(0x4a2e1a));
    p.glow(wx + ww / 2, h * 0.6, w * 0.6, h * 0.35, rgb(0xfff0c8, 70));
    // The table and its cloth, checked.
    const double top = h * 0.58;
    p.vgradient(0, top, w, h - top, hsv(25, 0.55, 0.42), hsv(25, 0.6, 0.22));
    const Rgba cloth = hsv(hue + 180, 0.12, 0.93);
    const std::vector<PointF> clothShape{{w * 0.06, top + 10}, {w * 0.94, top + 10}, {w * 1.0, h * 1.0}, {0, h * 1.0}};
    p.polygon(clothShape, cloth);
    cairo_save(p.cr());
    p.polygonPath(clothShape);
    cairo_clip(p.cr());
    for (double f = -0.4; f < 1.4; f += 0.07) p.line(w * f, top + 10, w * (0.5 + (f - 0.5) * 1.5), h, 9, withAlpha(hsv(hue + 180, 0.5, 0.7), 60));
    for (double y = top + 24, step = 18; y < h; step *= 1.18, y += step) p.rect(0, y, w, step * 0.3, withAlpha(hsv(hue + 180, 0.5, 0.7), 50));
    cairo_restore(p.cr());
    static const char* kFruit[] = {"1f34e", "1f350", "1f34a", "1f347", "1f34b", "1f351", "1f352", "1f34c"};
    static const char* kFlowers[] = {"1f33b", "1f337", "1f339", "1f33a", "1f33c"};
    static const char* kThings[] = {"1f56f", "1f4d6", "1fad6", "1f36f", "1f9c0", "1f35e", "1f95b"};
    // A bowl of fruit: the back rim, the fruit heaped in it, then the bowl's front over them.
    const bool bowlRight = rnd.chance(0.5);
    const double bx = bowlRight ? w * 0.64 : w * 0.36, by = top + h * 0.2, br = w * 0.2;
    const Rgba glaze = hsv(hue + 30, 0.45, 0.7);
    p.ellipse(bx + 10, by + br * 0.55, br * 1.05, br * 0.16, rgb(0x000000, 60));
    p.ellipse(bx, by, br, br * 0.2, shade(glaze, 0.6));
    for (int row = 0; row < 2; ++row) {
        const int count = row ? 3 : 4;
        for (int i = 0; i < count; ++i) {
            const int size = rnd.between(120, 150);
            const double fx = bx - br * 0.75 + (i + 0.5 + row * 0.5) * br * 1.5 / 4.0 * (row ? 1.2 : 1.0);
            const double fy = by - size * (row ? 0.75 : 0.45) + rnd.range(-8, 8);
            p.pictureIn(art.emojiFitted(kFruit[rnd.next() % 8], size, size), fx - size / 2.0, fy - size / 2.0, size, size);
        }
    }
    cairo_save(p.cr());
    cairo_rectangle(p.cr(), bx - br - 2, by, 2 * br + 4, br);
    cairo_clip(p.cr());
    p.ellipse(bx, by, br, br * 0.55, glaze);
    p.ellipse(bx - br * 0.35, by + br * 0.18, br * 0.3, br * 0.1, rgb(0xffffff, 70));
    cairo_restore(p.cr());
    p.ellipse(bx, by + br * 0.55, br * 0.35, br * 0.08, shade(glaze, 0.7));
    // A jug of flowers on the other side: stems, blooms, then the jug in front of the stems.
    const double jx = bowlRight ? w * 0.22 : w * 0.78, jb = top + h * 0.24, jw = w * 0.11, jh = h * 0.26;
    const double mouth = jb - jh;
    for (int i = 0; i < 7; ++i) {
        const double a = -M_PI / 2 + (i - 3) * 0.28 + rnd.range(-0.08, 0.08), len = rnd.range(h * 0.18, h * 0.3);
        const double fx = jx + std::cos(a) * len, fy = mouth + std::sin(a) * len;
        p.line(jx, mouth + 20, fx, fy, 5, rgb(0x3f7a3a));
        const int size = rnd.between(100, 130);
        p.pictureIn(art.emojiFitted(kFlowers[rnd.next() % 5], size, size), fx - size / 2.0, fy - size / 2.0, size, size);
    }
    const Rgba jug = hsv(hue + 200, 0.5, 0.55);
    p.ellipse(jx + 12, jb, jw * 0.9, 12, rgb(0x000000, 60));
    p.polygon({{jx - jw * 0.35, mouth}, {jx + jw * 0.35, mouth}, {jx + jw * 0.5, mouth + jh * 0.3}, {jx + jw * 0.45, jb},
               {jx - jw * 0.45, jb}, {jx - jw * 0.5, mouth + jh * 0.3}}, jug);
    p.hgradient(jx - jw * 0.2, mouth + 8, jw * 0.15, jh - 16, rgb(0xffffff, 0), rgb(0xffffff, 70));
    p.ellipse(jx, mouth, jw * 0.36, 8, shade(jug, 0.6));
    // A few things in front.
    for (int i = 0; i < 2; ++i) {
        const int size = rnd.between(120, 150);
        const double x = w * (0.3 + i * 0.4) + rnd.range(-30, 30);
        p.pictureIn(art.emojiFitted(kThings[rnd.next() % 7], size, size), x - size / 2.0, h * 0.93 - size, size, size);
    }
    return p.canvas();
}

}  // namespace

Canvas paintRoomLike(const std::string& style, const json& e, const Art& art) {
    const int w = e.value("width", 1024), h = e.value("height", 768);
    if (style == "backdrop") return backdrop(e);
    if (style == "info_page") {
        // A page of the information screen, read without words: a room's photo when it has one,
        // then pictures in a row across its parchment, with arrows between them when it tells steps.
        Canvas c = backdrop(e);
        std::vector<Canvas> items;
        if (const int scene = e.value("scene", 0)) {
            Canvas photo(200, 150);
            photo.fillRect(0, 0, 200, 150, rgb(0xf7f3ea));
            photo.draw(art.room(scene), 6, 6, 188, 138);
            items.push_back(photo);
        }
        for (const auto& code : e.value("emojis", std::vector<std::string>{}))
            items.push_back(art.emojiFitted(code, 150, 150));
        const bool arrows = e.value("arrows", 0) != 0;
        const double gap = arrows ? 90 : 50, cy = (e.value("paperTop", 200.0) + e.value("paperBottom", 600.0)) / 2;
        double total = -gap;
        for (const auto& item : items) total += item.width() + gap;
        double x = (w - total) / 2;
        for (std::size_t i = 0; i < items.size(); ++i) {
            c.draw(items[i], x, cy - items[i].height() / 2.0);
            x += items[i].width();
            if (arrows && i + 1 < items.size()) {
                const Rgba ink = rgb(0x8a6a44);
                c.line(x + 18, cy, x + gap - 26, cy, 8, ink);
                c.polygon({{x + gap - 34, cy - 18}, {x + gap - 14, cy}, {x + gap - 34, cy + 18}}, ink);
            }
            x += gap;
        }
        return c;
    }
    if (style == "table") return tableTop(e);
    if (style == "menu_sky") {
        Canvas c(w, h);
        c.gradientRect(0, 0, w, h, rgb(0x1d2b4f), rgb(0x7a5c8e));
        Random rnd("stars");
        for (int i = 0; i < 160; ++i)
            c.circle(rnd.range(0, w), rnd.range(0, h * 0.6), rnd.range(0.6, 1.8), rgb(0xffffff, 200));
        c.circle(840, 170, 50, rgb(0xf8f1d0));
        return c;
    }
    if (style == "menu_house") {
        Canvas c(w, h);
        std::vector<PointF> hill{{0.0, h * 1.0},      {0, h * 0.75},       {w * 0.3, h * 0.68},
                                 {w * 0.6, h * 0.74}, {w * 1.0, h * 0.66}, {w * 1.0, h * 1.0}};
        c.polygon(hill, rgb(0x23301f));
        // A manor on the hill.
        const double x = w * 0.42, y = h * 0.32;
        c.fillRect(x, y, 360, 240, rgb(0x3a3236));
        c.polygon({{x - 20, y}, {x + 180, y - 130}, {x + 380, y}}, rgb(0x2a2226));
        c.fillRect(x + 280, y - 150, 40, 100, rgb(0x2a2226));
        for (int r = 0; r < 2; ++r) {
            for (int k = 0; k < 4; ++k) c.fillRect(x + 30 + k * 85, y + 40 + r * 100, 40, 56, rgb(0xf3c76a));
        }
        return c;
    }
    if (style == "menu_frame" || style == "wood_frame" || style == "photo_frame_big" ||
        style == "paper_edges") {
        Canvas c(w, h);
        const bool paper = style == "paper_edges";
        const Rgba wood = paper ? rgb(0xe9dfc4) : rgb(0x5a3b22), dark = paper ? rgb(0xc9b88f) : rgb(0x3a2414);
        const double top = style == "wood_frame" || style == "menu_frame" ? 84 : 0;
        const double t = paper ? 18 : 34;
        c.frameRect(0, 0, w, h, top + 2, rgb(0, 0));
        c.fillRect(0, 0, w, top + t, wood);
        c.fillRect(0, h - top - t, w, top + t, wood);
        c.fillRect(0, 0, t, h, wood);
        c.fillRect(w - t, 0, t, h, wood);
        c.frameRect(t - 6, top + t - 6, w - 2 * t + 12, h - 2 * top - 2 * t + 12, 6, dark);
        return c;
    }
    if (style == "big_map" || style == "mission_map") {
        Canvas c(w, h);
        const bool big = style == "big_map";
        c.gradientRect(0, 0, w, h, rgb(0xe8d7a8), rgb(0xd2b97c));
        Random rnd(style);
        for (int i = 0; i < 14; ++i) {
            const double x = rnd.range(0, w), y = rnd.range(84, h - 84);
            c.ellipse(x, y, rnd.range(40, 120), rnd.range(20, 60), rgb(0x9fb26a, 90));
        }
        c.line(0, 300, w, 520, 26, rgb(0x6fa3c7, 160));
        // The road of the missions, a dotted line from button centre to button centre.
        if (e.contains("path")) {
            const auto& pts = e["path"];
            for (size_t i = 1; i < pts.size(); ++i) {
                const double x0 = pts[i - 1][0].get<double>() + 20, y0 = pts[i - 1][1].get<double>() + 20;
                const double x1 = pts[i][0].get<double>() + 20, y1 = pts[i][1].get<double>() + 20;
                c.line(x0, y0, x1, y1, 10, rgb(0xa8875a, 200));
                for (double t = 0.2; t < 1; t += 0.3) c.circle(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, 2.5, rgb(0x6b4a2a));
            }
        }
        const auto& files = art.emoji().files();
        static const char* kTrees[] = {"1f332", "1f333", "1f3e0", "1f3f0", "26ea"};
        for (int i = 0; i < (big ? 40 : 18); ++i) {
            const int s = rnd.between(30, 56);
            Canvas pic = art.emojiFitted(kTrees[rnd.next() % 5], s, s);
            pic.desaturate(0.3);
            c.draw(pic, rnd.range(0, w - s), rnd.range(84, h - 84 - s), s, s, 0.85);
        }
        (void)files;
        c.frameRect(0, 0, w, h, 14, rgb(0x6b4a2a));
        return c;
    }
    if (style == "pattern") {
        // Frames of a mission map's pattern: faint corner ornaments, clear elsewhere.
        Canvas c(w, h);
        const int n = e.value("n", 1);
        const Rgba ink = hsv(n * 90 + 20, 0.5, 0.4, 140);
        for (int i = 0; i < 4; ++i) {
            const double cx = i % 2 ? w - 120 : 120, cy = i / 2 ? h - 200 : 200;
            c.ring(cx, cy, 60 + n * 8, 5, ink);
            c.star(cx, cy, 34, 14, 4 + n, 0, ink);
        }
        return c;
    }
    if (style == "red_vignette") {
        Canvas c(w, h);
        for (int i = 0; i < 60; ++i)
            c.frameRect(i * 2, i * 2, w - i * 4, h - i * 4, 2,
                        rgb(0xd01010, static_cast<uint8_t>(150 - i * 2.4)));
        return c;
    }
    if (style == "cover") return Canvas(w, h, rgb(0x05060a, 242));
    if (style == "mask") {
        // Filled everywhere but a round opening at the centre, with a soft rim.
        Canvas c(w, h, rgb(0xffffff));
        const double cx = w / 2.0, cy = h / 2.0, r = 118;
        for (int y = static_cast<int>(cy - r - 12); y <= cy + r + 12; ++y) {
            for (int x = static_cast<int>(cx - r - 12); x <= cx + r + 12; ++x) {
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                const double a = std::clamp((d - r) / 12.0, 0.0, 1.0);
                c.set(x, y, rgb(0xffffff, static_cast<uint8_t>(a * 255)));
            }
        }
        return c;
    }
    if (style == "puzzle") {
        // Odd pictures are whole rooms; even ones still lifes on a table under a window.
        const int n = e.value("n", 1);
        if (n % 2) {
            // The middle of the room at its own scale, so a picture wider than tall keeps its shapes.
            const Canvas& room = art.room((n * 5) % 17 + 1);
            Canvas c(w, h);
            c.draw(room, (w - room.width()) / 2.0, (h - room.height()) / 2.0);
            return c;
        }
        return stillLife(n, w, h, art);
    }
    return {};
}

}  // namespace artgen
