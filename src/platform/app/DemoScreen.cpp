/*
 * Builds one fixed scene from generated pixels, vector shapes, filters and text, then keeps it
 * moving through two listeners. The frame listener poses the moving objects from the clock's time
 * and ages the ripples. The click listener redraws the star or adds a ripple to the list that the
 * frame listener later empties. Both handlers use objects that init makes, so init has to run
 * before the first frame or tap. The clock is held by reference and has to outlive the screen,
 * whose destructor still uses it.
 */
#include "platform/app/DemoScreen.h"

#include <algorithm>
#include <cmath>

#include "platform/input/MouseEvent.h"
#include "platform/time/Clock.h"

namespace platform {

namespace {
constexpr double kPi = 3.14159265358979323846;

// Packs four channels given as 0..1 into 0xAARRGGBB. Values outside the range are clamped, so
// callers may overshoot, and adding 0.5 rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128.
uint32_t argb(double a, double r, double g, double b) {
    auto c = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
    return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}

std::shared_ptr<PixelData> gradient(int w, int h) {
    auto p = PixelData::create(w, h);
    for (int y = 0; y < h; ++y) {
        // Runs from 0 in the top row to just under 1 in the bottom one (599/600 for a height of
        // 600).
        const double t = double(y) / h;
        for (int x = 0; x < w; ++x)
            p->setPixel32(x, y, argb(1, 0.10 + 0.18 * t, 0.10 + 0.05 * t, 0.22 + 0.10 * t));
    }
    return p;
}

// A shaded ball with a soft edge, lit from the top left.
std::shared_ptr<PixelData> gem(int size, double r, double g, double b) {
    auto p = PixelData::create(size, size);
    // The ball stops two pixels short of the border, which leaves room for the soft edge: a size
    // of 96 gives a centre of 48 and a radius of 46.
    const double c = size / 2.0, radius = size / 2.0 - 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Measured from the middle of the pixel, so the ball is symmetrical in a picture of
            // even size.
            const double dx = x + 0.5 - c, dy = y + 0.5 - c;
            const double d = std::hypot(dx, dy);
            // The edge fades over one pixel: with a radius of 46, a distance of 45.5 is opaque, 46
            // is half covered and 46.5 is clear.
            const double edge = std::clamp(radius - d + 0.5, 0.0, 1.0);
            // The light is centred a third of the half size up and left of the middle, 16 pixels
            // each way for a size of 96. There it stays full for 12 pixels, since 1.2 is clamped
            // to 1, then falls to the floor of 0.25 at 57 pixels, so the far side never goes
            // black.
            const double light = std::clamp(1.2 - std::hypot(dx + c / 3, dy + c / 3) / size * 1.6, 0.25, 1.0);
            // The 0.15 lifts every channel, and a sum such as 0.95 + 0.15 relies on the clamp in
            // argb.
            p->setPixel32(x, y, argb(edge, r * light + 0.15, g * light + 0.15, b * light + 0.15));
        }
    }
    return p;
}

// Adds the column and row of the cell, and odd sums get the light colour: with cells of 20, pixel
// (25, 5) is in cell (1, 0) and is light. `cell` divides, so it must not be 0.
std::shared_ptr<PixelData> checker(int size, int cell) {
    auto p = PixelData::create(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            p->setPixel32(x, y, ((x / cell + y / cell) % 2) ? 0xffe8d9a8 : 0xff3b6e8f);
    return p;
}

// A concave outline, closed back on its first point so the outline goes all round.
void drawStar(Graphics& g, double outer, double inner, int points) {
    // Starts at the top point, as y grows downward. The caller sets the line style and begins the
    // fill beforehand; the fill is ended here.
    g.moveTo(0, -outer);
    for (int i = 1; i < points * 2; ++i) {
        // Each step is half the spacing between points, 36 degrees for five points. Odd steps fall
        // on the inner radius and even ones on the outer.
        const double a = -kPi / 2 + i * kPi / points;
        const double r = i % 2 ? inner : outer;
        g.lineTo(std::cos(a) * r, std::sin(a) * r);
    }
    g.lineTo(0, -outer);
    g.endFill();
}

// Both init and onClick index this with % 5, so a change in its length has to be made there too.
const uint32_t kStarColours[] = {0xf2c14e, 0xf78154, 0x5fad56, 0x4d9de0, 0xb56576};
}  // namespace

