// Object pictures: emoji, shapes and drawings fitted to the object's box; gems, stamps, ties and
// the foreground pictures of some rooms.
#include <cctype>
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <tuple>

#include "Art.h"
#include "Random.h"

namespace artgen {

namespace {

// A toy letter or number cut from painted wood: the glyph over its own darker side.
Canvas woodenGlyph(const std::string& glyph, Rgba colour, const Art& art) {
    Canvas face = art.text(glyph, 220, colour);
    if (face.empty()) return {};
    const int depth = 12;
    Canvas out(face.width() + depth, face.height() + depth);
    Canvas side = face;
    side.multiply(shade(colour, 0.55));
    side.multiply({255, 255, 255, 255});
    for (int k = depth; k >= 1; --k) out.draw(side, k, k);
    out.draw(face, 0, 0);
    return out;
}

Canvas pacifier(Rgba body, Rgba teat) {
    Canvas out(256, 256);
    out.ellipse(128, 62, 30, 52, withAlpha(teat, 235));
    out.ellipse(120, 48, 9, 22, rgb(0xffffff, 140));
    out.ellipse(128, 128, 112, 52, shade(body, 0.8));
    out.ellipse(128, 122, 106, 46, body);
    out.ellipse(92, 110, 26, 12, rgb(0xffffff, 110));
    out.circle(128, 150, 28, shade(body, 0.7));
    out.ring(128, 204, 42, 14, shade(body, 0.85));
    return out;
}

// A clothes iron seen from the side, its point to the left.
Canvas clothesIron(Rgba metal, Rgba shell) {
    Canvas out(256, 200);
    out.polygon({{8, 170}, {248, 170}, {248, 190}, {30, 190}}, shade(metal, 0.75));
    out.polygon({{14, 168}, {70, 96}, {248, 96}, {248, 168}}, shell);
    out.polygon({{40, 150}, {78, 108}, {236, 108}, {236, 150}}, shade(shell, 1.25));
    out.line(150, 96, 120, 40, 16, shade(shell, 0.8));
    out.line(236, 96, 236, 40, 16, shade(shell, 0.8));
    out.roundRect(104, 24, 146, 26, 12, rgb(0x292f33));
    out.circle(200, 130, 12, rgb(0xffcc4d));
    out.fillRect(8, 166, 240, 6, rgb(0xdfe6ec));
    return out;
}

// A dumbbell lying across: a weight of three plates at each end of a short bar.
Canvas dumbbell(Rgba plates, Rgba bar) {
    Canvas out(256, 110);
    out.roundRect(40, 46, 176, 18, 8, bar);
    out.fillRect(40, 48, 176, 5, shade(bar, 1.35));
    for (double x : {8.0, 184.0}) {
        out.roundRect(x + (x < 100 ? 20 : 0), 14, 22, 82, 8, shade(plates, 0.85));
        out.roundRect(x + 10, 6, 24, 98, 9, plates);
        out.roundRect(x + (x < 100 ? 0 : 22), 22, 20, 66, 7, shade(plates, 1.2));
        out.fillRect(x + 13, 12, 6, 86, shade(plates, 1.5));
    }
    return out;
}

// A mouth organ: metal covers over a comb with its row of holes.
Canvas harmonica(Rgba covers, Rgba metal) {
    Canvas out(256, 90);
    out.roundRect(4, 4, 248, 82, 14, shade(covers, 0.8));
    out.roundRect(4, 4, 248, 30, 12, covers);
    out.roundRect(4, 56, 248, 30, 12, covers);
    out.fillRect(16, 10, 224, 6, shade(covers, 1.35));
    out.fillRect(10, 34, 236, 22, metal);
    for (int i = 0; i < 10; ++i) out.roundRect(18 + i * 23, 38, 14, 14, 3, rgb(0x292f33));
    return out;
}

// A gramophone: a wooden box with its record, the arm and the flaring brass horn.
Canvas gramophone(Rgba brass, Rgba wood) {
    Canvas out(256, 256);
    out.roundRect(20, 176, 200, 64, 8, wood);
    out.fillRect(20, 176, 200, 12, shade(wood, 1.3));
    out.fillRect(32, 198, 176, 4, shade(wood, 0.75));
    out.ellipse(120, 176, 90, 14, rgb(0x292f33));
    out.ellipse(120, 175, 22, 5, rgb(0xdd2e44));
    out.line(170, 170, 150, 110, 12, shade(brass, 0.8));
    out.polygon({{140, 120}, {160, 100}, {250, 8}, {250, 120}, {170, 130}}, brass);
    out.ellipse(226, 64, 26, 60, shade(brass, 0.7));
    out.ellipse(228, 64, 18, 48, rgb(0x3d2a14));
    out.line(150, 110, 240, 20, 6, shade(brass, 1.3));
    return out;
}

// A bottle opener: a metal ring with its lifting tooth and a coloured handle.
Canvas bottleOpener(Rgba metal, Rgba handle) {
    Canvas out(256, 100);
    out.roundRect(96, 30, 156, 40, 18, handle);
    out.fillRect(110, 36, 130, 6, shade(handle, 1.3));
    out.fillRect(70, 38, 40, 24, metal);
    out.ring(50, 50, 40, 20, metal);
    out.polygon({{30, 44}, {62, 38}, {62, 50}}, shade(metal, 0.7));
    out.ring(50, 50, 34, 4, shade(metal, 1.3));
    return out;
}

// Farfalle: two ridged wings pinched in the middle.
Canvas bowtiePasta(Rgba pasta) {
    Canvas out(256, 160);
    const Rgba dark = shade(pasta, 0.78);
    out.polygon({{8, 12}, {128, 66}, {128, 94}, {8, 148}, {20, 80}}, pasta);
    out.polygon({{248, 12}, {128, 66}, {128, 94}, {248, 148}, {236, 80}}, pasta);
    for (int i = 0; i < 6; ++i) {
        out.line(8 + i * 3, 14 + i * 26, 20 + i * 2, 24 + i * 26, 5, dark);
        out.line(248 - i * 3, 14 + i * 26, 236 - i * 2, 24 + i * 26, 5, dark);
    }
    out.ellipse(128, 80, 26, 34, dark);
    out.ellipse(128, 80, 18, 26, pasta);
    out.line(128, 52, 128, 108, 4, dark);
    return out;
}

// A plum with its cleft, bloom, stalk and leaf.
Canvas plum(Rgba skin, Rgba leaf) {
    Canvas out(220, 240);
    out.line(112, 60, 122, 14, 8, rgb(0x662113));
    out.polygon({{122, 30}, {170, 6}, {212, 22}, {168, 46}}, leaf);
    out.line(126, 30, 200, 20, 3, shade(leaf, 0.7));
    out.ellipse(110, 148, 100, 90, skin);
    out.ellipse(150, 152, 52, 76, shade(skin, 0.85));
    out.line(112, 66, 124, 232, 5, shade(skin, 0.75));
    out.ellipse(64, 118, 22, 34, mix(skin, rgb(0xffffff), 0.35));
    return out;
}

// An acorn: the smooth nut in its scaly cup, with a short stalk.
Canvas acorn(Rgba nut, Rgba cup) {
    Canvas out(180, 240);
    out.ellipse(90, 150, 70, 86, nut);
    out.ellipse(66, 150, 16, 44, mix(nut, rgb(0xffffff), 0.35));
    out.ellipse(90, 232, 8, 8, shade(nut, 0.7));
    out.line(90, 40, 100, 6, 10, shade(cup, 0.8));
    out.ellipse(90, 80, 88, 46, cup);
    out.fillRect(2, 80, 176, 20, cup);
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 6; ++i)
            out.circle(24 + i * 26 + (row % 2) * 13, 56 + row * 16, 7, shade(cup, 1.3));
    return out;
}

// A starfish: five plump arms dotted along their middles.
Canvas starfish(Rgba skin, Rgba dots) {
    Canvas out(256, 246);
    out.star(128, 132, 124, 52, 5, 0, shade(skin, 0.85));
    out.star(128, 128, 116, 46, 5, 0, skin);
    out.circle(128, 128, 14, dots);
    for (int arm = 0; arm < 5; ++arm) {
        const double a = (arm * 72 - 90) * M_PI / 180;
        for (int i = 1; i <= 3; ++i)
            out.circle(128 + std::cos(a) * (14 + i * 22), 128 + std::sin(a) * (14 + i * 22), 8 - i, dots);
    }
    return out;
}

// A bullet standing: the brass case, its rim, and the copper point.
Canvas bullet(Rgba brass, Rgba copper) {
    Canvas out(90, 256);
    out.fillRect(6, 96, 78, 150, brass);
    out.fillRect(16, 100, 14, 140, shade(brass, 1.3));
    out.roundRect(2, 234, 86, 20, 4, shade(brass, 0.8));
    out.polygon({{10, 98}, {80, 98}, {76, 40}, {45, 2}, {14, 40}}, copper);
    out.ellipse(45, 44, 31, 44, copper);
    out.ellipse(30, 56, 8, 28, shade(copper, 1.35));
    return out;
}

// An arc of a thick line, from one angle to another (degrees, 0 to the right, clockwise).
void arc(Canvas& c, double cx, double cy, double r, double from, double to, double width, Rgba colour) {
    const int steps = 24;
    for (int i = 0; i < steps; ++i) {
        const double a = (from + (to - from) * i / steps) * M_PI / 180;
        const double b = (from + (to - from) * (i + 1) / steps) * M_PI / 180;
        c.line(cx + r * std::cos(a), cy + r * std::sin(a), cx + r * std::cos(b), cy + r * std::sin(b), width, colour);
    }
}

// A stove kettle: a wide metal body, its spout, the lid's knob and the arched handle.
Canvas kettle(Rgba metal, Rgba handle) {
    Canvas out(256, 230);
    arc(out, 120, 98, 66, 200, 340, 14, handle);
    out.polygon({{176, 150}, {206, 118}, {250, 84}, {240, 102}, {210, 166}}, shade(metal, 0.85));
    out.polygon({{36, 224}, {206, 224}, {186, 102}, {56, 102}}, metal);
    out.ellipse(121, 224, 86, 6, shade(metal, 0.75));
    out.polygon({{62, 210}, {84, 210}, {94, 112}, {76, 112}}, shade(metal, 1.25));
    out.ellipse(121, 102, 66, 12, shade(metal, 0.9));
    out.ellipse(121, 92, 14, 10, handle);
    return out;
}

// An old bellows camera on a wooden tripod.
Canvas antiqueCamera(Rgba wood, Rgba bellows) {
    Canvas out(240, 256);
    out.line(110, 120, 40, 252, 10, wood);
    out.line(120, 120, 120, 252, 10, shade(wood, 0.85));
    out.line(130, 120, 200, 252, 10, wood);
    out.roundRect(20, 20, 80, 104, 6, wood);
    out.fillRect(28, 28, 64, 10, shade(wood, 1.3));
    out.polygon({{96, 30}, {176, 48}, {176, 96}, {96, 114}}, bellows);
    for (int i = 1; i < 5; ++i) out.line(96 + i * 16, 32 + i * 3.6, 96 + i * 16, 112 - i * 3.6, 3, shade(bellows, 1.8));
    out.roundRect(172, 40, 22, 64, 4, shade(wood, 0.9));
    out.circle(206, 72, 26, rgb(0xc9a227));
    out.circle(206, 72, 17, rgb(0x292f33));
    out.circle(200, 66, 6, rgb(0xffffff, 170));
    return out;
}

// A rolling pin: the wooden roller and its two handles.
Canvas rollingPin(Rgba roller, Rgba handles) {
    Canvas out(256, 70);
    out.roundRect(2, 24, 44, 22, 10, handles);
    out.roundRect(210, 24, 44, 22, 10, handles);
    out.roundRect(40, 6, 176, 58, 14, roller);
    out.fillRect(52, 14, 152, 8, shade(roller, 1.2));
    out.fillRect(52, 50, 152, 6, shade(roller, 0.85));
    return out;
}

// A cameo: a head in profile, carved pale on a coloured oval, in a gold frame.
Canvas cameo(Rgba ground, Rgba gold) {
    Canvas out(200, 250);
    out.ellipse(100, 125, 98, 123, gold);
    out.ellipse(100, 125, 84, 109, ground);
    const Rgba carved = rgb(0xfdf1e6);
    out.ellipse(104, 100, 34, 40, carved);
    out.polygon({{72, 104}, {62, 118}, {74, 124}, {78, 136}, {90, 142}}, carved);
    out.polygon({{86, 130}, {120, 130}, {130, 172}, {150, 196}, {60, 196}, {82, 170}}, carved);
    out.ellipse(122, 84, 30, 30, shade(carved, 0.92));
    out.circle(140, 110, 10, shade(carved, 0.92));
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        out.circle(100 + 91 * std::cos(a), 125 + 116 * std::sin(a), 5, shade(gold, 1.3));
    }
    return out;
}

