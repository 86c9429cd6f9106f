// Animated clips, frame by frame: glints, the hint buttons, the mission ring, the difference
// mark, the splash and intro, the settings switches.
#include <cmath>

#include "Art.h"
#include "Random.h"

namespace artgen {

Canvas paintClip(const std::string& style, const json& e, int frame, const Art& art) {
    const int w = e.value("width", 60), h = e.value("height", 60), frames = e.value("frames", 1);
    const double t = frames > 1 ? (frame - 1.0) / (frames - 1) : 0;  // 0 .. 1 over the clip
    const double cx = w / 2.0, cy = h / 2.0;
    Canvas c(w, h);
    if (style == "glint_clip") {
        // A star that flares up and fades; the last frame is empty, so a stopped glint is invisible.
        const double k = std::sin(t * M_PI);
        if (frame < frames && k > 0.02) {
            c.star(cx, cy, (w / 2.0 - 1) * k, w / 14.0, 4, t * 1.2,
                   rgb(0xfff6c0, static_cast<uint8_t>(255 * k)));
            c.circle(cx, cy, w / 8.0 * k, rgb(0xffffff, static_cast<uint8_t>(230 * k)));
        }
    } else if (style == "hint_clip") {
        // Frame 2 is spent (grey), the last frame ready; between them the light fills up.
        const bool triple = e.value("icon", "") == "hint3";
        const double fillUp = frame <= 2 ? 0.0 : frame >= frames ? 1.0 : (frame - 2.0) / (frames - 2.0);
        c.circle(cx, cy, w / 2.0 - 1, rgb(0x2a1c12, 230));
        c.circle(cx, cy, w / 2.0 - 5, rgb(0x5a4028));
        if (fillUp > 0) {
            std::vector<PointF> wedge{{cx, cy}};
            for (int i = 0; i <= 48; ++i) {
                const double a = -M_PI / 2 + fillUp * 2 * M_PI * i / 48;
                wedge.push_back({cx + (w / 2.0 - 5) * std::cos(a), cy + (h / 2.0 - 5) * std::sin(a)});
            }
            c.polygon(wedge, rgb(0xe8b03a));
        }
        // The triple shows three bulbs, not a "x3": the panel prints the hint count over the
        // button's lower right, which they leave clear.
        const int bulbs = triple ? 3 : 1;
        const int size = triple ? w * 2 / 5 : w * 2 / 3;
        for (int i = 0; i < bulbs; ++i) {
            Canvas bulb = art.emojiFitted("1f4a1", size, size);
            if (frame == 2 || fillUp < 1) bulb.desaturate(frame == 1 ? 0.0 : 1.0);
            const double x = triple ? w * (0.1 + 0.2 * i) : w / 6.0;
            const double y = triple ? h * (i == 1 ? 0.1 : 0.24) : h / 6.0;
            c.draw(bulb, x, y);
        }
    } else if (style == "ring_clip") {
        const double pulse = 0.5 + 0.5 * std::sin(t * 2 * M_PI);
        c.ring(cx, cy, w / 2.0 - 2 - pulse * 6, 5, rgb(0xffd75a, static_cast<uint8_t>(150 + 100 * pulse)));
        c.ring(cx, cy, w / 2.0 - 14 - pulse * 4, 2, rgb(0xfff3c0, 180));
    } else if (style == "mark_clip") {
        // A red circle drawn round the difference.
        std::vector<PointF> arc;
        const int steps = 1 + static_cast<int>(40 * std::min(1.0, t * 1.25));
        for (int i = 0; i <= steps; ++i) {
            const double a = -M_PI / 2 + 2 * M_PI * i / 40.0;
            const double x = cx + (w / 2.0 - 4) * std::cos(a), y = cy + (h / 2.0 - 4) * std::sin(a);
            if (!arc.empty()) c.line(arc.back().x, arc.back().y, x, y, 4, rgb(0xe02020));
            arc.push_back({x, y});
        }
    } else if (style == "splash_clip") {
        // The game's name under a rising moon, the owl keeping watch; the name fades in.
        c.gradientRect(0, 0, w, h, rgb(0x141d3a), rgb(0x4a2f5e));
        Random rnd("splash");
        for (int i = 0; i < 70; ++i) c.circle(rnd.range(0, w), rnd.range(0, h * 0.7), rnd.range(0.5, 1.5), rgb(0xffffff, 170));
        c.circle(w * 0.78, h * 0.24, h * 0.1, rgb(0xf8f1d0, 230));
        const int owlSize = h * 45 / 100;
        Canvas owl = art.emojiFitted("1f989", owlSize, owlSize);
        c.draw(owl, cx - owlSize / 2.0, h * 0.08);
        Canvas name = art.text("Gloamhall", 96, rgb(0xf6d77a));
        Canvas shadow = art.text("Gloamhall", 96, rgb(0x120a04));
        if (!name.empty()) {
            const double s = std::min(1.0, w * 0.8 / name.width());
            const double nw = name.width() * s, nh = name.height() * s, ny = h * 0.58;
            const double fade = std::min(1.0, t * 2.5);
            c.draw(shadow, cx - nw / 2 + 3, ny + 4, nw, nh, 0.7 * fade);
            c.draw(name, cx - nw / 2, ny, nw, nh, fade);
        }
        for (int i = 0; i < 5; ++i) {
            const double a = t * 2 * M_PI + i * 2 * M_PI / 5;
            c.star(cx + std::cos(a) * w * 0.4, h * 0.32 + std::sin(a) * h * 0.22, 9, 3, 5, 0, rgb(0xf2d26a, 200));
        }
    } else if (style == "intro_clip") {
        // Three acts, each ending where the intro waits for GO: a slow pan across the first room
        // with a lantern swinging in front of it (to frame 61), the lantern coming close (to 81),
        // and dusk falling over the room as the game's name comes up (to the last frame).
        const int firstStop = 61, secondStop = 81;
        const double pan = std::min(1.0, (frame - 1.0) / (firstStop - 1));
        const double near = frame <= firstStop ? 0 : std::min(1.0, (frame - firstStop) / double(secondStop - firstStop));
        const double dusk = frame <= secondStop ? 0 : (frame - secondStop) / double(std::max(1, frames - secondStop));
        const Canvas& room = art.room(1);
        c.draw(room, -pan * (1024 - w * 1.6), -40, 1024, 768);
        if (dusk > 0) c.fillRect(0, 0, w, h, rgb(0x0c1024, static_cast<uint8_t>(200 * dusk)));
        const double swing = std::sin(pan * 6 * M_PI) * (1 - near);
        const int size = static_cast<int>(120 + near * 110);
        Canvas lantern = art.emojiFitted("1f3ee", size, size);
        c.drawRotated(lantern, cx + swing * 60, 90 + near * 60, swing * 18, 1.0);
        if (dusk > 0) {
            Canvas name = art.text("Gloamhall", 72, rgb(0xf6d77a));
            if (!name.empty()) {
                const double s = std::min(1.0, w * 0.8 / name.width());
                c.draw(name, cx - name.width() * s / 2, h * 0.62, name.width() * s, name.height() * s, dusk);
            }
        }
    } else if (style == "switch_clip") {
        const bool on = frame == 1;
        c.roundRect(0, 0, w, h, h / 2.0, on ? rgb(0x2f7a32) : rgb(0x7a2f2f));
        c.circle(on ? w - h / 2.0 : h / 2.0, h / 2.0, h / 2.0 - 5, rgb(0xf6f1e3));
        Canvas ic = art.emojiFitted(e.value("icon", "") == "sound" ? "1f50a" : "1f3b5", h - 16, h - 16);
        if (!on) ic.desaturate(1.0);
        c.draw(ic, on ? 10 : w - h + 8.0, 8);
    } else {
        return {};
    }
    return c;
}

}  // namespace artgen
