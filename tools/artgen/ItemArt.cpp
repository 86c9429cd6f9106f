// Object pictures: emoji fitted to the object's size, variants, gems, stamps, ties and the
// foreground pictures of some rooms.
#include <cctype>
#include <cmath>
#include <cstdio>

#include "Art.h"
#include "Random.h"

namespace artgen {

namespace {

// A label with no fitting emoji: a rounded badge with its words.
Canvas badge(const std::string& label, int w, int h, const Art& art) {
    Random rnd(label);
    Canvas out(w, h);
    const Rgba base = hsv(rnd.range(0, 360), 0.55, 0.8);
    out.roundRect(1, 1, w - 2, h - 2, std::min(w, h) * 0.3, shade(base, 0.55));
    out.roundRect(3, 3, w - 6, h - 6, std::min(w, h) * 0.26, base);
    // Letters and numbers show themselves; other labels their words.
    std::string shown = label;
    if (label.starts_with("letter ") && label.size() == 8)
        shown = std::string(1, static_cast<char>(std::toupper(label[7])));
    if (label.starts_with("number ")) shown = label.substr(7);
    Canvas words = art.text(shown, 64, rgb(0xffffff));
    if (!words.empty()) {
        const double s = std::min((w - 10.0) / words.width(), (h - 10.0) / words.height());
        out.draw(words, (w - words.width() * s) / 2, (h - words.height() * s) / 2, words.width() * s,
                 words.height() * s);
    }
    return out;
}

}  // namespace

Canvas paintItem(const json& e, const Art& art, int w, int h, const std::string& symbol) {
    const std::string label = e.value("label", "");
    const auto file = art.emoji().fileFor(label);
    Canvas pic = file ? art.emojiFitted(*file, w, h, 0.04) : badge(label, w, h, art);
    if (pic.empty()) {
        std::fprintf(stderr, "artgen: no picture for %s (\"%s\")\n", symbol.c_str(), label.c_str());
        return {};
    }
    const Variant v = art.variant(symbol);
    if (v.hue != 0) pic.shiftHue(v.hue);
    if (v.mirror) pic = pic.mirrored();
    // A soft contact shadow, so an object reads against a busy room.
    Canvas out(w, h);
    Canvas shadow = pic;
    shadow.multiply({30, 20, 10, 110});
    out.draw(shadow, 1.5, 2, w, h);
    out.draw(pic, 0, 0);
    return out;
}

Canvas paintGem(int n, int w, int h) {
    Canvas out(w, h);
    const Rgba c = hsv(n * 137.5, 0.75, 0.95);
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 1;
    const int sides = 5 + n % 4;
    std::vector<PointF> outer;
    for (int i = 0; i < sides; ++i) {
        const double a = i * 2 * M_PI / sides - M_PI / 2;
        outer.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    out.polygon(outer, shade(c, 0.6));
    for (int i = 0; i < sides; ++i) {
        const PointF a = outer[i], b = outer[(i + 1) % sides];
        const double k = 0.75 + 0.35 * std::sin(i * 1.7 + n);
        out.polygon({{cx, cy},
                     {cx + (a.x - cx) * 0.92, cy + (a.y - cy) * 0.92},
                     {cx + (b.x - cx) * 0.92, cy + (b.y - cy) * 0.92}},
                    shade(c, k));
    }
    out.circle(cx - r * 0.3, cy - r * 0.35, r * 0.16, rgb(0xffffff, 200));
    return out;
}

Canvas paintStamp(const json& e, const Art& art) {
    const int w = e.value("width", 60), h = e.value("height", 72), n = e.value("n", 1);
    Canvas out(w, h);
    // Paper with a scalloped, perforated edge.
    const Rgba paper = rgb(0xf4efe2);
    out.fillRect(3, 3, w - 6, h - 6, paper);
    for (int x = 3; x <= w - 3; x += 6) out.circle(x, 3, 2.6, paper), out.circle(x, h - 3, 2.6, paper);
    for (int y = 3; y <= h - 3; y += 6) out.circle(3, y, 2.6, paper), out.circle(w - 3, y, 2.6, paper);
    const Rgba c = hsv(n * 70 + 10, 0.5, 0.75);
    out.fillRect(7, 7, w - 14, h - 20, c);
    static const char* kStampEmoji[] = {"1f3f0", "1f985", "1f339", "26f5", "1f5fc"};
    Canvas pic = art.emojiFitted(kStampEmoji[(n - 1) % 5], w - 14, h - 20, 0.12);
    out.draw(pic, 7, 7);
    out.fillRect(7, h - 11, w - 14, 4, shade(c, 0.6));
    return out;
}

Canvas paintTie(const json& e) {
    const int w = e.value("width", 40), h = e.value("height", 108), n = e.value("n", 1);
    Canvas out(w, h);
    const Rgba c = hsv(n * 65 + 200, 0.6, 0.7), stripe = hsv(n * 65 + 20, 0.4, 0.95);
    const double cx = w / 2.0;
    out.polygon(
        {{cx - w * 0.22, 2}, {cx + w * 0.22, 2}, {cx + w * 0.12, h * 0.14}, {cx - w * 0.12, h * 0.14}},
        shade(c, 0.7));
    std::vector<PointF> body{{cx - w * 0.12, h * 0.14},
                             {cx + w * 0.12, h * 0.14},
                             {cx + w * 0.45, h * 0.82},
                             {cx, h - 2.0},
                             {cx - w * 0.45, h * 0.82}};
    out.polygon(body, c);
    for (double y = h * 0.22; y < h * 0.85; y += 12)
        out.line(cx - w * 0.4, y + 6, cx + w * 0.4, y - 6, 3, stripe);
    return out;
}

Canvas paintForeground(const json& e, const Art& art) {
    const int w = e.value("width", 300), h = e.value("height", 200), room = e.value("room", 15);
    Canvas out(w, h);
    Random rnd(e.value("name", ""));
    if (w >= 1000) {
        // A table edge along the bottom of the room with a few things on it.
        out.gradientRect(0, h * 0.45, w, h * 0.55, hsv(25 + room * 3, 0.55, 0.45), hsv(25, 0.6, 0.25));
        out.fillRect(0, h * 0.45, w, 6, hsv(30, 0.4, 0.7));
        const char* things[] = {"1f56f", "1f4da", "1fab4", "1f36f", "1f3fa"};
        for (int i = 0; i < 5; ++i) {
            Canvas pic = art.emojiFitted(things[i], 130, 130);
            out.draw(pic, 60 + i * 200 + rnd.range(-30, 30), h * 0.45 - 110, 130, 130);
        }
        return out;
    }
    // A big potted plant or a lamp in front of the room.
    Canvas pic = art.emojiFitted(room == 17 ? "1fab4" : "1f33f", w, h, 0.0);
    pic.multiply({200, 215, 200, 255});
    out.draw(pic, 0, 0);
    return out;
}

}  // namespace artgen