// A wooden pull-along duck on four wheels, with its string.
Canvas pullToy(Rgba paint, Rgba wood) {
    Canvas out(256, 220);
    out.line(40, 170, 4, 120, 4, rgb(0x662113));
    out.roundRect(30, 150, 196, 24, 8, wood);
    out.ellipse(140, 118, 82, 46, paint);
    out.polygon({{200, 100}, {250, 60}, {236, 118}}, paint);
    out.circle(78, 70, 38, paint);
    out.polygon({{30, 64}, {48, 58}, {48, 82}}, rgb(0xffac33));
    out.circle(70, 62, 7, rgb(0x292f33));
    out.ellipse(150, 110, 44, 20, shade(paint, 0.8));
    for (double x : {60.0, 196.0}) {
        out.circle(x, 186, 30, shade(wood, 0.75));
        out.circle(x, 186, 10, rgb(0xffcc4d));
    }
    return out;
}

// A pine cone: rows of woody scales narrowing to the tip, with a sprig of needles.
Canvas pineCone(Rgba wood, Rgba needles) {
    Canvas out(180, 256);
    for (int i = 0; i < 9; ++i) out.line(90, 30, 40 + i * 12, 2, 4, needles);
    out.ellipse(90, 140, 70, 112, shade(wood, 0.7));
    for (int row = 0; row < 9; ++row) {
        const double y = 50 + row * 23, half = 64 * std::sin((row + 1.2) * M_PI / 10.4);
        const int n = 2 + static_cast<int>(half / 20);
        for (int i = 0; i < n; ++i) {
            const double x = 90 - half + (2 * half) * (i + 0.5) / n;
            out.ellipse(x, y, half / n + 6, 14, wood);
            out.ellipse(x, y - 5, half / n, 5, shade(wood, 1.3));
        }
    }
    return out;
}

// Two crown caps, one face up, one lying behind it.
Canvas bottleCaps(Rgba first, Rgba second) {
    Canvas out(256, 200);
    for (const auto& [x, y, c] : {std::tuple{170.0, 80.0, second}, std::tuple{96.0, 116.0, first}}) {
        out.star(x, y, 82, 74, 21, 0, shade(c, 0.75));
        out.circle(x, y, 68, c);
        out.ring(x, y, 56, 6, shade(c, 1.3));
        out.ellipse(x - 24, y - 26, 16, 9, rgb(0xffffff, 120));
    }
    return out;
}

