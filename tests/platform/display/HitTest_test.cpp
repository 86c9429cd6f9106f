#include "platform/display/HitTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "support/HeadlessStage.h"

namespace {

using namespace platform;
using testing_support::HeadlessStage;

std::shared_ptr<Sprite> sprite(const std::string& name, double x = 0, double y = 0) {
    auto s = make<Sprite>();
    s->name = name;
    s->setPosition(x, y);
    return s;
}

std::shared_ptr<Bitmap> picture(const std::string& name, int w, int h, double x = 0, double y = 0) {
    auto b = make<Bitmap>(std::make_shared<PixelData>(w, h));
    b->name = name;
    b->setPosition(x, y);
    return b;
}

std::shared_ptr<Sprite> filled(const std::string& name, Rectangle r, double alpha = 1) {
    auto s = sprite(name);
    s->graphics.beginFill(0x336699, alpha);
    s->graphics.drawRect(r.x, r.y, r.width, r.height);
    s->graphics.endFill();
    return s;
}

// Name of the object a tap reaches.
std::string hit(HeadlessStage& h, double x, double y) {
    auto* target = h.hitTest(x, y);
    return target ? target->name : "(none)";
}

struct Probe {
    Point p;
    std::string expected;
};

void expectHits(HeadlessStage& h, const std::vector<Probe>& probes) {
    for (const auto& probe : probes) {
        EXPECT_EQ(hit(h, probe.p.x, probe.p.y), probe.expected) << "at " << probe.p.x << "," << probe.p.y;
    }
}

TEST(HitTest, BitmapRectanglesAndAlphaZeroFills) {
    HeadlessStage h;
    // A transparent picture is still hit over its whole rectangle; its sprite takes the tap.
    auto item = sprite("item", 100, 100);
    item->addChild(make<Bitmap>(PixelData::create(40, 30, 0x00000000)));
    h.stage().addChild(item);
    h.stage().addChild(filled("pad", {300, 300, 50, 50}, 0.0));
    expectHits(h, {{{101, 101}, "item"},
                   {{139, 129}, "item"},
                   {{141, 110}, "stage"},
                   {{325, 325}, "pad"},
                   {{360, 325}, "stage"}});
}

TEST(HitTest, TopmostFirstAndPlainPicturesBlockWhatLiesBeneath) {
    HeadlessStage h;
    auto button = filled("button", {0, 0, 100, 100});
    h.stage().addChild(button);
    // A plain picture over the button: a bitmap is not interactive, so the tap goes to its
    // nearest interactive ancestor (the stage here) and never reaches the button.
    h.stage().addChild(picture("cover", 50, 100, 50, 0));
    auto overlay = sprite("overlay");
    overlay->addChild(picture("decor", 30, 30, 0, 0));
    h.stage().addChild(overlay);
    expectHits(h, {{{25, 20}, "overlay"}, {{40, 50}, "button"}, {{75, 50}, "stage"}});
}

// A picture hit where it is drawn lets taps through its clear (and faint) pixels only; one known
// by its size alone stays hit over its rectangle.
TEST(HitTest, APictureHitWhereDrawnBlocksOnlyItsOpaquePixels) {
    HeadlessStage h;
    h.stage().addChild(filled("button", {0, 0, 100, 100}));
    auto pixels = PixelData::create(100, 100, 0x00000000);
    pixels->fillRect({0, 0, 50, 100}, 0xff804020);
    pixels->fillRect({50, 0, 25, 100}, 0x40804020);
    auto front = make<Bitmap>(pixels);
    front->name = "front";
    front->hitWhereDrawn();
    h.stage().addChild(front);
    expectHits(h, {{{25, 50}, "stage"}, {{60, 50}, "button"}, {{90, 50}, "button"}});
    // New pixels are hit over the rectangle again until asked.
    front->setPixelData(PixelData::create(100, 100, 0x00000000));
    expectHits(h, {{{90, 50}, "stage"}});
    auto sized = picture("sized", 100, 100);
    sized->hitWhereDrawn();
    h.stage().addChild(sized);
    expectHits(h, {{{90, 50}, "stage"}});
}

TEST(HitTest, PointerOffObjectsLetTapsThrough) {
    HeadlessStage h;
    auto scene = sprite("scene");
    h.stage().addChild(scene);
    scene->addChild(filled("button", {0, 0, 100, 100}));
    auto rain = filled("rain", {0, 0, 300, 300});
    rain->mouseEnabled = false;
    rain->mouseChildren = false;
    rain->addChild(picture("drop", 300, 300));
    scene->addChild(rain);
    // Through to the button; where nothing lies beneath, the nearest enabled ancestor.
    expectHits(h, {{{50, 50}, "button"}, {{200, 200}, "scene"}});
    scene->mouseEnabled = false;
    expectHits(h, {{{50, 50}, "button"}, {{200, 200}, "stage"}});
    // Pointer off for the object only: its plain content is transparent, interactive children still take taps.
    auto panel = sprite("panel");
    panel->mouseEnabled = false;
    panel->addChild(picture("panelPicture", 400, 50, 0, 400));
    panel->addChild(filled("panelButton", {0, 400, 40, 40}));
    h.stage().addChild(panel);
    expectHits(h, {{{20, 420}, "panelButton"}, {{200, 420}, "stage"}});
}

TEST(HitTest, AContainerWithPointerOffChildrenTakesTheirHits) {
    HeadlessStage h;
    auto group = sprite("group");
    auto child = filled("child", {0, 0, 50, 50});
    auto offChild = filled("offChild", {60, 0, 50, 50});
    offChild->mouseEnabled = false;
    group->addChild(child);
    group->addChild(offChild);
    group->mouseChildren = false;
    h.stage().addChild(group);
    expectHits(h, {{{25, 25}, "group"}, {{85, 25}, "group"}, {{200, 25}, "stage"}});
}

TEST(HitTest, InvisibleObjectsAndMasksAreSkipped) {
    HeadlessStage h;
    auto under = filled("under", {0, 0, 100, 100});
    auto hidden = filled("hidden", {0, 0, 100, 100});
    hidden->setVisible(false);
    h.stage().addChild(under);
    h.stage().addChild(hidden);
    auto mask = filled("maskShape", {0, 0, 100, 100});
    h.stage().addChild(mask);
    auto maskedFar = filled("maskedFar", {500, 0, 50, 50});
    maskedFar->setMask(mask);  // the mask is in the tree above "under", yet it is hit nowhere
    h.stage().addChild(maskedFar);
    expectHits(h, {{{50, 50}, "under"}, {{520, 20}, "stage"}});
}

// A mask serves one object: giving it to another takes it from the first.
TEST(HitTest, AMaskGivenToASecondObjectLeavesTheFirst) {
    HeadlessStage h;
    auto first = filled("first", {0, 0, 200, 200});
    auto second = filled("second", {300, 0, 200, 200});
    h.stage().addChild(first);
    h.stage().addChild(second);
    auto mask = filled("mask", {300, 0, 100, 100});
    first->setMask(mask);
    second->setMask(mask);
    EXPECT_EQ(first->mask(), nullptr);
    EXPECT_EQ(mask->maskOwner(), second.get());
    expectHits(h, {{{150, 150}, "first"}, {{350, 50}, "second"}, {{450, 150}, "stage"}});
    h.stage().removeChild(first.get());
    first.reset();  // the former owner goes: the mask stays the second's
    EXPECT_EQ(mask->maskOwner(), second.get());
}

// Scale 0 on one axis (a pop-in from 0, a card flip, a countdown bar's mask at its end) covers
// nothing, as an object and as a mask.
TEST(HitTest, AFlatObjectCoversNoArea) {
    HeadlessStage h;
    auto room = filled("room", {0, 0, 1024, 600});
    h.stage().addChild(room);
    auto card = filled("card", {0, 0, 100, 100});
    card->setScaleX(0);
    h.stage().addChild(card);
    expectHits(h, {{{0, 0}, "room"}, {{500, 300}, "room"}});
    EXPECT_FALSE(card->hitTestPoint(0, 0, true));

    auto bar = filled("bar", {0, 0, 100, 20});
    bar->setScaleY(0);
    room->setMask(bar);
    expectHits(h, {{{0, 0}, "stage"}, {{500, 300}, "stage"}});
}

TEST(HitTest, ACircularOpeningInACoverReachesTheRoom) {
    HeadlessStage h;
    // The room under a spyglass: only the circle shows it, and only the circle takes taps.
    auto room = sprite("room");
    room->addChild(picture("roomPicture", 1024, 768, 0, -84));
    auto item = filled("item", {280, 280, 40, 40});
    room->addChild(item);
    auto torch = make<Shape>();
    torch->name = "torch";
    torch->graphics.beginFill(0xffffff);
    torch->graphics.drawCircle(0, 0, 60);
    torch->setPosition(300, 300);
    h.stage().addChild(room);
    h.stage().addChild(torch);
    room->setMask(torch);
    auto cover = picture("cover", 1024, 600);
    auto coverLayer = sprite("coverLayer");
    coverLayer->addChild(cover);
    coverLayer->mouseEnabled = false;
    coverLayer->mouseChildren = false;
    h.stage().addChild(coverLayer);
    expectHits(h, {{{300, 300}, "item"}, {{250, 300}, "room"}, {{370, 300}, "stage"}, {{600, 100}, "stage"}});
    torch->setPosition(600, 100);  // the mask moves on its own
    torch->setScale(0.5);
    expectHits(h, {{{300, 300}, "stage"}, {{600, 100}, "room"}, {{640, 100}, "stage"}});
}

TEST(HitTest, BitmapMasksCutByTheirOpaquePixels) {
    HeadlessStage h;
    auto room = filled("room", {0, 0, 200, 200});
    // A mask picture with a transparent hole in the middle.
    auto pixels = PixelData::create(200, 200, 0xff000000);
    pixels->fillRect({50, 50, 100, 100}, 0x00000000);
    auto mask = make<Bitmap>(pixels);
    room->setMask(mask);  // outside the tree: placed in the room's parent space
    h.stage().addChild(room);
    expectHits(h, {{{20, 20}, "room"}, {{100, 100}, "stage"}, {{190, 120}, "room"}});
}

TEST(HitTest, ClipRectanglesCutTaps) {
    HeadlessStage h;
    auto half = sprite("leftHalf");
    half->addChild(filled("picture", {0, 0, 1024, 600}));
    half->setClipRect(Rectangle{0, 0, 512, 600});
    h.stage().addChild(half);
    expectHits(h, {{{100, 100}, "picture"}, {{700, 100}, "stage"}});
}

TEST(HitTest, RotatedAndMirroredObjects) {
    HeadlessStage h;
    auto rotated = filled("rotated", {0, 0, 100, 20});
    rotated->setPosition(200, 200);
    rotated->setRotation(90);  // now covers x 180..200, y 200..300
    h.stage().addChild(rotated);
    auto mirrored = filled("mirrored", {0, 0, 100, 20});
    mirrored->setPosition(600, 100);
    mirrored->setScaleX(-1);  // covers x 500..600
    h.stage().addChild(mirrored);
    expectHits(h, {{{190, 250}, "rotated"},
                   {{250, 210}, "stage"},
                   {{550, 110}, "mirrored"},
                   {{650, 110}, "stage"}});
}

TEST(HitTest, ButtonSymbolsAreHitOnTheirHitState) {
    HeadlessStage h;
    auto up = make<Bitmap>(std::make_shared<PixelData>(80, 40));
    auto area = make<Shape>();
    area->graphics.beginFill(0);
    area->graphics.drawRect(0, 0, 40, 40);
    auto button = make<SimpleButton>(up, nullptr, nullptr, area);
    button->name = "sb_btn";
    button->setPosition(10, 10);
    h.stage().addChild(button);
    expectHits(h, {{{30, 30}, "sb_btn"}, {{70, 30}, "stage"}});
    EXPECT_NEAR(button->width(), 80, 1e-9);
}

TEST(HitTest, TextsAreHitOnTheirBoxAndCoverWhatIsBeneath) {
    HeadlessStage h;
    // A button with no picture: only its label takes taps.
    auto button = sprite("labelButton", 100, 100);
    auto label = make<TextField>();
    label->name = "label";
    label->setText("PLAY");
    label->setAutoSize(TextAutoSize::Left);
    button->addChild(label);
    button->mouseChildren = false;
    h.stage().addChild(button);
    const Rectangle box = label->getBounds(nullptr);
    EXPECT_GT(box.width, 0);
    expectHits(h, {{{box.x + 1, box.y + 1}, "labelButton"},
                   {{box.right() - 1, box.bottom() - 1}, "labelButton"},
                   {{box.right() + 1, box.y + 1}, "stage"}});
    // A text over a button covers it, unless its pointer input is off.
    auto under = filled("under", {400, 400, 100, 100});
    auto caption = make<TextField>();
    caption->name = "caption";
    caption->setPosition(400, 400);
    h.stage().addChild(under);
    h.stage().addChild(caption);
    expectHits(h, {{{420, 420}, "caption"}});
    caption->mouseEnabled = false;
    expectHits(h, {{{420, 420}, "under"}});
}

TEST(HitTest, HitTestPointByBoundsOrByShape) {
    HeadlessStage h;
    auto s = sprite("ring");
    s->graphics.beginFill(0);
    s->graphics.drawCircle(50, 50, 50);
    h.stage().addChild(s);
    EXPECT_TRUE(s->hitTestPoint(3, 3, false));
    EXPECT_FALSE(s->hitTestPoint(3, 3, true));
    EXPECT_TRUE(s->hitTestPoint(50, 50, true));
}

}  // namespace
