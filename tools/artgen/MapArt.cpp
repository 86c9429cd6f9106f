// The story's maps: the parchment of the big map with its road, the chapter photos, the mission
// marks and the ring on the newest mission; the door of a key mission; the mission board of cork
// with its photo prints, the strings and pins of its patterns and the stage note.
#include <algorithm>
#include <cmath>

#include "Art.h"
#include "Random.h"

namespace artgen {

namespace {

const Rgba kInk = rgb(0x4a2f1a);

// A rectangle of the map that scenery must stay out of; storyMap gathers these in its keep list.
struct Box {
    double x, y, w, h;
    // The margin widens the box on its four sides, standing for the half-size of the thing to be
    // placed at the point. A box from 474 to 526 with a margin of 34 refuses an x between 440 and
    // 560; a point exactly on the widened edge is let through.
    bool holds(double px, double py, double margin) const {
        return px > x - margin && px < x + w + margin && py > y - margin && py < y + h + margin;
    }
};

// Paper that has been handled: warm, speckled, darker toward its edges.
void parchment(Canvas& c, Random& rnd, double top, double bottom) {
    const int w = c.width(), h = c.height();
    c.gradientRect(0, 0, w, h, rgb(0xefdcae), rgb(0xdcc08a));
    // The count follows the area, so a larger map stays as densely speckled: 1024 by 768 gives
    // 8738 specks.
    for (int i = 0; i < w * h / 90; ++i) {
        const double x = rnd.range(0, w), y = rnd.range(0, h);
        c.circle(x, y, rnd.range(0.6, 2.2), rgb(rnd.chance(0.5) ? 0xc9a96e : 0xf6e8c6, rnd.between(40, 90)));
    }
    for (int i = 0; i < 18; ++i) {
        c.ellipse(rnd.range(0, w), rnd.range(top, bottom), rnd.range(40, 110), rnd.range(20, 60),
                  rgb(0xb8925a, rnd.between(12, 26)));
    }
    // Burnt, darker edges of the visible sheet.
    for (int i = 0; i < 40; ++i) {
        // The alpha falls by 1.8 a step, from 70 at the edge to 1.6 at i = 38; the clamp catches i
        // = 39, which would come to -0.2. The frames step inward by 1.5 and are 1.6 thick, so they
        // overlap slightly and leave no gaps.
        const uint8_t a = static_cast<uint8_t>(std::max(0.0, 70 - i * 1.8));
        c.frameRect(i * 1.5, top + i * 1.5, w - i * 3, bottom - top - i * 3, 1.6, rgb(0x6b4422, a));
    }
}

// Wavy water with a lighter middle, through the given points.
void river(Canvas& c, const std::vector<PointF>& pts, double width) {
    for (size_t i = 1; i < pts.size(); ++i)
        c.line(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y, width + 4, rgb(0x5f86a0, 200));
    for (size_t i = 1; i < pts.size(); ++i)
        c.line(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y, width, rgb(0x86b3cf, 230));
    for (size_t i = 1; i < pts.size(); ++i)
        c.line(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y, width * 0.3, rgb(0xb9dbee, 160));
}

// The base is centred on x at height y and reaches s to either side; the peak stands 1.2 s above
// it, upward being smaller y.
void mountain(Canvas& c, double x, double y, double s) {
    c.polygon({{x - s, y}, {x, y - s * 1.2}, {x + s, y}}, rgb(0x8c7454));
    c.polygon({{x, y - s * 1.2}, {x + s, y}, {x + s * 0.2, y}}, rgb(0x6e5a40));
    // The snow's lower corners lie on the slopes: at 0.8 s up, the sides have closed in to a third
    // of s. The last point, at 0.9 s, notches the snow's lower edge upward.
    c.polygon({{x - s * 0.33, y - s * 0.8}, {x, y - s * 1.2}, {x + s * 0.33, y - s * 0.8}, {x, y - s * 0.9}},
              rgb(0xf4efe2));
    c.line(x - s, y, x + s, y, 1.5, rgb(0x5a4630, 160));
}

// Painted from back to front: the disc, its rings, the long red star, then the short ink star
// turned between its points, and a pale hub over both.
void compass(Canvas& c, double cx, double cy, double r) {
    c.circle(cx, cy, r, rgb(0xf3e4bd, 200));
    c.ring(cx, cy, r, 2, kInk);
    c.ring(cx, cy, r * 0.72, 1, withAlpha(kInk, 160));
    c.star(cx, cy, r * 0.95, r * 0.18, 4, 0, rgb(0x8a2a1a));
    c.star(cx, cy, r * 0.6, r * 0.12, 4, 45, withAlpha(kInk, 200));
    c.circle(cx, cy, r * 0.1, rgb(0xf3e4bd));
}

// A little seal of the road's end.
void roadSegment(Canvas& c, PointF a, PointF b) {
    c.line(a.x, a.y, b.x, b.y, 9, rgb(0x8a6a42, 120));
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    // About one dash for each 11 pixels, and at least one, so that missions standing close
    // together still get a mark between them.
    const int dashes = std::max(1, static_cast<int>(len / 11));
    for (int i = 0; i < dashes; ++i) {
        // A dash fills its slot from 20 to 70 percent, leaving a gap at both ends. A stretch of
        // 110 pixels has 10 slots of 11, the first dash running from 2.2 to 7.7.
        const double t0 = (i + 0.2) / dashes, t1 = (i + 0.7) / dashes;
        c.line(a.x + (b.x - a.x) * t0, a.y + (b.y - a.y) * t0, a.x + (b.x - a.x) * t1, a.y + (b.y - a.y) * t1, 3.2,
               rgb(0x5a3a1e, 230));
    }
}

// Paints from the ground up: paper, water, scenery, road, then the border. The places to keep
// clear are gathered first, because the scattered scenery is tested against them.
Canvas storyMap(const json& e, const Art& art) {
    const int w = e.value("width", 1024), h = e.value("height", 768);
    Canvas c(w, h);
    // One generator serves the paper and the scenery in turn, so adding or dropping a draw
    // anywhere changes what is scattered after it.
    Random rnd("story_map");
    // The stage shows rows 84 to 684 of the map.
    const double top = 84, bottom = 684;
    parchment(c, rnd, top, bottom);

    std::vector<PointF> road;
    // The path gives corners of marks; 20 is half of missionMark's default 40, so the road runs
    // through their middles.
    for (const auto& p : e.value("path", json::array())) road.push_back({p[0].get<double>() + 20, p[1].get<double>() + 20});
    std::vector<Box> keep;
    for (const auto& p : road) keep.push_back({p.x - 26, p.y - 26, 52, 52});
    // A photo of chapterPhoto's default 120 by 90, with 6 pixels to spare on each side.
    for (const auto& p : e.value("photos", json::array()))
        keep.push_back({p[0].get<double>() - 6, p[1].get<double>() - 6, 132, 102});
    keep.push_back({830, 120, 194, 120});  // the counters
    keep.push_back({556, 386, 112, 68});   // the lake
    // Holds keep by reference, so boxes added after this point count too; the loop that sets the
    // buildings relies on that.
    auto free = [&keep](double x, double y, double margin) {
        return std::none_of(keep.begin(), keep.end(), [&](const Box& b) { return b.holds(x, y, margin); });
    };

    // A sea along the right edge, a river across the land into it, and a lake.
    std::vector<PointF> coast;
    // Two sine waves of different length make the shore irregular, with x staying between 978 and
    // 1010. It starts 10 above the visible rows, so the end of the water is out of sight.
    for (double y = top - 10; y <= bottom + 10; y += 12) coast.push_back({1024 - 30 - 10 * std::sin(y / 37.0) - 6 * std::sin(y / 11.0), y});
    std::vector<PointF> sea = coast;
    // Closes the water beyond the right edge of a 1024 wide map, going up from the bottom so the
    // outline runs round in one direction.
    sea.push_back({1030, bottom + 10});
    sea.push_back({1030, top - 10});
    c.polygon(sea, rgb(0x7fa9c4, 220));
    for (size_t i = 1; i < coast.size(); ++i) c.line(coast[i - 1].x, coast[i - 1].y, coast[i].x, coast[i].y, 2.5, rgb(0x4f7690));
    // The course begins at y = 690, below the last visible row, and ends near the shore. It is
    // drawn after the sea, so its mouth lies over the water's edge.
    river(c, {{190, 690}, {230, 640}, {300, 610}, {330, 580}, {285, 520}, {270, 470}, {300, 390}, {360, 340},
              {450, 320}, {520, 300}, {640, 290}, {700, 260}, {760, 300}, {840, 300}, {900, 350}, {1000, 380}},
          10);
    c.ellipse(612, 420, 48, 26, rgb(0x5f86a0, 210));
    c.ellipse(612, 420, 44, 22, rgb(0x86b3cf, 235));
    c.ellipse(600, 414, 20, 7, rgb(0xb9dbee, 150));

    // Hills and mountains, then forests, where nothing of the game stands.
    for (int i = 0, made = 0; i < 400 && made < 14; ++i) {
        const double x = rnd.range(30, 990), y = rnd.range(top + 40, bottom - 20);
        if (!free(x, y, 34) || x > 960) continue;
        mountain(c, x, y, rnd.range(16, 26));
        ++made;
    }
    static const char* kWoods[] = {"1f332", "1f333", "1f332", "1f334"};
    // Mountains are not added to keep, so trees may stand in front of them. The smaller margin of
    // 18 lets woods come closer to the missions than mountains do.
    for (int i = 0, made = 0; i < 1500 && made < 60; ++i) {
        const double x = rnd.range(20, 980), y = rnd.range(top + 20, bottom - 20);
        if (!free(x, y, 18) || x > 970) continue;
        const int s = rnd.between(18, 28);
        Canvas tree = art.emojiFitted(kWoods[rnd.next() % 3], s, s);
        tree.desaturate(0.35);
        // Dividing by 2.0 keeps the half pixel of an odd size: a tree of 19 is centred with 9.5,
        // where whole numbers would give 9.
        c.draw(tree, x - s / 2.0, y - s / 2.0, s, s, 0.9);
        ++made;
    }
    static const char* kPlaces[] = {"1f3f0", "1f3e0", "26ea", "1f3e1", "1f3ef"};
    for (int i = 0, made = 0; i < 800 && made < 7; ++i) {
        const double x = rnd.range(40, 960), y = rnd.range(top + 30, bottom - 30);
        if (!free(x, y, 26)) continue;
        const int s = 34;
        // Chosen by the number already placed, not at random, so the first five buildings are all
        // different and the sixth starts the list again.
        Canvas place = art.emojiFitted(kPlaces[made % 5], s, s);
        place.desaturate(0.25);
        c.draw(place, x - s / 2.0, y - s / 2.0, s, s);
        // Keeps later buildings off this one. With one at x = 300 the box spans 280 to 320, and
        // the margin of 26 refuses the next between 254 and 346 at a similar height.
        keep.push_back({x - 20, y - 20, 40, 40});
        ++made;
    }

    // The road from mission to mission, and a little ship on the sea.
    for (size_t i = 1; i < road.size(); ++i) roadSegment(c, road[i - 1], road[i]);
    Canvas ship = art.emojiFitted("26f5", 40, 40);
    ship.desaturate(0.3);
    c.draw(ship, 985, 600, 36, 36);
    compass(c, 200, 640, 34);
    // The border of the sheet, drawn twice in ink.
    c.frameRect(10, top + 6, w - 20, bottom - top - 12, 2.5, withAlpha(kInk, 200));
    c.frameRect(16, top + 12, w - 32, bottom - top - 24, 1, withAlpha(kInk, 150));
    return c;
}

// A photo print, with a white border (a deeper one at the bottom) and a soft shadow.
Canvas print(int w, int h, const Canvas& picture, int border, int bottomBorder) {
    Canvas c(w, h);
    c.roundRect(3, 4, w - 3, h - 4, 3, rgb(0x000000, 70));
    c.fillRect(0, 0, w - 3, h - 4, rgb(0xfbf8f0));
    c.frameRect(0, 0, w - 3, h - 4, 1, rgb(0xcfc6b0));
    c.draw(picture, border, border, w - 3 - 2 * border, h - 4 - border - bottomBorder);
    c.frameRect(border, border, w - 3 - 2 * border, h - 4 - border - bottomBorder, 1, rgb(0x6b5a45, 120));
    return c;
}

Canvas miniGamePicture(int w, int h, const Art& art) {
    Canvas c(w, h);
    c.gradientRect(0, 0, w, h, hsv(140, 0.5, 0.45), hsv(140, 0.55, 0.3));
    // Six faint slanting lines, a fifth of the height apart, each rising by 0.3 of the height on
    // its way to the right.
    for (int i = 0; i < 6; ++i) c.line(0, i * h / 5.0, w, i * h / 5.0 - h * 0.3, 1, rgb(0xffffff, 24));
    c.draw(art.emojiFitted("1f0cf", h, h), w * 0.04, 0);
    c.draw(art.emojiFitted("1f9e9", h * 0.8, h * 0.8), w * 0.5, h * 0.12);
    c.draw(art.emojiFitted("1f48e", h * 0.45, h * 0.45), w * 0.36, h * 0.5);
    return c;
}

// Scene 0 stands for the mini games, which have no room to show and get a picture of their own;
// other numbers are passed to art.room.
Canvas scenePicture(int scene, const Art& art) {
    if (scene == 0) return miniGamePicture(320, 225, art);
    return art.room(scene);
}

Canvas chapterPhoto(const json& e, const Art& art) {
    const int w = e.value("width", 120), h = e.value("height", 90);
    Canvas picture = scenePicture(e.value("scene", 1), art);
    const bool closed = e.value("sepia", 0) != 0;
    // The colour is drained before the brown is multiplied in; the other way round, the draining
    // would take most of the brown out again.
    if (closed) picture.desaturate(0.9), picture.multiply(rgb(0xc9ab7c));
    Canvas c = print(w, h, picture, 5, 12);
    if (closed) {
        // Still to come: faded under a veil, with a padlock.
        c.fillRect(5, 5, w - 13, h - 21, rgb(0x3a2a18, 70));
        c.draw(art.emojiFitted("1f512", 30, 30), w / 2.0 - 16, h / 2.0 - 21);
    } else {
        c.circle(w - 16, h - 18, 11, rgb(0x7a4a10));
        c.star(w - 16, h - 18, 10, 4.2, 5, 0, rgb(0xf6c445));
    }
    // A strip of tape holds it to the map.
    c.polygon({{w / 2.0 - 16, -1}, {w / 2.0 + 14, 1}, {w / 2.0 + 13, 10}, {w / 2.0 - 17, 8}}, rgb(0xf1e7c8, 190));
    return c;
}

Canvas missionMark(const json& e, const Art& art) {
    const int w = e.value("width", 40), h = e.value("height", 40);
    const bool open = e.value("open", 0) != 0;
    Canvas c(w, h);
    // The radius stops 2 short of the edge, so the shadow, shifted down by 2, still fits on a
    // square mark: 20 + 2 + 18 = 40.
    const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 2;
    c.circle(cx + 1, cy + 2, r, rgb(0x000000, 80));
    if (open) {
        // A gilt medallion with a red seal.
        c.circle(cx, cy, r, rgb(0x7a4a12));
        c.circle(cx, cy, r - 1.5, rgb(0xe8b84a));
        c.circle(cx, cy, r - 5, rgb(0xa62a1c));
        c.circle(cx - 1, cy - 1, r - 7, rgb(0xc8402a));
        c.star(cx, cy, r - 8, (r - 8) * 0.42, 5, 0, rgb(0xf6d77a));
        c.ellipse(cx - r * 0.35, cy - r * 0.45, r * 0.35, r * 0.18, rgb(0xffffff, 110));
    } else {
        // Grey stone, locked.
        c.circle(cx, cy, r, rgb(0x4e4b47));
        c.circle(cx, cy, r - 2, rgb(0x8e8a84));
        c.circle(cx, cy, r - 6, rgb(0x77736d));
        // Whole-number division gives the lock's size, 22 for a mark of 40; the same expression is
        // repeated below to centre it.
        Canvas lock = art.emojiFitted("1f512", w / 2 + 2, h / 2 + 2);
        lock.desaturate(0.6);
        c.draw(lock, cx - (w / 2 + 2) / 2.0, cy - (h / 2 + 2) / 2.0);
    }
    return c;
}

// Drawn over a key mission's mark: a golden rim and a star at its shoulder, the mark still seen.
Canvas starMark(const json& e) {
    const int w = e.value("width", 40), h = e.value("height", 40);
    Canvas c(w, h);
    c.ring(w / 2.0, h / 2.0, w / 2.0 - 1.5, 2.5, rgb(0xf2c84b));
    // Centred 9 from the top and right edges with a radius of 9, the star just touches both. The
    // smaller one over it leaves a dark outline.
    c.star(w - 9, 9, 9, 3.8, 5, 0, rgb(0x6b3a0a));
    c.star(w - 9, 9, 7.5, 3.1, 5, 0, rgb(0xffd95a));
    return c;
}

Canvas statueBanner(const json& e) {
    const int w = e.value("width", 150), h = e.value("height", 40);
    Canvas c(w, h);
    // The ribbon fills the lower part only: the key counter's figures stand just above it.
    const double top = h * 0.4, mid = (top + h) / 2;
    // The side points at mid height cut a notch 10 deep into both ends of the ribbon. Subtracting
    // 0.0 turns the whole number into a double, since braces refuse a narrowing conversion from a
    // variable int.
    c.polygon({{0, top}, {w - 0.0, top}, {w - 10.0, mid}, {w - 0.0, h - 1.0}, {0, h - 1.0}, {10, mid}},
              rgb(0x7a2418));
    c.polygon({{4, top + 3}, {w - 4.0, top + 3}, {w - 13.0, mid}, {w - 4.0, h - 4.0}, {4, h - 4.0}, {13, mid}},
              rgb(0xa83a26));
    c.star(w / 2.0, mid, (h - top) * 0.42, (h - top) * 0.18, 5, 0, rgb(0xf6d77a));
    return c;
}

Canvas door(const json& e, const Art& art) {
    const int w = e.value("width", 240), h = e.value("height", 300);
    const bool open = e.value("open", 0) != 0;
    Canvas c(w, h);
    // archY comes to half the width, so the outermost arch touches the top of the canvas and its
    // straight sides run down from there. For a width of 240, archR is 114 and archY 120.
    const double archR = w / 2.0 - 6, archY = archR + 6;
    // The stone arch.
    auto arch = [&](double inset, Rgba colour) {
        std::vector<PointF> pts{{inset, h - 0.0}};
        for (int i = 0; i <= 40; ++i) {
            // From half a turn to a full turn: with y growing downward, the sine is negative here
            // and the curve passes over the top, from left to right.
            const double a = M_PI + M_PI * i / 40;
            pts.push_back({w / 2.0 + (archR - inset + 6) * std::cos(a), archY + (archR - inset + 6) * std::sin(a)});
        }
        pts.push_back({w - inset, h - 0.0});
        c.polygon(pts, colour);
    };
    arch(0, rgb(0x5c5650));
    arch(4, rgb(0x8d877e));
    Random rnd(open ? "door_open" : "door_shut");
    for (int i = 0; i < 60; ++i) c.circle(rnd.range(6, w - 6), rnd.range(10, h - 4), rnd.range(1, 3), rgb(0x6e6861, 90));
    if (open) {
        // Light through the doorway, and the door swung in against the side.
        std::vector<PointF> way{{20, h - 0.0}};
        for (int i = 0; i <= 40; ++i) {
            const double a = M_PI + M_PI * i / 40;
            way.push_back({w / 2.0 + (archR - 14) * std::cos(a), archY + 8 + (archR - 14) * std::sin(a)});
        }
        way.push_back({w - 20.0, h - 0.0});
        c.polygon(way, rgb(0xfff3c4));
        for (int i = 0; i < 9; ++i) {
            // Nine rays fan out from 27 to 153 degrees; the fifth points straight up.
            const double a = M_PI * (0.15 + 0.7 * i / 8.0);
            c.line(w / 2.0, h * 0.55, w / 2.0 - std::cos(a) * w, h * 0.55 - std::sin(a) * h * 0.8, 6, rgb(0xffffff, 60));
        }
        c.draw(art.emojiFitted("1f31f", 70, 70), w / 2.0 - 35, h * 0.36);
        // The free edge at x = 50 is shorter than the hinged one at x = 20, above and below, which
        // makes the leaf seem to turn away.
        c.polygon({{20, h * 0.18}, {50, h * 0.26}, {50, h - 10.0}, {20, h - 0.0}}, rgb(0x5e3a1c));
        c.line(22, h * 0.4, 48, h * 0.43, 4, rgb(0x2e2a26));
        c.line(22, h * 0.8, 48, h * 0.8, 4, rgb(0x2e2a26));
    } else {
        std::vector<PointF> leaf{{20, h - 0.0}};
        for (int i = 0; i <= 40; ++i) {
            const double a = M_PI + M_PI * i / 40;
            leaf.push_back({w / 2.0 + (archR - 14) * std::cos(a), archY + 8 + (archR - 14) * std::sin(a)});
        }
        leaf.push_back({w - 20.0, h - 0.0});
        c.polygon(leaf, rgb(0x7a4a26));
        for (double x = 44; x < w - 24; x += 34) c.line(x, 30, x, h, 3, rgb(0x4e2c14, 200));
        // Iron bands with rivets, a ring handle and the lock.
        for (double y : {h * 0.32, h * 0.78}) {
            c.fillRect(20, y, w - 40, 12, rgb(0x2e2a26));
            for (double x = 30; x < w - 24; x += 26) c.circle(x, y + 6, 2.6, rgb(0x8a847a));
        }
        c.ring(w - 52, h * 0.56, 12, 4, rgb(0xc9a240));
        c.roundRect(w / 2.0 - 22, h * 0.46, 44, 54, 8, rgb(0x3a342c));
        c.roundRect(w / 2.0 - 18, h * 0.46 + 4, 36, 46, 6, rgb(0xd4a83a));
        c.circle(w / 2.0, h * 0.46 + 20, 6, rgb(0x1e1a14));
        // Widens from 6 to 10 pixels downward and starts inside the round hole, so the two read as
        // one keyhole.
        c.polygon({{w / 2.0 - 3, h * 0.46 + 22}, {w / 2.0 + 3, h * 0.46 + 22}, {w / 2.0 + 5, h * 0.46 + 40},
                   {w / 2.0 - 5, h * 0.46 + 40}},
                  rgb(0x1e1a14));
    }
    return c;
}

// Cork in a wooden frame: the board the mission's pictures are pinned to.
Canvas missionBoard(const json& e) {
    const int w = e.value("width", 1024), h = e.value("height", 768);
    Canvas c(w, h, rgb(0x4a3020));
    Random rnd("mission_board");
    // The wall behind, then the board across the part of the screen above the panel.
    c.gradientRect(0, 0, w, h, rgb(0x5a3b24), rgb(0x3a2414));
    for (int y = 0; y < h; y += 6) c.line(0, y, w, y + rnd.range(-2, 2), 1, rgb(0x2a180c, 40));
    // The lower edge is fixed at 516 and does not follow the height, so a taller canvas just shows
    // more wall.
    const double x0 = 14, y0 = 4, x1 = w - 14, y1 = 516;
    c.roundRect(x0 - 10, y0 - 2, x1 - x0 + 20, y1 - y0 + 14, 8, rgb(0x2a1a0e));
    c.roundRect(x0 - 8, y0, x1 - x0 + 16, y1 - y0 + 10, 7, rgb(0x8a5a30));
    c.roundRect(x0 - 3, y0 + 4, x1 - x0 + 6, y1 - y0 + 1, 4, rgb(0x5e3a1c));
    c.fillRect(x0, y0 + 6, x1 - x0, y1 - y0 - 4, rgb(0xc49a62));
    for (int i = 0; i < 9000; ++i) {
        // The range matches the cork rectangle filled above, from y0 + 6 to y1 + 2, so grains are
        // centred on cork and not on the frame.
        const double x = rnd.range(x0, x1), y = rnd.range(y0 + 6, y1 + 2);
        const bool dark = rnd.chance(0.55);
        c.circle(x, y, rnd.range(0.5, 1.8), dark ? rgb(0x8a6436, rnd.between(90, 170)) : rgb(0xe2c08a, rnd.between(80, 150)));
    }
    // Shade at the frame's inner edge.
    for (int i = 0; i < 12; ++i)
        c.frameRect(x0 + i, y0 + 6 + i, x1 - x0 - 2 * i, y1 - y0 - 4 - 2 * i, 1, rgb(0x3a2410, static_cast<uint8_t>(70 - i * 6)));
    return c;
}

// Finds where the pin of a turned print sits. A slot holds x, y and an angle in degrees, and the
// print turns about its upper left corner: a slot at 100, 50 puts the pin at 175, 57 unturned and
// at 93, 125 after 90 degrees. The 75 is half of boardPhoto's default width.
PointF pinOf(const json& slot) {
    const double x = slot[0].get<double>(), y = slot[1].get<double>(), rot = slot[2].get<double>() * M_PI / 180;
    const double px = 75, py = 7;  // the top middle of a print
    return {x + px * std::cos(rot) - py * std::sin(rot), y + px * std::sin(rot) + py * std::cos(rot)};
}

// The shadow falls to the lower right and the glint sits at the upper left, so the light comes
// from one side on both the board and the note.
void pin(Canvas& c, PointF at, Rgba colour) {
    c.circle(at.x + 2, at.y + 3, 7, rgb(0x000000, 80));
    c.circle(at.x, at.y, 7, shade(colour, 0.6));
    c.circle(at.x, at.y, 5.8, colour);
    c.circle(at.x - 2, at.y - 2, 2, rgb(0xffffff, 170));
}

// The strings of a pattern from pin to pin of its four pictures, a little slack between them.
Canvas patternStrings(const json& e) {
    const int w = e.value("width", 1024), h = e.value("height", 768);
    Canvas c(w, h);
    const auto& slots = e.value("slots", json::array());
    std::vector<PointF> pins;
    for (const auto& s : e.value("active", json::array())) {
        const size_t i = s.get<size_t>();
        // An index beyond the slots is skipped, so the pattern is strung between the remaining
        // pins.
        if (i < slots.size()) pins.push_back(pinOf(slots[i]));
    }
    if (pins.empty()) return c;
    // Round the board in order of angle about their middle, so no string crosses another.
    PointF mid{0, 0};
    for (const PointF& p : pins) mid.x += p.x / pins.size(), mid.y += p.y / pins.size();
    // For corners at 0 and 100 the middle is 50, 50 and the angles are -135, -45, 45 and 135
    // degrees: upper left, upper right, lower right, lower left.
    std::sort(pins.begin(), pins.end(), [mid](PointF a, PointF b) {
        return std::atan2(a.y - mid.y, a.x - mid.x) < std::atan2(b.y - mid.y, b.x - mid.x);
    });
    const Rgba thread = rgb(0xb0201a, 230);
    for (size_t i = 0; i < pins.size(); ++i) {
        // The remainder leads the last pin back to the first, closing the loop.
        const PointF a = pins[i], b = pins[(i + 1) % pins.size()];
        PointF prev = a;
        for (int k = 1; k <= 24; ++k) {
            // The sag is added to y, so it hangs downward: nothing at the pins and 14 pixels
            // halfway, at k = 12.
            const double t = k / 24.0, sag = std::sin(t * M_PI) * 14;
            const PointF p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t + sag};
            c.line(prev.x, prev.y + 2, p.x, p.y + 2, 2.4, rgb(0x000000, 50));
            c.line(prev.x, prev.y, p.x, p.y, 2, thread);
            prev = p;
        }
    }
    // Pins come after the strings so that their heads cover the ends.
    for (const PointF& p : pins) pin(c, p, rgb(0xd63a2a));
    return c;
}

// The torn note in the corner that names the stage.
Canvas stageNote(const json& e) {
    const int w = e.value("width", 170), h = e.value("height", 150);
    Canvas c(w, h);
    Random rnd("stage_note");
    std::vector<PointF> edge{{12, 30}, {w - 12.0, 26}};
    // The points must follow the outline in order: down the right side, then leftward along the
    // bottom, both with a random waver. Closing the polygon draws the left side straight.
    for (double y = 26; y < h - 8; y += 9) edge.push_back({w - 12.0 + rnd.range(-2, 2), y});
    for (double x = w - 12.0; x > 12; x -= 8) edge.push_back({x, h - 8.0 + rnd.range(-3, 2)});
    std::vector<PointF> shadow;
    // Copied from the finished edge, so the shadow has the same tears as the paper.
    for (const auto& p : edge) shadow.push_back({p.x + 3, p.y + 4});
    c.polygon(shadow, rgb(0x000000, 80));
    c.polygon(edge, rgb(0xf4ecd4));
    for (double y = 66; y < h - 14; y += 16) c.line(20, y, w - 20.0, y, 1, rgb(0x9fb6cc, 120));
    pin(c, {w / 2.0, 36}, rgb(0x2f6fc0));
    return c;
}

Canvas boardPhoto(const json& e, const Art& art) {
    const int w = e.value("width", 150), h = e.value("height", 110);
    return print(w, h, scenePicture(e.value("scene", 1), art), 7, 13);
}

// The stars of a picture's modes: a grey one for each mode, a silver one over it once done.
Canvas boardStar(const json& e) {
    const int w = e.value("width", 36), h = e.value("height", 36);
    const bool done = e.value("done", 0) != 0;
    Canvas c(w, h);
    const double cx = w / 2.0, cy = h / 2.0 + 1, r = w / 2.0 - 1;
    c.star(cx + 1, cy + 2, r, r * 0.45, 5, 0, rgb(0x000000, 90));
    c.star(cx, cy, r, r * 0.45, 5, 0, done ? rgb(0x5a5f68) : rgb(0x3a3530, 200));
    // The face is 3 smaller than the star below it, which leaves a dark rim; a picture still to be
    // done gets translucent greys and no glint.
    c.star(cx, cy, r - 3, (r - 3) * 0.45, 5, 0, done ? rgb(0xe9edf2) : rgb(0x8a847c, 170));
    if (done) c.star(cx - 1, cy - 2, r * 0.42, r * 0.2, 5, 0, rgb(0xffffff));
    return c;
}

}  // namespace