// A pistol-grip drill: the coloured body and grip, the chuck and the bit.
Canvas drill(Rgba body, Rgba metal) {
    Canvas out(256, 200);
    out.polygon({{74, 80}, {130, 80}, {120, 196}, {70, 196}}, shade(body, 0.85));
    out.roundRect(20, 10, 180, 78, 24, body);
    out.fillRect(40, 20, 140, 10, shade(body, 1.25));
    out.roundRect(196, 26, 30, 46, 6, metal);
    out.line(224, 49, 254, 49, 8, shade(metal, 1.2));
    out.roundRect(64, 186, 64, 12, 4, rgb(0x292f33));
    out.roundRect(100, 90, 14, 30, 5, rgb(0x292f33));
    return out;
}

// A garden gnome: pointed hat, round nose, white beard, coat and boots.
Canvas gnome(Rgba hat, Rgba coat) {
    Canvas out(160, 256);
    out.roundRect(34, 226, 40, 26, 10, rgb(0x662113));
    out.roundRect(86, 226, 40, 26, 10, rgb(0x662113));
    out.ellipse(24, 170, 20, 40, shade(coat, 0.85));
    out.ellipse(136, 170, 20, 40, shade(coat, 0.85));
    out.circle(22, 208, 13, rgb(0xf7c8a0));
    out.circle(138, 208, 13, rgb(0xf7c8a0));
    out.polygon({{28, 232}, {132, 232}, {118, 130}, {42, 130}}, coat);
    out.fillRect(36, 196, 88, 10, rgb(0x292f33));
    out.roundRect(70, 192, 20, 18, 3, rgb(0xffcc4d));
    out.ellipse(80, 112, 40, 34, rgb(0xf7c8a0));
    out.polygon({{42, 116}, {118, 116}, {106, 176}, {80, 198}, {54, 176}}, rgb(0xf5f5f0));
    out.circle(80, 118, 10, rgb(0xe8937a));
    out.circle(66, 104, 4, rgb(0x292f33));
    out.circle(94, 104, 4, rgb(0x292f33));
    out.polygon({{34, 96}, {126, 96}, {96, 2}}, hat);
    out.ellipse(80, 96, 48, 10, shade(hat, 0.85));
    return out;
}

// A woodpecker upright on a branch: black and white back, red crown, long pointed bill.
Canvas woodpecker(Rgba plumage, Rgba crown) {
    Canvas out(200, 256);
    out.line(150, 0, 150, 256, 26, rgb(0x8b5a2b));
    out.polygon({{116, 150}, {140, 246}, {126, 250}, {100, 170}}, plumage);
    out.ellipse(106, 130, 40, 64, plumage);
    out.ellipse(92, 140, 20, 46, rgb(0xf5f5f0));
    for (int i = 0; i < 4; ++i) out.line(112, 104 + i * 18, 138, 112 + i * 18, 5, rgb(0xf5f5f0));
    out.circle(96, 62, 32, plumage);
    out.ellipse(92, 36, 26, 14, crown);
    out.ellipse(88, 72, 22, 10, rgb(0xf5f5f0));
    out.polygon({{70, 54}, {2, 66}, {70, 72}}, rgb(0x66757f));
    out.circle(86, 56, 5, rgb(0xffffff));
    out.circle(86, 56, 3, rgb(0x292f33));
    out.line(122, 180, 142, 190, 7, rgb(0x66757f));
    return out;
}

// A wooden match: the pale stick and its round red head, lying at a slant.
Canvas match(Rgba head, Rgba stick) {
    Canvas out(256, 256);
    out.line(40, 230, 200, 70, 14, shade(stick, 0.8));
    out.line(38, 226, 198, 66, 10, stick);
    out.ellipse(208, 56, 26, 22, shade(head, 0.75));
    out.ellipse(204, 52, 22, 18, head);
    out.circle(198, 46, 6, rgb(0xffffff, 110));
    return out;
}

// A cut-glass perfume bottle with its stopper; with a bulb, an atomizer: the sprayer's tube
// and its tasselled rubber bulb.
Canvas perfume(Rgba glass, Rgba metal, bool bulb) {
    Canvas out(256, 256);
    const double x = bulb ? 40 : 64;
    out.roundRect(x, 110, 128, 140, 30, shade(glass, 0.75));
    out.roundRect(x + 8, 116, 112, 126, 24, glass);
    out.polygon({{x + 24, 130}, {x + 44, 130}, {x + 30, 230}, {x + 18, 220}}, rgb(0xffffff, 120));
    out.roundRect(x + 46, 80, 36, 34, 6, metal);
    if (bulb) {
        out.line(x + 82, 92, 214, 92, 6, metal);
        out.line(214, 92, 222, 140, 5, metal);
        out.ellipse(226, 170, 26, 34, rgb(0xc0392b));
        out.circle(218, 160, 7, rgb(0xffffff, 90));
    } else {
        out.polygon({{x + 40, 82}, {x + 88, 82}, {x + 96, 20}, {x + 32, 20}}, shade(glass, 1.15));
        out.polygon({{x + 48, 30}, {x + 58, 30}, {x + 54, 76}, {x + 46, 76}}, rgb(0xffffff, 110));
    }
    return out;
}

// A pineapple hand grenade: the ribbed body, its fuse cap, lever and pull ring.
Canvas grenade(Rgba body, Rgba metal) {
    Canvas out(200, 256);
    out.ellipse(100, 160, 78, 94, shade(body, 0.7));
    out.ellipse(96, 156, 72, 88, body);
    for (int i = 1; i < 5; ++i) out.line(30 + i * 28, 76, 30 + i * 28, 240, 5, shade(body, 0.6));
    for (int i = 1; i < 5; ++i) out.line(26, 90 + i * 30, 170, 90 + i * 30, 5, shade(body, 0.6));
    out.ellipse(72, 120, 16, 30, rgb(0xffffff, 60));
    out.roundRect(74, 44, 48, 36, 6, metal);
    out.polygon({{118, 52}, {176, 70}, {188, 160}, {172, 160}, {162, 80}, {118, 66}}, shade(metal, 0.85));
    out.ring(60, 40, 24, 6, shade(metal, 1.15));
    return out;
}

// A film reel: a metal spool with round holes and a coil of film on it, its end hanging free.
Canvas filmReel(Rgba metal, Rgba film) {
    Canvas out(256, 256);
    out.polygon({{200, 200}, {250, 250}, {236, 256}, {190, 210}}, film);
    out.circle(128, 128, 124, shade(metal, 0.7));
    out.circle(128, 128, 116, metal);
    out.circle(128, 128, 92, film);
    out.ring(128, 128, 70, 3, shade(film, 1.6));
    out.circle(128, 128, 54, metal);
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3;
        out.circle(128 + 78 * std::cos(a), 128 + 78 * std::sin(a), 20, shade(metal, 0.55));
    }
    out.circle(128, 128, 14, shade(metal, 0.5));
    return out;
}

// A hair clip: a snap clip's two bars joined at one end, a pearl at the other.
Canvas hairclip(Rgba metal, Rgba pearl) {
    Canvas out(256, 120);
    out.roundRect(8, 20, 230, 34, 17, shade(metal, 0.8));
    out.roundRect(8, 56, 220, 26, 13, metal);
    out.roundRect(22, 28, 200, 10, 5, shade(metal, 1.3));
    out.circle(224, 38, 26, pearl);
    out.circle(216, 30, 8, rgb(0xffffff, 180));
    return out;
}

// A shoehorn: a long handle with a hanging hole, widening into a curved trough.
Canvas shoehorn(Rgba horn, Rgba shine) {
    Canvas out(110, 256);
    out.polygon({{40, 10}, {70, 10}, {76, 150}, {100, 246}, {10, 246}, {34, 150}}, horn);
    out.polygon({{48, 30}, {58, 30}, {62, 150}, {82, 236}, {60, 236}, {48, 150}}, shine);
    out.circle(55, 26, 8, rgb(0, 0));
    Canvas holed = out;
    for (int y = 18; y <= 34; ++y)
        for (int x = 47; x <= 63; ++x)
            if ((x - 55) * (x - 55) + (y - 26) * (y - 26) <= 49) holed.set(x, y, {0, 0, 0, 0});
    return holed;
}

