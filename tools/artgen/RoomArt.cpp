// Rooms and other full pictures: furnished interiors, window backdrops, tables, maps, frames,
// the spyglass cover and mask, puzzle pictures.
#include <algorithm>
#include <cmath>

#include "Art.h"
#include "Random.h"

namespace artgen {

namespace {

struct Palette {
    Rgba wall, wallDark, trim, floor, floorDark, wood, woodDark, cloth, accent;
};

Palette paletteFor(int n) {
    Random rnd("palette" + std::to_string(n));
    const double h = std::fmod(n * 47.0 + 15, 360.0);
    Palette p;
    p.wall = hsv(h, 0.35 + rnd.range(0, 0.15), 0.62 + rnd.range(0, 0.12));
    p.wallDark = shade(p.wall, 0.72);
    p.trim = hsv(h + 180, 0.25, 0.85);
    p.floor = hsv(28 + rnd.range(-8, 10), 0.55, 0.5 + rnd.range(0, 0.1));
    p.floorDark = shade(p.floor, 0.7);
    p.wood = hsv(24 + rnd.range(-6, 8), 0.6, 0.42);
    p.woodDark = shade(p.wood, 0.65);
    p.cloth = hsv(h + 150 + rnd.range(-20, 20), 0.55, 0.6);
    p.accent = hsv(h + 60, 0.6, 0.8);
    return p;
}

void wallpaper(Canvas& c, const Palette& p, int n, double top, double bottom) {
    c.gradientRect(0, top, c.width(), bottom - top, shade(p.wall, 1.08), p.wall);
    const Rgba ink = withAlpha(p.wallDark, 70);
    switch (n % 3) {
        case 0:
            for (double x = 0; x < c.width(); x += 48) c.fillRect(x, top, 16, bottom - top, ink);
            break;
        case 1:
            for (double y = top + 20; y < bottom; y += 56) {
                for (double x = (static_cast<int>((y - top) / 56) % 2) * 28 + 14; x < c.width(); x += 56) {
                    c.polygon({{x, y - 12}, {x + 9, y}, {x, y + 12}, {x - 9, y}}, ink);
                }
            }
            break;
        default:
            for (double y = top + 24; y < bottom; y += 48) {
                for (double x = 24; x < c.width(); x += 48) c.circle(x, y, 6, ink), c.ring(x, y, 14, 2, ink);
            }
    }
}

void window(Canvas& c, const Palette& p, double x, double y, double w, double h, int n) {
    const bool rain = n == 3 || n == 8, snow = n == 4;
    c.fillRect(x - 10, y - 10, w + 20, h + 20, p.woodDark);
    const Rgba skyTop = rain ? rgb(0x3a4a5c) : snow ? rgb(0x9fb4c8) : rgb(0x6fa8dc);
    const Rgba skyLow = rain ? rgb(0x6b7b8a) : snow ? rgb(0xe8eef4) : rgb(0xcfe6f5);
    c.gradientRect(x, y, w, h, skyTop, skyLow);
    Random rnd("window" + std::to_string(n));
    // Far hills and a tree line outside.
    std::vector<PointF> hill{{x, y + h}};
    for (double t = 0; t <= w; t += w / 8) hill.push_back({x + t, y + h * 0.7 - rnd.range(0, h * 0.18)});
    hill.push_back({x + w, y + h});
    c.polygon(hill, snow ? rgb(0xf4f7fa) : rgb(0x5d8a4e));
    if (rain) {
        for (int i = 0; i < 60; ++i) {
            const double rx = x + rnd.range(0, w), ry = y + rnd.range(0, h - 12);
            c.line(rx, ry, rx - 3, ry + 12, 1.2, rgb(0xdfe8f0, 150));
        }
    }
    if (snow) {
        for (int i = 0; i < 50; ++i)
            c.circle(x + rnd.range(0, w), y + rnd.range(0, h), rnd.range(1, 2.5), rgb(0xffffff));
    }
    c.fillRect(x + w / 2 - 4, y, 8, h, p.wood);
    c.fillRect(x, y + h / 2 - 4, w, 8, p.wood);
    // Curtains.
    for (int side = 0; side < 2; ++side) {
        const double cx = side ? x + w + 4 : x - 44;
        c.fillRect(cx, y - 24, 40, h + 60, p.cloth);
        for (double f = 6; f < 40; f += 10) c.fillRect(cx + f, y - 24, 3, h + 60, shade(p.cloth, 0.8));
    }
    c.fillRect(x - 60, y - 30, w + 120, 8, p.woodDark);
}

void frame(Canvas& c, const Palette& p, const Art& art, double x, double y, double w, double h, Random& rnd) {
    c.fillRect(x, y, w, h, p.woodDark);
    c.fillRect(x + 6, y + 6, w - 12, h - 12, hsv(rnd.range(0, 360), 0.3, 0.75));
    const auto& files = art.emoji().files();
    Canvas pic = art.emojiFitted(files[rnd.next() % files.size()], static_cast<int>(w - 16),
                                 static_cast<int>(h - 16), 0.1);
    pic.desaturate(0.4);
    c.draw(pic, x + 8, y + 8, w - 16, h - 16, 0.8);
}

// Things on shelves and the floor, pale so that the objects to find stand out less than they
// would on a bare wall but more than the clutter.
void clutter(Canvas& c, const Art& art, Random& rnd, double x, double y, double w, int count, int size) {
    const auto& files = art.emoji().files();
    for (int i = 0; i < count; ++i) {
        const int s = rnd.between(size * 2 / 3, size);
        Canvas pic = art.emojiFitted(files[rnd.next() % files.size()], s, s, 0.02);
        pic.desaturate(0.55);
        c.draw(pic, x + rnd.range(0, std::max(1.0, w - s)), y - s + 4, s, s, 0.55);
    }
}

void shelf(Canvas& c, const Palette& p, const Art& art, Random& rnd, double x, double y, double w) {
    c.fillRect(x, y, w, 10, p.wood);
    c.fillRect(x, y + 10, w, 4, p.woodDark);
    c.polygon({{x + 10, y + 14}, {x + 24, y + 14}, {x + 10, y + 34}}, p.woodDark);
    c.polygon({{x + w - 10, y + 14}, {x + w - 24, y + 14}, {x + w - 10, y + 34}}, p.woodDark);
    clutter(c, art, rnd, x + 4, y, w - 8, static_cast<int>(w / 60), 52);
}

void cabinet(Canvas& c, const Palette& p, const Art& art, Random& rnd, double x, double y, double w,
             double h) {
    c.fillRect(x, y, w, h, p.wood);
    c.frameRect(x, y, w, h, 6, p.woodDark);
    const int rows = 3;
    for (int r = 1; r < rows; ++r) c.fillRect(x + 6, y + r * h / rows, w - 12, 6, p.woodDark);
    for (int r = 0; r < rows; ++r) clutter(c, art, rnd, x + 10, y + (r + 1) * h / rows, w - 20, 3, 46);
}

void table(Canvas& c, const Palette& p, double x, double y, double w) {
    c.fillRect(x, y, w, 14, p.wood);
    c.fillRect(x + 4, y + 14, w - 8, 6, p.woodDark);
    c.fillRect(x + 12, y + 20, 12, 110, p.woodDark);
    c.fillRect(x + w - 24, y + 20, 12, 110, p.woodDark);
    c.fillRect(x - 6, y - 4, w + 12, 6, shade(p.cloth, 1.1));
}

void armchair(Canvas& c, const Palette& p, double x, double y) {
    c.roundRect(x, y, 170, 150, 30, shade(p.cloth, 0.8));
    c.roundRect(x + 20, y + 20, 130, 90, 20, p.cloth);
    c.roundRect(x - 14, y + 60, 40, 90, 14, shade(p.cloth, 0.9));
    c.roundRect(x + 144, y + 60, 40, 90, 14, shade(p.cloth, 0.9));
    c.fillRect(x + 10, y + 150, 12, 24, p.woodDark);
    c.fillRect(x + 148, y + 150, 12, 24, p.woodDark);
}

void floorBoards(Canvas& c, const Palette& p, double top, Random& rnd) {
    c.gradientRect(0, top, c.width(), c.height() - top, p.floorDark, p.floor);
    for (double y = top + 18, step = 18; y < c.height(); step *= 1.12, y += step) {
        c.fillRect(0, y, c.width(), 2, withAlpha(p.floorDark, 160));
        for (double x = rnd.range(0, 200); x < c.width(); x += rnd.range(160, 300)) {
            c.fillRect(x, y - step, 2, step, withAlpha(p.floorDark, 120));
        }
    }
}

void rug(Canvas& c, const Palette& p, double cx, double cy, double rx, double ry) {
    const Rgba base = mix(p.cloth, p.floor, 0.35);
    c.ellipse(cx, cy, rx, ry, shade(base, 0.6));
    c.ellipse(cx, cy, rx - 10, ry - 6, base);
    c.ellipse(cx, cy, rx * 0.7, ry * 0.7, shade(base, 0.85));
    c.ellipse(cx, cy, rx * 0.4, ry * 0.4, shade(p.accent, 0.7));
}

Canvas backdrop(const json& e) {
    const double hue = e.value("hue", 30);
    Canvas c(e.value("width", 1024), e.value("height", 768));
    c.gradientRect(0, 0, c.width(), c.height(), hsv(hue, 0.45, 0.18), hsv(hue, 0.5, 0.32));
    // The part seen on the stage (y 84 to 684): a framed board.
    const double x = 60, y = 110, w = c.width() - 120, h = std::min(c.height() - 170.0, 520.0);
    c.roundRect(x - 12, y - 12, w + 24, h + 24, 26, hsv(hue, 0.55, 0.55));
    c.roundRect(x, y, w, h, 18, hsv(hue, 0.35, 0.26));
    c.roundRect(x + 14, y + 14, w - 28, h - 28, 12, hsv(hue, 0.3, 0.33));
    for (int i = 0; i < 4; ++i) {
        const double cx = i % 2 ? x + w - 6 : x + 6, cy = i / 2 ? y + h - 6 : y + 6;
        c.circle(cx, cy, 14, hsv(hue + 20, 0.6, 0.8));
    }
    return c;
}

Canvas tableTop(const json& e) {
    const double hue = e.value("hue", 130);
    Canvas c(e.value("width", 1024), e.value("height", 768));
    Random rnd(e.value("name", e.value("path", "")));
    c.fill(hsv(25, 0.6, 0.3));
    for (double y = 0; y < c.height(); y += 64) c.fillRect(0, y, c.width(), 3, hsv(25, 0.6, 0.22));
    c.roundRect(40, 120, c.width() - 80, 500, 30, hsv(hue, 0.55, 0.35));
    c.roundRect(56, 136, c.width() - 112, 468, 22, hsv(hue, 0.5, 0.42));
    for (int i = 0; i < 400; ++i)
        c.fillRect(rnd.range(60, c.width() - 60.0), rnd.range(140, 600), 2, 2, hsv(hue, 0.5, 0.38));
    return c;
}

// Pieces of furniture that only some rooms have.
void bookcase(Canvas& c, const Palette& p, Random& rnd, double x, double y, double w, double h) {
    c.fillRect(x, y, w, h, p.woodDark);
    const int rows = std::max(2, static_cast<int>(h / 90));
    const double rowH = (h - 12) / rows;
    for (int r = 0; r < rows; ++r) {
        const double top = y + 6 + r * rowH, bottom = top + rowH - 8;
        c.fillRect(x + 6, top, w - 12, rowH - 8, shade(p.woodDark, 0.6));
        for (double bx = x + 8; bx < x + w - 14;) {
            const double bw = rnd.range(7, 16), bh = rnd.range(rowH * 0.55, rowH - 12);
            if (rnd.chance(0.12)) {
                bx += bw;
                continue;
            }
            const Rgba spine = hsv(rnd.range(0, 360), rnd.range(0.3, 0.6), rnd.range(0.35, 0.7));
            c.fillRect(bx, bottom - bh, bw, bh, spine);
            c.fillRect(bx, bottom - bh + 6, bw, 2, shade(spine, 1.3));
            bx += bw + 1;
        }
        c.fillRect(x + 4, bottom, w - 8, 6, p.wood);
    }
}

void fireplace(Canvas& c, const Palette& p, const Art& art, Random& rnd, double x, double floorTop) {
    const double w = 280, h = 230, y = floorTop - h;
    c.fillRect(x, y, w, h, rgb(0x8a7f76));
    for (double by = y + 8; by < floorTop; by += 20) {
        for (double bx = x + (static_cast<int>((by - y) / 20) % 2) * 18; bx < x + w; bx += 36) {
            c.frameRect(bx, by, 36, 20, 1.5, rgb(0x6a605a));
        }
    }
    c.fillRect(x - 16, y - 14, w + 32, 18, p.woodDark);
    c.roundRect(x + 60, y + 70, w - 120, h - 70, 60, rgb(0x1e1612));
    for (int i = 0; i < 5; ++i) {
        const double fx = x + 90 + i * 24;
        c.ellipse(fx, floorTop - 40, 14, 40 + rnd.range(0, 20), rgb(0xe8742a, 220));
        c.ellipse(fx, floorTop - 30, 8, 24, rgb(0xf8d25a, 230));
    }
    clutter(c, art, rnd, x - 10, y - 14, w + 20, 4, 48);
}

void drawers(Canvas& c, const Palette& p, const Art& art, Random& rnd, double x, double floorTop, double w) {
    const double h = 150, y = floorTop - h;
    c.fillRect(x, y, w, h, p.wood);
    for (int r = 0; r < 3; ++r) {
        c.frameRect(x + 8, y + 10 + r * 46, w - 16, 40, 3, p.woodDark);
        c.circle(x + w / 2, y + 30 + r * 46, 5, rgb(0xd9b04a));
    }
    c.fillRect(x - 6, y - 8, w + 12, 10, p.woodDark);
    clutter(c, art, rnd, x, y - 8, w, 3, 56);
}

void plant(Canvas& c, const Art& art, double x, double floorTop, int size) {
    Canvas pic = art.emojiFitted("1fab4", size, size, 0.0);
    pic.desaturate(0.3);
    c.draw(pic, x, floorTop - size + 30, size, size, 0.9);
}

void ceilingLamp(Canvas& c, const Palette& p, double x) {
    c.line(x, 34, x, 100, 3, p.woodDark);
    c.polygon({{x - 50, 140}, {x + 50, 140}, {x + 24, 100}, {x - 24, 100}}, shade(p.accent, 0.8));
    c.ellipse(x, 142, 30, 8, rgb(0xfff2b0, 220));
}

void hooks(Canvas& c, const Palette& p, const Art& art, Random& rnd, double x, double y, double w) {
    c.fillRect(x, y, w, 10, p.wood);
    const auto& files = art.emoji().files();
    for (double hx = x + 20; hx < x + w - 20; hx += 56) {
        c.circle(hx, y + 14, 4, rgb(0x404040));
        Canvas pic = art.emojiFitted(files[rnd.next() % files.size()], 44, 44);
        pic.desaturate(0.55);
        c.drawRotated(pic, hx, y + 40, rnd.range(-20, 20), 1.0, 0.55);
    }
}

void crates(Canvas& c, const Palette& p, double x, double floorTop) {
    for (int i = 0; i < 3; ++i) {
        const double s = 90 - i * 16, cx = x + i * 30, cy = floorTop + 40 - (i + 1) * s * 0.85;
        c.fillRect(cx, cy, s, s * 0.85, shade(p.wood, 1.15));
        c.frameRect(cx, cy, s, s * 0.85, 5, p.woodDark);
        c.line(cx + 4, cy + 4, cx + s - 4, cy + s * 0.85 - 4, 5, p.woodDark);
    }
}

}  // namespace

Canvas paintRoom(int n, const Art& art) {
    Canvas c(1024, 768);
    const Palette p = paletteFor(n);
    Random rnd("room" + std::to_string(n));
    const double floorTop = 520 + rnd.range(-25, 25);
    wallpaper(c, p, n, 0, floorTop);
    c.fillRect(0, 0, 1024, 28, p.trim);
    c.fillRect(0, 28, 1024, 6, shade(p.trim, 0.8));
    // Wainscot.
    c.fillRect(0, floorTop - 120, 1024, 120, p.wallDark);
    for (double x = 20; x < 1024; x += 120) c.frameRect(x, floorTop - 104, 96, 88, 4, shade(p.wallDark, 0.8));
    c.fillRect(0, floorTop - 126, 1024, 8, p.trim);
    floorBoards(c, p, floorTop, rnd);
    c.fillRect(0, floorTop, 1024, 10, p.woodDark);

    // Three arrangements, mirrored in every other room, so that no two rooms look alike.
    const int layout = n % 3;
    const bool flip = (n / 3) % 2 == 1;
    auto X = [&](double x, double w) { return flip ? 1024 - x - w : x; };
    if (layout == 0) {
        const double winW = 260 + rnd.range(0, 60);
        window(c, p, X(380, winW), 120, winW, 230, n);
        cabinet(c, p, art, rnd, X(40, 200), floorTop - 360, 200, 360);
        shelf(c, p, art, rnd, X(720, 260), 200, 260);
        shelf(c, p, art, rnd, X(740, 220), 320, 220);
        frame(c, p, art, X(250, 100), 150, 100, 84, rnd);
        armchair(c, p, X(740, 170), floorTop - 60);
        table(c, p, X(430, 220), floorTop - 30, 220);
        clutter(c, art, rnd, X(440, 200), floorTop - 30, 200, 4, 50);
        ceilingLamp(c, p, X(560, 0));
    } else if (layout == 1) {
        window(c, p, X(90, 200), 130, 200, 220, n);
        window(c, p, X(640, 200), 130, 200, 220, n);
        bookcase(c, p, rnd, X(360, 220), floorTop - 400, 220, 400);
        drawers(c, p, art, rnd, X(700, 240), floorTop, 240);
        hooks(c, p, art, rnd, X(60, 260), 380, 260);
        plant(c, art, X(600, 110), floorTop, 110);
        frame(c, p, art, X(430, 90), 50, 80, 64, rnd);
    } else {
        fireplace(c, p, art, rnd, X(372, 280), floorTop);
        frame(c, p, art, X(440, 150), 90, 150, 120, rnd);
        bookcase(c, p, rnd, X(40, 230), floorTop - 380, 230, 380);
        window(c, p, X(760, 190), 120, 190, 230, n);
        armchair(c, p, X(720, 170), floorTop - 40);
        crates(c, p, X(290, 130), floorTop + 60);
        hooks(c, p, art, rnd, X(730, 240), 390, 240);
    }
    // A clock on the wall.
    const double clockX = X(layout == 1 ? 560 : 300, 0);
    c.circle(clockX, 70, 30, p.woodDark);
    c.circle(clockX, 70, 24, rgb(0xf6f1e3));
    c.line(clockX, 70, clockX, 52, 3, rgb(0x202020));
    c.line(clockX, 70, clockX + 12, 74, 3, rgb(0x202020));
    // On the floor: a rug and scattered things.
    rug(c, p, 512, floorTop + 150, 300, 70);
    clutter(c, art, rnd, 20, floorTop + 14, 980, 8, 56);
    clutter(c, art, rnd, 20, 760, 980, 10, 64);
    // Darker corners.
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            const double dx = (x - 512) / 512.0, dy = (y - 384) / 384.0;
            const double k = std::clamp(1.12 - 0.28 * (dx * dx + dy * dy), 0.7, 1.0);
            const Rgba q = c.at(x, y);
            c.set(x, y, shade(q, k));
        }
    }
    return c;
}

Canvas paintRoomLike(const std::string& style, const json& e, const Art& art) {
    const int w = e.value("width", 1024), h = e.value("height", 768);
    if (style == "backdrop") return backdrop(e);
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
        const int n = e.value("n", 1);
        Canvas c(w, h);
        c.draw(art.room((n * 3) % 17 + 1), 0, 0, w, h);
        static const char* kHeroes[] = {"1f981", "1f3f0", "1f985", "1f33b", "1f419",
                                        "1f680", "1f3a0", "1f409", "1f333", "26f5"};
        Canvas hero = art.emojiFitted(kHeroes[(n - 1) % 10], 420, 420);
        c.draw(hero, w / 2.0 - 210, 150, 420, 420);
        return c;
    }
    return {};
}

}  // namespace artgen
