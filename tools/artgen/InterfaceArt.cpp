// Interface art: buttons, icons, panels, bars, cards, weather, the torch and small props. Plain
// shapes in one style; button texts come from the game.
#include <cmath>
#include <cstdio>

#include "Art.h"
#include "Random.h"

namespace artgen {

namespace {

// Emoji that stand for the game's icons.
const char* iconEmoji(const std::string& icon) {
    // The names star_grey and star_silver have no row of their own: like an unknown or empty name
    // they fall to the star at the end, and icon() takes their colour away afterwards.
    if (icon == "energy") return "26a1";
    if (icon == "hint" || icon == "hint3") return "1f4a1";
    if (icon == "time") return "23f1";
    if (icon == "gem") return "1f48e";
    if (icon == "key") return "1f511";
    if (icon == "music" || icon == "music_off") return "1f3b5";
    if (icon == "sound") return "1f50a";
    if (icon == "more") return "1f3ae";
    if (icon == "face") return "1f642";
    return "2b50";  // stars
}

// Deep-coloured buttons with a thin light rim: the game writes cream and white labels on them,
// which need the body dark (4.5 : 1 or better) where the label sits.
Canvas button(int w, int h, double hue, bool grey) {
    Canvas c(w, h);
    // Zero saturation makes the hue irrelevant, so a grey button looks the same whatever hue its
    // entry names.
    const double s = grey ? 0.0 : 0.62;
    // The corner radius follows the height up to a cap: a button 40 high gets 18, one 60 high gets
    // 22 instead of 27.
    const double r = std::min(h * 0.45, 22.0);
    // The layers go from the back to the front and each covers the one before. The dark base
    // reaches the bottom row while the rim stops 3 above it and the body 5 above it, which leaves
    // a heavier lower edge, so the button looks raised.
    c.roundRect(0, 1, w, h - 1, r, hsv(hue, s, 0.16, 230));
    c.roundRect(1, 0, w - 2, h - 3, r, hsv(hue, s * 0.5, 0.78));
    c.roundRect(3, 2, w - 6, h - 7, r - 2, hsv(hue, s, 0.3));
    c.gradientRect(5, 4, w - 10, (h - 11) / 2.0, hsv(hue, s, 0.4), hsv(hue, s, 0.34));
    // The shine starts and ends one corner radius from the sides, so it stays on the straight part
    // of the top edge.
    c.roundRect(r, 4, w - 2 * r, 3, 1.5, hsv(hue, s * 0.4, 0.7, 150));
    return c;
}

Canvas icon(const std::string& name, int w, int h, const Art& art) {
    if (name == "hint3") {
        Canvas c(w, h);
        for (int i = 0; i < 3; ++i) {
            // Three bulbs of 5/8 size share the box. With w = h = 64 each is 40 wide and they
            // start at x 0, 12 and 24, so the last ends exactly at 64. The middle one sits 12
            // lower, and its box ends near 60, still inside.
            Canvas b = art.emojiFitted("1f4a1", w * 5 / 8, h * 5 / 8);
            c.draw(b, i * w * 3 / 16.0, (i % 2) * h * 3 / 8.0 * 0.5 + h * 0.12);
        }
        return c;
    }
    // The gem counter shows a gem as the rooms draw them.
    if (name == "gem") return paintGem(3, w, h);
    Canvas c = art.emojiFitted(iconEmoji(name), w, h, 0.03);
    // Both grey stars lose their colour; the multiply then takes star_grey down to about 60%
    // brightness (0x9a is 154 of 255), which is what tells it from star_silver.
    if (name == "star_grey") c.desaturate(1.0), c.multiply(rgb(0x9a9a9a));
    if (name == "star_silver") c.desaturate(1.0);
    return c;
}

Canvas bar(const std::string& style, int w, int h, double hue, bool grey) {
    Canvas c(w, h);
    // This radius suits a bar that lies across. The upright branches, taken when h > w, round by
    // half the width instead; a square bar counts as lying.
    const double r = h / 2.0;
    if (style == "bar_frame" && h > w) {
        // An upright bar (a slot's score): a thin rim whose inside stays clear for the fill.
        c.roundRect(0, 0, w, h, w / 2.0, rgb(0x3b2a1a));
        c.roundRect(1, 1, w - 2, h - 2, w / 2.0 - 1, rgb(0xc9a76a));
        // The clear window leaves 3 rows at the top and bottom and 2 columns at each side. For a
        // 14 x 80 bar that clears columns 2 to 11 and rows 3 to 76.
        for (int y = 3; y < h - 3; ++y)
            for (int x = 2; x < w - 2; ++x) c.set(x, y, rgb(0, 0));
        return c;
    }
    if (style == "bar_frame") {
        c.roundRect(0, 0, w, h, r, rgb(0x3b2a1a));
        c.roundRect(2, 2, w - 4, h - 4, r - 2, rgb(0xc9a76a));
        c.roundRect(4, 4, w - 8, h - 8, r - 4, rgb(0, 0));
        // A hollow frame: clear its inside.
        for (int y = 4; y < h - 4; ++y) {
            // This loop works on the straight part between the round ends: at 200 x 20, r is 10,
            // so it clears columns 10 to 189 in rows 4 to 15.
            for (int x = static_cast<int>(r); x < w - r; ++x) c.set(x, y, rgb(0, 0));
        }
        return c;
    }
    if (style == "bar_back" && h > w) {
        c.roundRect(1, 1, w - 2, h - 2, w / 2.0 - 1, rgb(0x1e1712, 220));
        return c;
    }
    if (style == "bar_back") {
        // The inset of 3 is one less than the lying frame's border of 4, so a back and a frame of
        // equal size, laid on each other, overlap by a pixel and show no gap. The fill below uses
        // the same inset.
        c.roundRect(3, 3, w - 6, h - 6, r - 3, rgb(0x1e1712, 220));
        return c;
    }
    // A grey fill is not colourless: it keeps a quarter of the saturation, but is pale and less
    // than half opaque.
    const Rgba fill = hsv(hue, grey ? 0.25 : 0.75, grey ? 0.95 : 0.85, grey ? 120 : 255);
    c.roundRect(3, 3, w - 6, h - 6, r - 3, fill);
    c.roundRect(6, 4, w - 12, (h - 8) * 0.4, r - 5, rgb(0xffffff, 90));
    return c;
}

Canvas roundButton(const json& e, const Art& art) {
    const int w = e.value("width", 52), h = e.value("height", 52);
    const std::string ic = e.value("icon", "");
    Canvas c(w, h);
    const double hue = e.value("hue", 30);
    // The spare pixel makes room for the dark disc, which is drawn one pixel lower: at 52 x 52, r
    // is 25 and that disc ends at 26 + 1 + 25 = 52, the bottom edge.
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 1;
    c.circle(cx, cy + 1, r, hsv(hue, 0.6, 0.25, 220));
    c.circle(cx, cy, r - 1, hsv(hue, 0.55, 0.55));
    c.circle(cx, cy, r - 4, hsv(hue, 0.45, 0.72));
    const Rgba white = rgb(0xffffff);
    if (ic == "close") {
        c.line(cx - r * 0.4, cy - r * 0.4, cx + r * 0.4, cy + r * 0.4, r * 0.22, white);
        c.line(cx + r * 0.4, cy - r * 0.4, cx - r * 0.4, cy + r * 0.4, r * 0.22, white);
    } else if (ic == "pause") {
        // The bars span -0.4r to -0.12r and 0.12r to 0.4r, so they mirror each other about the
        // centre. At r = 25 each is 7 wide with a gap of 6.
        c.roundRect(cx - r * 0.4, cy - r * 0.45, r * 0.28, r * 0.9, 2, white);
        c.roundRect(cx + r * 0.12, cy - r * 0.45, r * 0.28, r * 0.9, 2, white);
    } else if (ic == "plus") {
        c.line(cx - r * 0.5, cy, cx + r * 0.5, cy, r * 0.3, white);
        c.line(cx, cy - r * 0.5, cx, cy + r * 0.5, r * 0.3, white);
    } else {
        // Names without a drawn sign use an emoji. Its box is 1.3r wide, so stepping back 0.65r
        // centres it. A missing icon also comes here and gets the star.
        Canvas pic = art.emojiFitted(iconEmoji(ic), static_cast<int>(r * 1.3), static_cast<int>(r * 1.3));
        c.draw(pic, cx - r * 0.65, cy - r * 0.65);
        if (ic == "music_off")
            c.line(cx - r * 0.6, cy + r * 0.6, cx + r * 0.6, cy - r * 0.6, r * 0.18, rgb(0xd02020));
    }
    return c;
}

Canvas photo(const json& e, const Art& art) {
    const int w = e.value("width", 136), h = e.value("height", 96), scene = e.value("scene", 1);
    Canvas c(w, h);
    c.fillRect(0, 0, w, h, rgb(0xf7f3ea));
    c.frameRect(0, 0, w, h, 1, rgb(0xb5a98f));
    if (scene == 0) {  // the mini-game picture: cards and a puzzle piece
        c.fillRect(5, 5, w - 10, h - 10, hsv(140, 0.45, 0.45));
        // The two boxes overlap on purpose: at w = 136 the cards take x 8 to 76 and the puzzle
        // piece, drawn later and so on top, starts at 64.
        c.draw(art.emojiFitted("1f0cf", w / 2, h - 14), 8, 7);
        c.draw(art.emojiFitted("1f9e9", w / 2, h - 14), w / 2.0 - 4, 7);
    } else {
        // The room picture is scaled into the window inside the 5 pixel paper border, 126 x 86 at
        // the default size.
        c.draw(art.room(scene), 5, 5, w - 10, h - 10);
    }
    // This comes last so that the paper border ages together with the picture.
    if (e.value("sepia", 0)) c.desaturate(0.85), c.multiply(rgb(0xe8d0a8));
    return c;
}

Canvas card(const std::string& style, int w, int h) {
    Canvas c(w, h);
    if (style == "card_face") {
        c.roundRect(0, 0, w, h, 10, rgb(0x6b5a3a));
        c.roundRect(3, 3, w - 6, h - 6, 8, rgb(0xfbf6e8));
    } else if (style == "card_back") {
        c.roundRect(0, 0, w, h, 10, rgb(0x2c1d4a));
        c.roundRect(4, 4, w - 8, h - 8, 8, rgb(0x5a3e8c));
        for (double x = 10; x < w - 6; x += 12) c.line(x, 8, x + 20, h - 8.0, 2, rgb(0x7d60b0));
        c.star(w / 2.0, h / 2.0, h * 0.25, h * 0.1, 8, 0, rgb(0xf2d26a));
    } else {
        c.roundRect(0, 0, w, h, 10, rgb(0xfff2a0, 200));
        c.roundRect(5, 5, w - 10, h - 10, 7, rgb(0, 0));
        // Two crossing rectangles are cleared rather than one, so a 5 x 5 block stays in each
        // inner corner and the glow keeps a rounded look there. The caller sends only three card
        // styles, so this branch is card_glow.
        for (int y = 5; y < h - 5; ++y) {
            for (int x = 10; x < w - 10; ++x) c.set(x, y, rgb(0, 0));
        }
        for (int y = 10; y < h - 10; ++y) {
            for (int x = 5; x < w - 5; ++x) c.set(x, y, rgb(0, 0));
        }
    }
    return c;
}

}  // namespace

// Styles with a painter of their own return early; the rest share the canvas made further down and
// return it at the end. An entry without a size gets a 1 x 1 picture.
Canvas paintInterface(const std::string& style, const json& e, const Art& art) {
    const int w = e.value("width", 1), h = e.value("height", 1);
    const double hue = e.value("hue", 30.0);
    Random rnd(e.value("name", e.value("path", "")));
    if (style == "button") return button(w, h, hue, e.value("grey", 0) != 0);
    if (style == "round_button") return roundButton(e, art);
    if (style == "icon") return icon(e.value("icon", ""), w, h, art);
    if (style == "emoji_icon") {
        Canvas c = art.emojiFitted(e.value("emoji", "2b50"), w, h, 0.03);
        // The tint is a string of hex digits such as "ff8800". A number in the JSON, or text that
        // does not start with a hex number, throws. The check for the key must come first, because
        // reading a missing key of a const object is not allowed.
        if (e.contains("tint")) c.multiply(rgb(std::stoul(e["tint"].get<std::string>(), nullptr, 16)));
        return c;
    }
    if (style == "bar_frame" || style == "bar_back" || style == "bar_fill")
        return bar(style, w, h, hue, e.value("grey", 0) != 0);
    if (style == "card_face" || style == "card_back" || style == "card_glow") return card(style, w, h);
    if (style == "photo") return photo(e, art);
    Canvas c(w, h);
    if (style == "paper") {
        c.roundRect(0, 0, w, h, 12, rgb(0xcdb98a));
        c.roundRect(4, 4, w - 8, h - 8, 10, rgb(0xf1e6c8));
        // One speck for every 400 pixels of area: 200 x 100 gets 50. The ranges stop at w - 8 and
        // h - 8 because a speck is 2 wide, which keeps the margin at 6 on all sides.
        for (int i = 0; i < w * h / 400; ++i)
            c.fillRect(rnd.range(6, w - 8.0), rnd.range(6, h - 8.0), 2, 2, rgb(0xe2d3ad));
    } else if (style == "phone") {
        c.draw(art.emojiFitted("1f4f1", w, h, 0.02), 0, 0);
    } else if (style == "ornament") {
        c.line(10, h / 2.0, w - 10, h / 2.0, 3, rgb(0xd9c38c));
        c.star(w / 2.0, h / 2.0, h / 2.0 - 1, h / 5.0, 4, 0, rgb(0xf2dca0));
        c.circle(10, h / 2.0, 4, rgb(0xd9c38c)), c.circle(w - 10, h / 2.0, 4, rgb(0xd9c38c));
    } else if (style == "silver_line") {
        // Both halves meet in the same colour and opacity, so no seam shows; the lower one then
        // fades out.
        c.gradientRect(0, 0, w, h / 2.0, rgb(0xf0f0f0, 200), rgb(0xa8a8a8, 200));
        c.gradientRect(0, h / 2.0, w, h / 2.0, rgb(0xa8a8a8, 200), rgb(0x707070, 120));
    } else if (style == "warning_panel") {
        // The whole stage (the window's backdrop dims it), with a light card under the red
        // warning text (x 375-775 from y 240) and the warning sign above it.
        const double x = w / 2.0 - 227, y = h / 2.0 - 130, pw = 454, ph = 190;
        // On a stage 1150 wide the card runs from x 348 to 802, 27 beyond the text on each side.
        // If the stage is 600 high, the sign ends at y 234, just above the text.
        c.roundRect(x, y, pw, ph, 18, rgb(0x5a1010));
        c.roundRect(x + 5, y + 5, pw - 10, ph - 10, 14, rgb(0xfff4e0));
        c.draw(art.emojiFitted("26a0", 52, 52), w / 2.0 - 26, y + 12);
    } else if (style == "top_panel" || style == "item_panel") {
        c.gradientRect(0, 0, w, h, rgb(0x4a3422), rgb(0x2a1c12));
        c.fillRect(0, style == "top_panel" ? h - 6 : 0, w, 6, rgb(0xb89a5e));
        if (style == "top_panel") {
            for (double x = 0; x < w; x += 180) c.fillRect(x, 8, 2, h - 16, rgb(0x5e4530));
        } else {
            // Three light cards where the slots stand (from x 225, 405, 585), so that the dark words
            // and the pictures to find read well; each slot's score bar stands in the gap after it.
            for (int i = 0; i < 3; ++i) {
                // These positions are fixed and do not follow w or h, so they must move together
                // with the slots. The first card covers x 235 to 403 and the next starts at 415,
                // leaving 12 for the score bar.
                c.roundRect(235 + 180 * i, 9, 168, 84, 10, rgb(0x8a6a44));
                c.roundRect(237 + 180 * i, 11, 164, 80, 8, rgb(0xf3e6c8));
            }
        }
    } else if (style == "text_field") {
        c.roundRect(0, 0, w, h, 10, rgb(0x5c4a35));
        c.roundRect(3, 3, w - 6, h - 6, 8, rgb(0xfffdf5));
    } else if (style == "label_plate") {
        c.roundRect(0, 0, w, h, 12, hsv(hue, 0.5, 0.35));
        c.roundRect(3, 3, w - 6, h - 6, 10, hsv(hue, 0.4, 0.6));
        c.star(h / 2.0, h / 2.0, h * 0.3, h * 0.12, 5, 0, rgb(0xf2dca0));
    } else if (style == "envelope") {
        c.draw(art.emojiFitted("2709", w, h, 0.02), 0, 0);
    } else if (style == "separator") {
        c.fillRect(w / 2.0 - 1.5, 2, 3, h - 4, rgb(0xb89a5e));
    } else if (style == "tile") {
        c.roundRect(0, 0, w, h, 14, rgb(0x3b2a1a, 230));
        c.roundRect(4, 4, w - 8, h - 8, 11, rgb(0xf4ead2));
    } else if (style == "pearl") {
        c.circle(w / 2.0, h / 2.0, w / 2.0 - 1, rgb(0xe8e4ee));
        c.circle(w * 0.38, h * 0.36, w * 0.16, rgb(0xffffff));
    } else if (style == "sparkle") {
        c.star(w / 2.0, h / 2.0, w / 2.0 - 1, w / 10.0, 4, 0, rgb(0xffffff));
        c.circle(w / 2.0, h / 2.0, w / 7.0, rgb(0xffffff));
    } else if (style == "door") {
        const bool open = e.value("open", 0) != 0;
        c.fillRect(0, 0, w, h, rgb(0x3a2414));
        if (open) {
            // The opening is inset 12 at the top and sides but runs to the bottom edge, so the
            // door has no sill.
            c.gradientRect(12, 12, w - 24, h - 12, rgb(0xfff1b8), rgb(0xf0b85a));
            c.star(w / 2.0, h / 2.5, 40, 16, 5, 0, rgb(0xffffff));
        } else {
            c.fillRect(12, 12, w - 24, h - 12, rgb(0x7a4a26));
            for (double x = 24; x < w - 24; x += 36) c.fillRect(x, 12, 4, h - 12, rgb(0x5a341a));
            c.circle(w - 40, h / 2.0, 10, rgb(0xd9b04a));
            c.draw(art.emojiFitted("1f512", 70, 70), w / 2.0 - 35, h / 2.0 - 60);
        }
    } else if (style == "slot_frame") {
        c.roundRect(0, 0, w, h, 10, rgb(0x4a3320));
        c.roundRect(4, 4, w - 8, h - 8, 8, rgb(0xc9a76a));
        // What remains of the frame is 4 pixels of dark edge and 3 of gold.
        for (int y = 7; y < h - 7; ++y) {
            for (int x = 7; x < w - 7; ++x) c.set(x, y, rgb(0, 0));
        }
    } else if (style == "mission_button") {
        const bool open = e.value("open", 0) != 0;
        c.circle(w / 2.0, h / 2.0, w / 2.0 - 1, open ? rgb(0x7a3d12) : rgb(0x4a4a4a));
        c.circle(w / 2.0, h / 2.0, w / 2.0 - 4, open ? rgb(0xf2b94a) : rgb(0x9a9a9a));
        if (!open) c.draw(art.emojiFitted("1f512", w / 2, h / 2), w / 4.0, h / 4.0);
    } else if (style == "rain_drop") {
        c.line(w / 2.0, 1, w / 2.0, h - 1.0, w, rgb(0xcfe3f5, 170));
    } else if (style == "snow_flake") {
        // Six arms, each with two pairs of side branches.
        const double cx = w / 2.0, cy = h / 2.0, arm = w / 2.0 - 1, t = std::max(1.0, w / 12.0);
        const Rgba ice = rgb(0xffffff, 235);
        for (int i = 0; i < 6; ++i) {
            const double a = i * M_PI / 3 - M_PI / 2, ca = std::cos(a), sa = std::sin(a);
            c.line(cx, cy, cx + ca * arm, cy + sa * arm, t, ice);
            for (double at : {0.45, 0.72}) {
                // Branches shorten toward the tip: 0.405 of the arm at 0.45 and 0.162 at 0.72.
                // Leaning out by 60 degrees, the inner pair reaches only 0.65 along the arm, so it
                // ends before the outer pair starts.
                const double bx = cx + ca * arm * at, by = cy + sa * arm * at, len = arm * (0.9 - at) * 0.9;
                for (double side : {-1.0, 1.0}) {
                    const double b = a + side * M_PI / 3;
                    c.line(bx, by, bx + std::cos(b) * len, by + std::sin(b) * len, t * 0.8, ice);
                }
            }
        }
        c.circle(cx, cy, t * 1.1, ice);
    } else if (style == "torch") {
        // The spyglass rim around the opening, with a handle.
        const double cx = w / 2.0, cy = h / 2.0;
        // The radii are fixed and only the centre follows the canvas, so the opening keeps its
        // size. The handle starts 90 right and 90 down, about 127 from the centre, which is on the
        // rim.
        c.ring(cx, cy, 128, 14, rgb(0x8a6a3a));
        c.ring(cx, cy, 120, 4, rgb(0xe0c080));
        c.line(cx + 90, cy + 90, cx + 126, cy + 126, 16, rgb(0x5a3b22));
    } else if (style == "m3_gem") {
        const Rgba base = hsv(hue, 0.8, 0.9);
        // The dark shape shows 2 above the body, 3 at the sides and 4 below it, which gives the
        // gem its thickness.
        c.roundRect(6, 6, w - 12, h - 12, 14, shade(base, 0.6));
        c.roundRect(9, 8, w - 18, h - 18, 12, base);
        c.ellipse(w * 0.38, h * 0.32, w * 0.18, h * 0.1, rgb(0xffffff, 170));
    } else if (style == "m3_special") {
        const Rgba ink = rgb(0xffffff, 230);
        // Every icon other than "cross" gives the line with a head at both ends.
        if (e.value("icon", "") == "cross") {
            c.line(10, 10, w - 10.0, h - 10.0, 7, ink), c.line(w - 10.0, 10, 10, h - 10.0, 7, ink);
        } else {
            c.line(8, h / 2.0, w - 8.0, h / 2.0, 7, ink);
            c.polygon({{w - 4.0, h / 2.0}, {w - 20.0, h / 2.0 - 12}, {w - 20.0, h / 2.0 + 12}}, ink);
            c.polygon({{4, h / 2.0}, {20, h / 2.0 - 12}, {20, h / 2.0 + 12}}, ink);
        }
    } else if (style == "arrow") {
        const int dir = e.value("dir", 1);
        c.roundRect(0, 0, w, h, 12, rgb(0x3b2a1a, 220));
        // Left is the mirror of right: at w = 60 the tip and back are at 48 and 14, or at 12 and
        // 46. A dir of 0 points left.
        const double tip = dir > 0 ? w - 12.0 : 12.0, back = dir > 0 ? 14.0 : w - 14.0;
        c.polygon({{tip, h / 2.0}, {back, 14}, {back, h - 14.0}}, rgb(0xf2dca0));
    } else {
        // An unknown style gives an empty Canvas, not a blank one of the asked size, so a caller
        // can tell it from a painted picture.
        return {};
    }
    return c;
}

}  // namespace artgen