// A bottle cork: a tapered cylinder, its top face showing the grain.
Canvas cork(Rgba side, Rgba top) {
    Canvas out(200, 220);
    out.polygon({{30, 40}, {170, 40}, {150, 200}, {50, 200}}, side);
    out.ellipse(100, 200, 50, 14, shade(side, 0.8));
    for (int i = 0; i < 26; ++i) {
        const double x = 44 + (i * 37) % 112, y = 60 + (i * 53) % 130;
        out.circle(x, y, 3 + i % 3, shade(side, 0.7));
    }
    out.ellipse(100, 40, 70, 20, top);
    out.ring(100, 40, 40, 3, shade(top, 0.8));
    return out;
}

// A standing cross: a plain upright and crossbar on a stepped foot, lit from the left.
Canvas standingCross(Rgba body, Rgba light) {
    Canvas out(160, 240);
    out.roundRect(40, 208, 80, 22, 4, shade(body, 0.75));
    out.roundRect(54, 192, 52, 20, 4, shade(body, 0.85));
    out.roundRect(68, 16, 24, 180, 3, body);
    out.roundRect(24, 58, 112, 24, 3, body);
    out.fillRect(70, 18, 6, 176, Rgba{light.r, light.g, light.b, 150});
    out.fillRect(26, 60, 108, 6, Rgba{light.r, light.g, light.b, 150});
    return out;
}

// A slotted spoon: a wooden handle, a steel neck and a wide bowl with a row of slots through it.
Canvas slottedSpoon(Rgba steel, Rgba shine) {
    Canvas out(120, 256);
    out.roundRect(52, 100, 16, 54, 6, shade(steel, 0.9));
    out.roundRect(48, 4, 24, 104, 10, rgb(0x8a5a32));
    out.line(54, 14, 54, 98, 4, rgb(0xb07a48));
    out.circle(60, 18, 4, rgb(0x4a2e18));
    out.ellipse(60, 196, 50, 58, steel);
    out.ellipse(48, 184, 22, 30, mix(steel, shine, 0.5));
    Canvas slotted = out;
    for (double x : {42.0, 60.0, 78.0})
        for (int y = 170; y <= 222; ++y)
            for (int dx = -4; dx <= 4; ++dx) slotted.set(static_cast<int>(x) + dx, y, {0, 0, 0, 0});
    return slotted;
}

// A 35 mm film canister: a grey cylinder with its black cap and a tongue of film out of its side.
Canvas filmCanister(Rgba body, Rgba cap) {
    Canvas out(200, 230);
    out.polygon({{150, 96}, {196, 92}, {196, 150}, {150, 154}}, rgb(0x4a3a2a));
    for (double y : {100.0, 140.0})
        for (double x = 156; x < 192; x += 10) out.fillRect(x, y, 5, 6, rgb(0xd8c8a8));
    out.roundRect(30, 40, 130, 170, 10, body);
    out.fillRect(40, 50, 18, 150, shade(body, 1.25));
    out.fillRect(130, 50, 20, 150, shade(body, 0.8));
    out.ellipse(95, 210, 65, 14, shade(body, 0.75));
    out.roundRect(22, 20, 146, 36, 8, cap);
    out.ellipse(95, 22, 73, 12, shade(cap, 1.6));
    return out;
}

// An orchid: an arching stem with three flowers of five petals and a frilled lip, two leaves at its foot.
Canvas orchid(Rgba petal, Rgba leaf) {
    Canvas out(240, 256);
    out.ellipse(80, 232, 60, 18, leaf);
    out.ellipse(150, 238, 56, 14, shade(leaf, 0.85));
    arc(out, 170, 220, 130, 200, 270, 6, shade(leaf, 0.7));
    for (const auto& [cx, cy, r] : {std::tuple{70.0, 70.0, 44.0}, std::tuple{150.0, 60.0, 38.0}, std::tuple{196.0, 130.0, 32.0}}) {
        for (int i = 0; i < 5; ++i) {
            const double a = (90 + i * 72) * 3.14159265 / 180;
            out.ellipse(cx + std::cos(a) * r * 0.55, cy - std::sin(a) * r * 0.55, r * 0.42, r * 0.42, petal);
        }
        out.ellipse(cx, cy + r * 0.25, r * 0.32, r * 0.36, shade(petal, 0.6));
        out.circle(cx, cy - r * 0.05, r * 0.14, rgb(0xffe070));
    }
    return out;
}

// A toy mallet: a fat red head with yellow caps on a short wooden handle, the way a child's is.
Canvas toyMallet(Rgba head, Rgba caps) {
    Canvas out(256, 200);
    out.roundRect(112, 80, 26, 116, 10, rgb(0xd29a5c));
    out.fillRect(118, 86, 6, 104, rgb(0xe8c08a));
    out.roundRect(40, 20, 170, 70, 18, head);
    out.fillRect(52, 28, 146, 12, shade(head, 1.3));
    out.roundRect(22, 14, 30, 82, 12, caps);
    out.roundRect(198, 14, 30, 82, 12, caps);
    out.fillRect(28, 22, 8, 66, shade(caps, 1.2));
    return out;
}

// A praline: a round chocolate with a piped swirl, in its pleated paper cup.
Canvas praline(Rgba chocolate, Rgba cup) {
    Canvas out(256, 220);
    out.polygon({{20, 120}, {236, 120}, {210, 216}, {46, 216}}, cup);
    for (int i = 0; i < 10; ++i) out.line(30 + i * 22, 124, 50 + i * 17, 212, 4, shade(cup, 0.8));
    out.ellipse(128, 110, 100, 72, shade(chocolate, 0.8));
    out.ellipse(124, 100, 94, 64, chocolate);
    for (int i = 0; i < 3; ++i) arc(out, 124, 72, 60 - i * 16, 190, 350, 8, shade(chocolate, 1.5));
    out.ellipse(90, 84, 20, 10, rgb(0xffffff, 70));
    return out;
}

// A shaving brush: a turned handle and its soft round knot of bristles.
Canvas shavingBrush(Rgba handle, Rgba bristles) {
    Canvas out(170, 256);
    out.polygon({{50, 150}, {120, 150}, {132, 240}, {38, 240}}, handle);
    out.roundRect(30, 236, 110, 18, 6, shade(handle, 0.8));
    out.fillRect(56, 160, 12, 74, shade(handle, 1.3));
    out.roundRect(44, 136, 82, 20, 6, rgb(0xc9a227));
    out.ellipse(85, 80, 80, 72, shade(bristles, 0.85));
    out.ellipse(85, 70, 70, 64, bristles);
    out.ellipse(60, 50, 22, 16, rgb(0xffffff, 120));
    return out;
}

// A utility knife: the yellow box-cutter body, its grip ribs and the snap-off blade.
Canvas utilityKnife(Rgba body, Rgba blade) {
    Canvas out(256, 100);
    out.polygon({{180, 34}, {254, 44}, {180, 66}}, blade);
    for (int i = 0; i < 4; ++i) out.line(192 + i * 14, 38 + i * 2, 186 + i * 14, 62 - i * 2, 1.5, shade(blade, 0.7));
    out.roundRect(2, 22, 188, 56, 16, shade(body, 0.75));
    out.roundRect(4, 20, 182, 50, 14, body);
    out.roundRect(60, 12, 34, 16, 5, rgb(0x292f33));
    for (int i = 0; i < 6; ++i) out.fillRect(20 + i * 14, 40, 6, 22, shade(body, 0.7));
    return out;
}