DemoScreen::~DemoScreen() {
    // The clock was given a plain pointer to this object in init, so it has to be dropped before
    // the object goes.
    _clock.frames().unlistenAll(this);
}

void DemoScreen::init() {
    name = "demo";
    addChild(make<Bitmap>(gradient(1024, 600)));

    // A panel: rounded rectangle with an outline, and a few plain shapes.
    auto panel = make<Shape>();
    panel->graphics.lineStyle(3, 0xd8c8a0);
    panel->graphics.beginFill(0x2a2238, 0.85);
    panel->graphics.drawRoundRect(30, 30, 964, 110, 30);
    panel->graphics.endFill();
    panel->graphics.lineStyleNone();
    // Centres run from x = 90 to 390, and the sixth circle wraps round to the first colour.
    for (int i = 0; i < 6; ++i) {
        panel->graphics.beginFill(kStarColours[i % 5], 0.9);
        panel->graphics.drawCircle(90 + i * 60, 85, 18);
    }
    panel->graphics.beginFill(0x9bc1bc);
    panel->graphics.drawRect(470, 62, 120, 46);
    panel->graphics.endFill();
    // The fill has ended above, so this zigzag is a line only.
    panel->graphics.lineStyle(4, 0xf4f1bb);
    panel->graphics.moveTo(640, 110);
    panel->graphics.lineTo(700, 60);
    panel->graphics.lineTo(760, 110);
    panel->graphics.lineTo(820, 60);
    panel->graphics.lineTo(880, 110);
    panel->graphics.endFill();
    addChild(panel);

    // Pictures: plain, turning about its centre, mirrored.
    auto plain = make<Bitmap>(gem(96, 0.9, 0.3, 0.3));
    plain->setPosition(60, 190);
    addChild(plain);
    _spinner = make<Sprite>();
    auto spun = make<Bitmap>(gem(96, 0.3, 0.7, 0.9));
    spun->setPosition(-48, -48);
    spun->setScaleY(0.7);
    _spinner->addChild(spun);
    _spinner->setPosition(260, 240);
    addChild(_spinner);
    // Uses the same pixel data as the plain picture instead of drawing the ball a second time.
    auto mirrored = make<Bitmap>(plain->pixelData());
    // Mirrors about the picture's own left edge, so it reaches left from its position, from x =
    // 440 to 344.
    mirrored->setScaleX(-1);
    mirrored->setPosition(440, 190);
    addChild(mirrored);

    // A window on a moving checker board, cut by a circle.
    _window = make<Sprite>();
    _checker = make<Bitmap>(checker(260, 20));
    _window->addChild(_checker);
    _window->setPosition(520, 170);
    auto hole = make<Shape>();
    hole->graphics.beginFill(0xffffff);
    hole->graphics.drawCircle(80, 80, 75);
    // The circle is a child of the window, not of the board, so it stays put while onFrame moves
    // the board beneath it.
    _window->addChild(hole);
    _window->setMask(hole);
    addChild(_window);

    // Tinted: toward red by an offset, and bluish by multipliers; a glowing one that pulses.
    auto tinted = make<Bitmap>(gem(96, 0.8, 0.8, 0.8));
    tinted->setPosition(760, 190);
    tinted->setTint(0xff2020, 0.55);
    addChild(tinted);
    auto cool = make<Bitmap>(tinted->pixelData());
    cool->setPosition(880, 190);
    ColorTransform ct;
    ct.redMultiplier = 0.4;
    ct.greenMultiplier = 0.7;
    cool->setColorTransform(ct);
    addChild(cool);
    _glowing = make<Bitmap>(gem(96, 0.95, 0.85, 0.3));
    _glowing->setPosition(120, 400);
    GlowFilter glow;
    glow.color = 0xffe066;
    glow.blurX = glow.blurY = 24;
    glow.strength = 2;
    // onFrame looks for the glow at the front of this list, so it has to stay the first filter.
    _glowing->filters.push_back(glow);
    addChild(_glowing);

    // Tap the star: it turns and changes colour. Tap elsewhere: a ripple.
    _star = make<Sprite>();
    _star->buttonMode = true;
    _star->graphics.lineStyle(3, 0xffffff, 0.8);
    _star->graphics.beginFill(kStarColours[0]);
    drawStar(_star->graphics, 70, 30, 5);
    // The star is drawn around its own origin, so turning it leaves its middle at this place.
    _star->setPosition(420, 470);
    DropShadowFilter shadow;
    shadow.distance = 8;
    shadow.blurX = shadow.blurY = 10;
    shadow.alpha = 0.6;
    _star->filters.push_back(shadow);
    addChild(_star);

    // Text in both faces, with markup, in Latin, Cyrillic, Turkish and Polish letters.
    _caption = make<TextField>();
    _caption->setDefaultFormat(TextFormat::of("_TimesBd", 24, 0xf4f1bb));
    _caption->setMultiline(true);
    _caption->setWordWrap(true);
    _caption->setWidth(450);
    _caption->setHeight(130);
    _caption->setPosition(545, 455);
    _caption->setHtmlText(
        "<font face=\"_Komix\" color=\"#f2c14e\" size=\"30\">Gloamhall</font> <i>test screen</i><br>"
        "Привет, мир! İyi akşamlar: <font color=\"#9bc1bc\">İĞŞıçöü</font> "
        "<u>Zażółć gęślą jaźń</u>");
    DropShadowFilter textShadow;
    textShadow.distance = 2;
    textShadow.blurX = textShadow.blurY = 3;
    textShadow.alpha = 0.8;
    _caption->filters.push_back(textShadow);
    addChild(_caption);

    listen(MouseEvent::kClick, this, &DemoScreen::onClick);
    // onFrame dereferences the objects made above, so they all exist before it is registered.
    _clock.frames().listen(Clock::kEnterFrame, this, &DemoScreen::onFrame);
}