// Picks the painter by the exact style name. A name not listed yields a default-made Canvas, and
// sizes left out of e fall back to the painter's own defaults.
Canvas paintMapArt(const std::string& style, const json& e, const Art& art) {
    if (style == "story_map") return storyMap(e, art);
    if (style == "chapter_photo") return chapterPhoto(e, art);
    if (style == "mission_mark") return missionMark(e, art);
    if (style == "star_mark") return starMark(e);
    if (style == "statue_banner") return statueBanner(e);
    if (style == "key_door") return door(e, art);
    if (style == "mission_board") return missionBoard(e);
    if (style == "pattern_strings") return patternStrings(e);
    if (style == "stage_note") return stageNote(e);
    if (style == "board_photo") return boardPhoto(e, art);
    if (style == "board_star") return boardStar(e);
    return {};
}

// Paints one frame of the pulsing ring, counting frames from 1. The pulse and the turning sparkles
// both complete whole periods over the clip, so neither jumps when it repeats.
Canvas paintMapClip(const std::string& style, const json& e, int frame, const Art& art) {
    (void)art;
    if (style != "mission_ring_clip") return {};
    const int w = e.value("width", 52), h = e.value("height", 52), frames = e.value("frames", 30);
    // With 30 frames, frame 1 gives 0 and frame 30 gives 29/30; a step further would be 1, the
    // same picture as 0.
    const double t = frames > 1 ? (frame - 1.0) / frames : 0;  // loops: the last frame leads to the first
    const double cx = w / 2.0, cy = h / 2.0;
    Canvas c(w, h);
    const double pulse = 0.5 + 0.5 * std::sin(t * 2 * M_PI);
    // As the halo grows stronger, from alpha 70 to 130, its radius shrinks by up to 2.
    c.ring(cx, cy, w / 2.0 - 3 - pulse * 2, 6, rgb(0xffd75a, static_cast<uint8_t>(70 + 60 * pulse)));
    c.ring(cx, cy, w / 2.0 - 5, 2.6, rgb(0xffe9a0, 230));
    for (int i = 0; i < 4; ++i) {
        const double a = t * 2 * M_PI + i * M_PI / 2;
        const double r = w / 2.0 - 5;
        c.star(cx + std::cos(a) * r, cy + std::sin(a) * r, 5.5, 1.6, 4, 0, rgb(0xffffff, 235));
    }
    return c;
}

}  // namespace artgen