// A moth at rest: broad dusty forewings over smaller hind wings, a furry body and feathery feelers.
Canvas moth(Rgba wings, Rgba marks) {
    Canvas out(256, 200);
    out.ellipse(72, 130, 56, 40, shade(wings, 0.8));
    out.ellipse(184, 130, 56, 40, shade(wings, 0.8));
    out.polygon({{128, 60}, {4, 40}, {20, 130}, {120, 120}}, wings);
    out.polygon({{128, 60}, {252, 40}, {236, 130}, {136, 120}}, wings);
    out.circle(62, 80, 14, marks);
    out.circle(194, 80, 14, marks);
    out.ellipse(128, 110, 16, 60, shade(wings, 0.6));
    out.line(122, 56, 92, 6, 4, shade(wings, 0.5));
    out.line(134, 56, 164, 6, 4, shade(wings, 0.5));
    return out;
}

// A bleached cow skull: broad brow, long face, dark sockets and nostrils, curved horns.
Canvas animalSkull(Rgba bone, Rgba horn) {
    Canvas out(256, 220);
    out.polygon({{60, 50}, {4, 30}, {2, 10}, {30, 30}, {70, 36}}, horn);
    out.polygon({{196, 50}, {252, 30}, {254, 10}, {226, 30}, {186, 36}}, horn);
    out.ellipse(128, 60, 76, 40, shade(bone, 0.85));
    out.ellipse(128, 56, 72, 36, bone);
    out.polygon({{70, 70}, {186, 70}, {158, 200}, {98, 200}}, bone);
    out.ellipse(128, 200, 30, 16, shade(bone, 0.9));
    out.ellipse(96, 86, 18, 14, rgb(0x3a2a1e));
    out.ellipse(160, 86, 18, 14, rgb(0x3a2a1e));
    out.ellipse(116, 190, 6, 9, rgb(0x3a2a1e));
    out.ellipse(140, 190, 6, 9, rgb(0x3a2a1e));
    out.line(128, 110, 128, 170, 3, shade(bone, 0.75));
    return out;
}

// A small bird's skull: a round braincase, a big eye socket and a long pointed beak.
Canvas birdSkull(Rgba bone, Rgba beak) {
    Canvas out(256, 140);
    out.ellipse(70, 70, 62, 56, shade(bone, 0.85));
    out.ellipse(68, 66, 58, 52, bone);
    out.polygon({{110, 48}, {254, 74}, {110, 100}}, beak);
    out.line(120, 74, 240, 74, 2, shade(beak, 0.7));
    out.ellipse(84, 62, 24, 22, rgb(0x3a2a1e));
    out.ellipse(40, 50, 10, 8, shade(bone, 0.8));
    return out;
}

// A gas mask: a rubber face with two round glass eyepieces and the filter canister below.
Canvas gasMask(Rgba rubber, Rgba glass) {
    Canvas out(220, 256);
    out.line(10, 60, 40, 90, 10, shade(rubber, 0.7));
    out.line(210, 60, 180, 90, 10, shade(rubber, 0.7));
    out.ellipse(110, 110, 90, 100, shade(rubber, 0.8));
    out.ellipse(110, 104, 84, 92, rubber);
    for (double x : {72.0, 148.0}) {
        out.circle(x, 90, 30, rgb(0x9aa3ab));
        out.circle(x, 90, 22, glass);
        out.circle(x - 8, 82, 7, rgb(0xffffff, 150));
    }
    out.roundRect(80, 160, 60, 30, 10, shade(rubber, 0.7));
    out.ellipse(110, 220, 42, 34, rgb(0x8a8f94));
    out.ellipse(110, 216, 34, 26, rgb(0x6a6f74));
    for (int i = -2; i <= 2; ++i) out.circle(110 + i * 12, 216, 3, rgb(0x2a2f33));
    return out;
}

// A whip: a braided handle and its long lash in a loose S, tapering to the cracker.
Canvas whip(Rgba leather, Rgba braid, int thongs) {
    Canvas out(256, 256);
    out.roundRect(16, 170, 30, 84, 10, leather);
    for (int y = 178; y < 248; y += 12) out.line(18, y, 44, y + 6, 3, braid);
    out.circle(31, 168, 12, braid);
    for (int t = 0; t < thongs; ++t) {
        std::vector<PointF> lash;
        const double spread = thongs > 1 ? (t - (thongs - 1) / 2.0) * 18 : 0;
        for (int i = 0; i <= 30; ++i) {
            const double u = i / 30.0;
            const double x = 31 + u * (thongs > 1 ? 120 + spread : 210);
            const double y = 160 - u * (thongs > 1 ? 120 : 150) + std::sin(u * M_PI * (thongs > 1 ? 1.2 : 2)) * (thongs > 1 ? 20 + spread : 50);
            lash.push_back({x, y});
        }
        for (size_t i = 1; i < lash.size(); ++i)
            out.line(lash[i - 1].x, lash[i - 1].y, lash[i].x, lash[i].y, 13 - 9.0 * i / lash.size(), leather);
        if (thongs > 1) out.circle(lash.back().x, lash.back().y, 5, braid);
    }
    return out;
}

// A box camera: a boxy body covered in leather, a brass lens and a viewfinder window.
Canvas boxCamera(Rgba cover, Rgba brass) {
    Canvas out(256, 200);
    out.roundRect(20, 30, 216, 160, 10, shade(cover, 0.8));
    out.roundRect(26, 36, 204, 148, 8, cover);
    for (int y = 48; y < 180; y += 10) out.line(30, y, 226, y, 1.5, shade(cover, 0.85));
    out.roundRect(96, 4, 64, 30, 6, shade(cover, 0.7));
    out.circle(128, 112, 52, brass);
    out.circle(128, 112, 40, rgb(0x1e2428));
    out.circle(128, 112, 26, rgb(0x3a4a5a));
    out.circle(116, 100, 9, rgb(0xffffff, 150));
    out.roundRect(186, 50, 34, 24, 4, rgb(0x8aa0b0));
    return out;
}

// A baseball glove: a broad leather mitt, its fingers, the webbing and the lacing.
Canvas baseballGlove(Rgba leather, Rgba lace) {
    Canvas out(230, 256);
    for (int i = 0; i < 4; ++i) out.roundRect(40 + i * 40, 10 + std::abs(i - 1.5) * 14, 38, 130, 18, shade(leather, i % 2 ? 0.92 : 1.0));
    out.ellipse(190, 130, 36, 64, shade(leather, 0.9));
    out.ellipse(110, 170, 96, 80, leather);
    out.ellipse(110, 176, 60, 46, shade(leather, 0.8));
    for (int i = 0; i < 4; ++i) out.line(62 + i * 40, 40, 62 + i * 40, 120, 3, lace);
    out.roundRect(40, 228, 140, 26, 10, shade(leather, 0.7));
    return out;
}

// A terracotta warrior: a standing clay figure with a topknot, armour of plates and folded hands.
Canvas terracottaWarrior(Rgba clay, Rgba dark) {
    Canvas out(150, 256);
    out.roundRect(40, 226, 30, 28, 6, shade(clay, 0.8));
    out.roundRect(80, 226, 30, 28, 6, shade(clay, 0.8));
    out.polygon({{30, 228}, {120, 228}, {112, 90}, {38, 90}}, clay);
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 4; ++col) out.roundRect(42 + col * 17, 96 + row * 16, 14, 12, 3, shade(clay, 0.85));
    out.ellipse(20, 150, 16, 50, shade(clay, 0.9));
    out.ellipse(130, 150, 16, 50, shade(clay, 0.9));
    out.ellipse(75, 186, 24, 14, shade(clay, 1.1));
    out.ellipse(75, 58, 30, 34, shade(clay, 1.08));
    out.ellipse(75, 22, 14, 12, dark);
    out.line(62, 54, 70, 54, 3, dark);
    out.line(80, 54, 88, 54, 3, dark);
    out.line(68, 76, 82, 76, 3, dark);
    return out;
}