void DemoScreen::onFrame(Event&) {
    // Poses come from the time itself, not from a sum of steps, so a lost or late frame does not
    // shift them. At 90 degrees a second, a full turn takes four seconds.
    const double t = _clock.now() / 1000.0;
    _spinner->setRotation(t * 90);
    // Each offset stays between -90 and -10, so the 260-pixel board reaches at least from -10 to
    // 170 and the circle, spanning 5 to 155, never shows its border.
    _checker->setPosition(-50 + 40 * std::sin(t), -50 + 40 * std::cos(t * 0.7));
    // Changes the filter stored in the list, between 0.5 and 2.5. The list must not be empty here;
    // a front filter of another type is passed over.
    if (auto* glow = std::get_if<GlowFilter>(&_glowing->filters.front()))
        glow->strength = 1.5 + std::sin(t * 3);
    // Ripples age by frames, not by time: from an alpha of 1, one lasts 34 frames and its scale
    // grows by about 2.
    for (auto it = _ripples.begin(); it != _ripples.end();) {
        auto& ring = *it;
        ring->setScale(ring->scaleX() + 0.06);
        ring->setAlpha(ring->alpha() - 0.03);
        if (ring->alpha() <= 0) {
            ring->removeFromParent();
            // The ring is held by the display list and by this vector, so both let go of it. erase
            // returns the next ring, which is why the iterator is moved on only in the other
            // branch.
            it = _ripples.erase(it);
        } else {
            ++it;
        }
    }
}

void DemoScreen::onClick(MouseEvent& event) {
    if (event.targetObject() == _star.get()) {
        ++_taps;
        // 36 degrees is half the spacing of the five points, so points land where the notches
        // were.
        _star->setRotation(_star->rotation() + 36);
        // The old drawing goes first, or the new star would be added on top of it. Line, fill and
        // size repeat those in init apart from the colour, so the two places have to agree.
        _star->graphics.clear();
        _star->graphics.lineStyle(3, 0xffffff, 0.8);
        _star->graphics.beginFill(kStarColours[_taps % 5]);
        drawStar(_star->graphics, 70, 30, 5);
        return;
    }
    // Stage coordinates are used as this screen's own, which match while the screen is neither
    // moved nor scaled on the stage.
    addRipple({event.stageX, event.stageY});
}

void DemoScreen::addRipple(Point at) {
    auto ring = make<Shape>();
    ring->graphics.lineStyle(4, 0xffffff, 0.9);
    // Drawn around the origin, so scaling in onFrame widens the ring about the tapped point.
    ring->graphics.drawCircle(0, 0, 20);
    ring->setPosition(at.x, at.y);
    addChild(ring);
    _ripples.push_back(ring);
}

}  // namespace platform