// A hand-held circular saw: the body and its handle, the guard and the toothed blade below.
Canvas circularSaw(Rgba body, Rgba blade) {
    Canvas out(256, 220);
    out.star(120, 140, 80, 72, 24, 0, blade);
    out.circle(120, 140, 16, shade(blade, 0.6));
    out.polygon({{20, 140}, {40, 60}, {120, 40}, {200, 60}, {220, 140}}, shade(body, 0.8));
    out.roundRect(70, 20, 130, 56, 20, body);
    out.line(190, 40, 250, 20, 20, shade(body, 0.7));
    out.fillRect(90, 30, 80, 8, shade(body, 1.3));
    return out;
}

// A stone gargoyle crouching on its plinth: folded wings, horns, a grinning face, claws.
Canvas gargoyle(Rgba stone, Rgba dark) {
    Canvas out(230, 256);
    out.roundRect(20, 220, 190, 34, 6, shade(stone, 0.75));
    out.fillRect(20, 220, 190, 6, shade(stone, 1.15));
    out.polygon({{40, 200}, {10, 70}, {60, 110}, {70, 60}, {100, 120}}, shade(stone, 0.85));
    out.polygon({{190, 200}, {220, 70}, {170, 110}, {160, 60}, {130, 120}}, shade(stone, 0.85));
    out.ellipse(115, 170, 62, 54, stone);
    out.ellipse(80, 210, 26, 16, shade(stone, 0.9));
    out.ellipse(150, 210, 26, 16, shade(stone, 0.9));
    for (double x : {62.0, 74.0, 86.0, 142.0, 154.0, 166.0}) out.polygon({{x - 5, 214}, {x + 5, 214}, {x, 226}}, dark);
    out.ellipse(115, 90, 48, 44, shade(stone, 1.08));
    out.polygon({{78, 62}, {62, 18}, {92, 54}}, shade(stone, 0.8));
    out.polygon({{152, 62}, {168, 18}, {138, 54}}, shade(stone, 0.8));
    out.ellipse(96, 82, 11, 8, dark);
    out.ellipse(134, 82, 11, 8, dark);
    out.polygon({{86, 108}, {144, 108}, {128, 124}, {102, 124}}, dark);
    for (double x : {96.0, 108.0, 120.0, 132.0}) out.polygon({{x - 4, 108}, {x + 4, 108}, {x, 116}}, rgb(0xf0ece0));
    out.ellipse(100, 150, 16, 24, rgb(0xffffff, 40));
    // Moss where the rain runs off it.
    for (const auto& [x, y, r] : {std::tuple{60.0, 236.0, 14.0}, std::tuple{170.0, 232.0, 12.0}, std::tuple{140.0, 196.0, 9.0},
                                  std::tuple{84.0, 128.0, 7.0}})
        out.ellipse(x, y, r, r * 0.6, rgb(0x6a8a3a, 170));
    return out;
}

Canvas drawing(const ObjectSource& s, const Art& art) {
    if (s.name.starts_with("letter-"))
        return woodenGlyph(std::string(1, static_cast<char>(std::toupper(s.name.back()))), s.body, art);
    if (s.name.starts_with("number-")) return woodenGlyph(s.name.substr(7), s.body, art);
    if (s.name == "at-sign") return woodenGlyph("@", s.body, art);
    if (s.name == "plum") return plum(s.body, s.detail);
    if (s.name == "acorn") return acorn(s.body, s.detail);
    if (s.name == "woodpecker") return woodpecker(s.body, s.detail);
    if (s.name == "gnome") return gnome(s.body, s.detail);
    if (s.name == "pine-cone") return pineCone(s.body, s.detail);
    if (s.name == "bottle-caps") return bottleCaps(s.body, s.detail);
    if (s.name == "drill") return drill(s.body, s.detail);
    if (s.name == "pull-toy") return pullToy(s.body, s.detail);
    if (s.name == "rolling-pin") return rollingPin(s.body, s.detail);
    if (s.name == "cameo") return cameo(s.body, s.detail);
    if (s.name == "kettle") return kettle(s.body, s.detail);
    if (s.name == "antique-camera") return antiqueCamera(s.body, s.detail);
    if (s.name == "starfish") return starfish(s.body, s.detail);
    if (s.name == "bullet") return bullet(s.body, s.detail);
    if (s.name == "pacifier") return pacifier(s.body, s.detail);
    if (s.name == "iron") return clothesIron(s.body, s.detail);
    if (s.name == "dumbbell") return dumbbell(s.body, s.detail);
    if (s.name == "harmonica") return harmonica(s.body, s.detail);
    if (s.name == "gramophone") return gramophone(s.body, s.detail);
    if (s.name == "bottle-opener") return bottleOpener(s.body, s.detail);
    if (s.name == "bowtie-pasta") return bowtiePasta(s.body);
    if (s.name == "match") return match(s.body, s.detail);
    if (s.name == "perfume") return perfume(s.body, s.detail, false);
    if (s.name == "atomizer") return perfume(s.body, s.detail, true);
    if (s.name == "grenade") return grenade(s.body, s.detail);
    if (s.name == "film-reel") return filmReel(s.body, s.detail);
    if (s.name == "hairclip") return hairclip(s.body, s.detail);
    if (s.name == "shoehorn") return shoehorn(s.body, s.detail);
    if (s.name == "cork") return cork(s.body, s.detail);
    if (s.name == "toy-mallet") return toyMallet(s.body, s.detail);
    if (s.name == "slotted-spoon") return slottedSpoon(s.body, s.detail);
    if (s.name == "film-canister") return filmCanister(s.body, s.detail);
    if (s.name == "orchid") return orchid(s.body, s.detail);
    if (s.name == "cross") return standingCross(s.body, s.detail);
    if (s.name == "praline") return praline(s.body, s.detail);
    if (s.name == "shaving-brush") return shavingBrush(s.body, s.detail);
    if (s.name == "utility-knife") return utilityKnife(s.body, s.detail);
    if (s.name == "moth") return moth(s.body, s.detail);
    if (s.name == "animal-skull") return animalSkull(s.body, s.detail);
    if (s.name == "bird-skull") return birdSkull(s.body, s.detail);
    if (s.name == "gas-mask") return gasMask(s.body, s.detail);
    if (s.name == "whip") return whip(s.body, s.detail, 1);
    if (s.name == "scourge") return whip(s.body, s.detail, 5);
    if (s.name == "box-camera") return boxCamera(s.body, s.detail);
    if (s.name == "baseball-glove") return baseballGlove(s.body, s.detail);
    if (s.name == "terracotta-warrior") return terracottaWarrior(s.body, s.detail);
    if (s.name == "circular-saw") return circularSaw(s.body, s.detail);
    if (s.name == "gargoyle") return gargoyle(s.body, s.detail);
    return {};
}

// Only where the picture itself is: a drawing laid over it keeps inside its outline.
void drawInside(Canvas& pic, const Canvas& over) {
    for (int y = 0; y < pic.height(); ++y) {
        for (int x = 0; x < pic.width(); ++x) {
            const Rgba p = pic.at(x, y), o = over.at(x, y);
            if (p.a == 0 || o.a == 0) continue;
            Rgba mixed = mix(p, o, o.a / 255.0);
            mixed.a = p.a;
            pic.set(x, y, mixed);
        }
    }
}

// A live thing's picture made into the thing the label names: a toy or carving, folded paper or
// metal. The picture keeps its shape and shading; its colours go.
Canvas finished(Canvas pic, const std::string& finish) {
    const int w = pic.width(), h = pic.height();
    const bool wooden = finish == "wood" || finish == "carved";
    if (finish == "silver" || wooden || finish == "paper") {
        pic.desaturate(1.0);
        // Lifted first, so that the tint that follows keeps the shading without going dark.
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                Rgba p = pic.at(x, y);
                p.r = p.g = p.b = static_cast<uint8_t>(70 + p.r * 185 / 255);
                pic.set(x, y, p);
            }
        }
        pic.multiply(finish == "silver" ? rgb(0xc4d4ea) : wooden ? rgb(0xd29a5c) : rgb(0xf4ead6));
    }
    if (wooden) {
        Canvas grain(w, h);
        for (int y = 6; y < h; y += 14) grain.line(0, y, w, y + w * 0.08, 2.5, rgb(0x6b3d1c, 90));
        drawInside(pic, grain);
    } else if (finish == "paper") {
        // Creases from fold to fold, one side of each a shade darker.
        Canvas creases(w, h);
        creases.polygon({{0, 0}, {w * 0.55, 0}, {w * 0.35, h * 1.0}, {0, h * 1.0}}, rgb(0x8a7a60, 60));
        creases.line(w * 0.55, 0, w * 0.35, h, 3, rgb(0x8a7a60, 150));
        creases.line(0, h * 0.45, w, h * 0.3, 3, rgb(0x8a7a60, 150));
        drawInside(pic, creases);
    }
    if (finish == "toy" || finish == "wood") {
        // On a little wheeled board, like a pull-along toy.
        const double board = std::max(12.0, h * 0.1), wheel = std::max(10.0, h * 0.09);
        Canvas out(w + 8, static_cast<int>(h + board + wheel));
        const Rgba wood = rgb(0xc1864f);
        out.draw(pic, 4, 0);
        out.roundRect(0, h - board * 0.3, w + 8, board, board / 3, wood);
        out.fillRect(4, h - board * 0.3 + board * 0.65, w, board * 0.25, shade(wood, 0.8));
        for (double x : {w * 0.2, w * 0.8 + 8}) {
            out.circle(x, h + board * 0.6, wheel, shade(wood, 0.7));
            out.circle(x, h + board * 0.6, wheel * 0.35, rgb(0xdd2e44));
        }
        return out;
    }
    return pic;
}

// A plural: that many of the picture, each a little behind and beside the one before.
Canvas several(const Canvas& pic, int copies) {
    if (copies <= 1) return pic;
    const double dx = pic.width() * 0.42, dy = pic.height() * 0.16;
    Canvas out(static_cast<int>(pic.width() + dx * (copies - 1)) + 1, static_cast<int>(pic.height() + dy * (copies - 1)) + 1);
    for (int i = copies - 1; i >= 0; --i) {
        const double k = 1.0 - 0.12 * i;  // the ones behind are in shade
        out.draw(pic, dx * i, dy * (copies - 1 - i), pic.width(), pic.height(), 1.0,
                 {static_cast<uint8_t>(255 * k), static_cast<uint8_t>(255 * k), static_cast<uint8_t>(255 * k), 255});
    }
    return out;
}

// Long, thin objects lie at a slant, so that their box stays near square and is filled.
constexpr double kSlantAbove = 2.2;
constexpr double kSlantDegrees = 32;

}  // namespace

Canvas objectArt(const std::string& symbol, const std::string& label, const Art& art) {
    const auto source = art.emoji().sourceFor(symbol, label);
    if (!source) return {};
    Canvas pic;
    switch (source->kind) {
        case ObjectSource::Kind::Emoji: pic = art.emoji().picture(source->name, 256); break;
        case ObjectSource::Kind::Colour: pic = art.emoji().colour(*source, 256); break;
        case ObjectSource::Kind::Shape: pic = art.emoji().shape(*source, 256); break;
        case ObjectSource::Kind::Drawing: pic = drawing(*source, art).cropped(); break;
    }
    if (pic.empty()) return {};
    if (!source->finish.empty()) pic = finished(pic, source->finish).cropped();
    if (source->copies > 1) {
        // Each copy at the size one would have, the whole fitted again to about 256.
        Canvas many = several(pic, source->copies);
        const double s = 256.0 / std::max(many.width(), many.height());
        Canvas fitted(static_cast<int>(many.width() * s) + 1, static_cast<int>(many.height() * s) + 1);
        fitted.draw(many, 0, 0, many.width() * s, many.height() * s);
        pic = fitted.cropped();
    }
    const double aspect = static_cast<double>(pic.width()) / pic.height();
    if (aspect > kSlantAbove || aspect < 1 / kSlantAbove) {
        const int side = static_cast<int>(std::hypot(pic.width(), pic.height())) + 2;
        Canvas turned(side, side);
        turned.drawRotated(pic, side / 2.0, side / 2.0, aspect > 1 ? -kSlantDegrees : kSlantDegrees, 1.0);
        pic = turned.cropped();
    }
    return pic;
}

namespace {

// Whether most of a picture is as light as the panel's cream cards (luminance over 0.78).
bool isPale(const Canvas& pic) {
    double light = 0, all = 0;
    for (int y = 0; y < pic.height(); y += 2) {
        for (int x = 0; x < pic.width(); x += 2) {
            const Rgba p = pic.at(x, y);
            if (p.a < 128) continue;
            all += 1;
            light += (0.2126 * p.r + 0.7152 * p.g + 0.0722 * p.b) / 255.0 > 0.78 ? 1 : 0;
        }
    }
    return all > 0 && light / all > 0.5;
}

// Alpha spread over a (2r+1)-square, twice over, so a shadow has no hard edge.
void soften(Canvas& c, int r) {
    const int w = c.width(), h = c.height();
    std::vector<int> a(static_cast<size_t>(w * h)), sum(a.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) a[static_cast<size_t>(y * w + x)] = c.at(x, y).a;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                int t = 0;
                for (int k = std::max(0, x - r); k <= std::min(w - 1, x + r); ++k) t += a[static_cast<size_t>(y * w + k)];
                sum[static_cast<size_t>(y * w + x)] = t / (2 * r + 1);
            }
        }
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                int t = 0;
                for (int k = std::max(0, y - r); k <= std::min(h - 1, y + r); ++k) t += sum[static_cast<size_t>(k * w + x)];
                Rgba p = c.at(x, y);
                p.a = static_cast<uint8_t>(t / (2 * r + 1));
                c.set(x, y, p);
            }
        }
    }
}

// The shadow under a picture drawn at (x, y, dw, dh) in a w x h box: its own shape, soft, a
// little toward the lower right (the rooms' light comes from the upper left), and for a thing in a
// room a darker contact patch where its base meets what it rests on.
Canvas softShadow(const Canvas& pic, int w, int h, double x, double y, double dw, double dh, bool contact) {
    constexpr Rgba kShade{30, 20, 10, 255};
    Canvas shadow(w, h);
    Canvas cast = pic;
    cast.multiply({kShade.r, kShade.g, kShade.b, 120});
    shadow.draw(cast, x + 1.2, y + 1.6, dw, dh);
    if (contact) {
        // The base: the drawn span of the picture's lowest eighth.
        int lo = pic.width(), hi = -1;
        for (int py = pic.height() * 7 / 8; py < pic.height(); ++py) {
            for (int px = 0; px < pic.width(); ++px) {
                if (pic.at(px, py).a < 128) continue;
                lo = std::min(lo, px), hi = std::max(hi, px);
            }
        }
        if (hi >= lo) {
            const double s = dw / pic.width();
            const double cx = x + (lo + hi + 1) / 2.0 * s + 1, half = (hi - lo + 1) / 2.0 * s;
            shadow.ellipse(cx, y + dh - 0.5, half * 0.9 + 2, std::max(2.0, dh * 0.05), withAlpha(kShade, 150));
        }
    }
    soften(shadow, 1);
    return shadow;
}

}  // namespace

Canvas paintItem(const json& e, const Art& art, int w, int h, const std::string& symbol) {
    const std::string label = e.value("label", "");
    const Canvas pic = objectArt(symbol, label, art);
    if (pic.empty()) {
        std::fprintf(stderr, "artgen: no picture for %s (\"%s\")\n", symbol.c_str(), label.c_str());
        return {};
    }
    // The box is the picture's own shape plus a margin for the soft contact shadow, which
    // makes an object read against a busy room.
    const double margin = kItemMargin;
    const double s = std::min((w - 2 * margin) / pic.width(), (h - 2 * margin) / pic.height());
    const double dw = pic.width() * s, dh = pic.height() * s;
    const double x = (w - dw) / 2 - 0.75, y = (h - dh) / 2 - 1;
    Canvas out(w, h);
    // A pale object would melt into the panel's cream card: its panel picture gets a dark rim.
    if (e.value("art", "") == "hud" && isPale(pic)) {
        Canvas rim = pic;
        rim.multiply({70, 50, 30, 255});
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            out.draw(rim, x + 1.6 * std::cos(a), y + 1.6 * std::sin(a), dw, dh);
        }
    }
    out.draw(softShadow(pic, w, h, x, y, dw, dh, e.value("art", "") == "item"), 0, 0);
    out.draw(pic, x, y, dw, dh);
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
    // Paper with a scalloped, perforated edge, lying on what is beneath: its shadow to the lower
    // right, away from the rooms' light.
    const Rgba paper = rgb(0xf4efe2);
    out.fillRect(6, 6, w - 6, h - 6, rgb(0x1a1008, 60));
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

// A tie hanging by its hook from a rail or a frame's edge: the hook at the top of the picture.
Canvas paintTie(const json& e) {
    const int w = e.value("width", 40), h = e.value("height", 108), n = e.value("n", 1);
    Canvas out(w, h);
    const Rgba c = hsv(n * 65 + 200, 0.6, 0.7), stripe = hsv(n * 65 + 20, 0.4, 0.95);
    const double cx = w / 2.0, top = 9;
    const Rgba metal = rgb(0x8a8a8a), metalDark = rgb(0x4a4a4a);
    out.ring(cx, 5, 4, 2, metal);
    out.line(cx - w * 0.3, top, cx + w * 0.3, top, 2.5, metalDark);
    out.polygon(
        {{cx - w * 0.22, top}, {cx + w * 0.22, top}, {cx + w * 0.12, top + h * 0.12}, {cx - w * 0.12, top + h * 0.12}},
        shade(c, 0.7));
    std::vector<PointF> body{{cx - w * 0.12, top + h * 0.12},
                             {cx + w * 0.12, top + h * 0.12},
                             {cx + w * 0.45, h * 0.82},
                             {cx, h - 2.0},
                             {cx - w * 0.45, h * 0.82}};
    out.polygon(body, c);
    for (double y = top + h * 0.18; y < h * 0.85; y += 12)
        out.line(cx - w * 0.4, y + 6, cx + w * 0.4, y - 6, 3, stripe);
    // The light from the upper left: the right half of the tie a little in shade.
    out.polygon({{cx, top + h * 0.12}, {cx + w * 0.12, top + h * 0.12}, {cx + w * 0.45, h * 0.82}, {cx, h - 2.0}},
                rgb(0x000000, 40));
    return out;
}

namespace {

// A bamboo cane across or upright, lit from above, with its nodes.
void bamboo(Canvas& out, double x, double y, double w, double h, Rgba c) {
    const bool across = w > h;
    if (across) {
        out.gradientRect(x, y, w, h, shade(c, 1.25), shade(c, 0.7));
        for (double nx = x + 40; nx < x + w; nx += 96) out.fillRect(nx, y, 4, h, shade(c, 0.55));
    } else {
        out.fillRect(x, y, w, h, c);
        out.fillRect(x, y, w * 0.35, h, shade(c, 1.2));
        out.fillRect(x + w * 0.75, y, w * 0.25, h, shade(c, 0.7));
        for (double ny = y + 30; ny < y + h; ny += 70) out.fillRect(x, ny, w, 4, shade(c, 0.55));
    }
}

// A wrought-iron candelabrum standing on three feet, its candles lit.
void candelabrum(Canvas& out, int w, int h) {
    const Rgba iron = rgb(0x2a2622), lit = rgb(0x6a6258), wax = rgb(0xf2e6c8);
    const double cx = w / 2.0;
    out.line(cx, h * 0.16, cx, h - 14, 9, iron);
    out.line(cx - 2, h * 0.16, cx - 2, h - 14, 2, lit);
    for (double dx : {-52.0, 0.0, 52.0}) out.line(cx, h - 22, cx + dx, h - 2, 7, iron);
    out.ellipse(cx, h * 0.55, 12, 7, iron);
    // Two arms a side, curving up to their candles.
    struct Arm {
        double reach, from, up;
    };
    for (const Arm a : {Arm{0.40, 0.55, 0.36}, Arm{0.24, 0.40, 0.24}}) {
        for (int side : {-1, 1}) {
            const double x1 = cx + side * w * a.reach, y0 = h * a.from, y1 = h * a.up;
            PointF last{cx, y0};
            for (int i = 1; i <= 10; ++i) {
                const double t = i / 10.0;
                const PointF p{cx + (x1 - cx) * std::sin(t * M_PI / 2), y0 + (y1 - y0) * t * t};
                out.line(last.x, last.y, p.x, p.y, 6, iron);
                last = p;
            }
            out.ellipse(x1, y1, 14, 5, iron);
            out.fillRect(x1 - 5, y1 - 34, 10, 32, wax);
            out.fillRect(x1 + 1, y1 - 34, 4, 32, shade(wax, 0.85));
            out.ellipse(x1, y1 - 42, 5, 9, rgb(0xffa23a));
            out.ellipse(x1, y1 - 40, 2.5, 5, rgb(0xfff0a0));
        }
    }
    out.ellipse(cx, h * 0.16, 14, 5, iron);
    out.fillRect(cx - 6, h * 0.16 - 38, 12, 36, wax);
    out.ellipse(cx, h * 0.16 - 46, 5, 10, rgb(0xffa23a));
    out.ellipse(cx, h * 0.16 - 44, 2.5, 5, rgb(0xfff0a0));
}

}  // namespace

// The rooms' own foreground, standing between the player and some of the objects: the island
// bungalow's bamboo rail with a palm in a pot at each end, the castle hall's candelabrum, the
// dressing room's potted plant. Each hides a little of what lies behind it.
Canvas paintForeground(const json& e, const Art& art) {
    const int w = e.value("width", 300), h = e.value("height", 200), room = e.value("room", 15);
    Canvas out(w, h);
    if (w >= 1000) {
        const Rgba cane = hsv(45, 0.55, 0.72);
        for (double x = 150; x < w - 100; x += 180) bamboo(out, x, 64, 14, h - 64, cane);
        bamboo(out, 0, 70, w, 16, cane);
        bamboo(out, 0, 134, w, 14, shade(cane, 0.9));
        for (const auto& [x, flip] : {std::pair{-10.0, false}, std::pair{w - 150.0, true}}) {
            Canvas palm = art.emojiFitted("1fab4", 160, h, 0.0);
            palm.multiply({215, 225, 205, 255});
            out.draw(flip ? palm.mirrored() : palm, x, 0);
        }
        return out;
    }
    if (room == 17) {
        candelabrum(out, w, h);
        return out;
    }
    // A big plant in a pot, standing on the floor.
    Canvas pic = art.emojiFitted("1fab4", w, h, 0.0);
    pic.multiply({200, 215, 200, 255});
    out.draw(pic, 0, 0);
    return out;
}

}  // namespace artgen
