#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace {

using namespace platform;

std::shared_ptr<Bitmap> picture(int w, int h, const std::string& name = "") {
    auto b = make<Bitmap>(std::make_shared<PixelData>(w, h));
    b->name = name;
    return b;
}

void expectNear(Point a, Point b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
}

void expectNear(const Rectangle& a, const Rectangle& b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
    EXPECT_NEAR(a.width, b.width, 1e-9);
    EXPECT_NEAR(a.height, b.height, 1e-9);
}

TEST(DisplayTree, ChildOrderOperations) {
    auto root = make<Sprite>();
    auto a = picture(1, 1, "a"), b = picture(1, 1, "b"), c = picture(1, 1, "c");
    root->addChild(a);
    root->addChild(b);
    root->addChildAt(c, 0);
    auto names = [&] {
        std::string s;
        for (const auto& child : root->children()) s += child->name;
        return s;
    };
    EXPECT_EQ(names(), "cab");
    root->setChildIndex(c.get(), 2);
    EXPECT_EQ(names(), "abc");
    root->swapChildren(a.get(), c.get());
    EXPECT_EQ(names(), "cba");
    root->addChild(c);  // re-adding moves it to the top
    EXPECT_EQ(names(), "bac");
    EXPECT_EQ(root->getChildByName("a"), a.get());
    EXPECT_EQ(root->getChildIndex(b.get()), 0);

    auto other = make<Sprite>();
    other->addChild(a);  // moves between parents
    EXPECT_EQ(names(), "bc");
    EXPECT_EQ(a->parent(), other.get());

    root->addChild(other);
    EXPECT_EQ(other->addChild(root), nullptr);  // an ancestor is refused
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_TRUE(root->contains(a.get()));

    root->removeChildren();
    EXPECT_EQ(root->numChildren(), 0);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(root->removeChild(b.get()), nullptr);
}

TEST(DisplayTree, StageNotificationsReachEveryDescendant) {
    Runtime runtime;
    auto outer = make<Sprite>();
    auto inner = make<Sprite>();
    auto leaf = picture(4, 4);
    outer->addChild(inner);
    inner->addChild(leaf);
    std::vector<std::string> log;
    for (auto* o : std::vector<DisplayObject*>{outer.get(), inner.get(), leaf.get()}) {
        o->listen(DisplayObject::kAddedToStage, [&log, o](Event&) { log.push_back("on:" + std::to_string(o->onStage())); });
        o->listen(DisplayObject::kRemovedFromStage, [&log, o](Event&) { log.push_back("off:" + std::to_string(o->onStage())); });
    }
    runtime.stage().addChild(outer);
    EXPECT_EQ(log, (std::vector<std::string>{"on:1", "on:1", "on:1"}));
    log.clear();
    outer->removeFromParent();
    // Still on the stage while being told it leaves.
    EXPECT_EQ(log, (std::vector<std::string>{"off:1", "off:1", "off:1"}));
    EXPECT_FALSE(leaf->onStage());
    log.clear();
    auto loose = make<Sprite>();
    loose->addChild(outer);  // not on a stage: nothing
    EXPECT_TRUE(log.empty());
}

// Handlers of a removal may remove the object again (a panel that closes itself as it leaves):
// it is detached once and hears of it once.
TEST(DisplayTree, RemovalHandlersMayRemoveTheirObjectAgain) {
    Runtime runtime;
    auto panel = make<Sprite>();
    auto leaf = picture(4, 4);
    panel->addChild(leaf);
    runtime.stage().addChild(panel);
    std::map<std::string, int> heard;
    for (DisplayObject* o : std::vector<DisplayObject*>{panel.get(), leaf.get()}) {
        for (const std::string& type : {DisplayObject::kRemoved, DisplayObject::kRemovedFromStage}) {
            o->listen(type, [&heard, o, type](Event& e) {
                if (e.target == o) ++heard[(o->name.empty() ? "leaf:" : "panel:") + type];
                o->removeFromParent();
            });
        }
    }
    panel->name = "panel";
    panel->removeFromParent();
    EXPECT_EQ(heard, (std::map<std::string, int>{{"panel:removed", 1},
                                                 {"panel:removedFromStage", 1},
                                                 {"leaf:removedFromStage", 1},
                                                 {"leaf:removed", 1}}));
    EXPECT_EQ(runtime.stage().numChildren(), 0);
    EXPECT_EQ(panel->parent(), nullptr);
    EXPECT_EQ(leaf->parent(), nullptr);
}

TEST(DisplayTree, GameClassesKeepTheKindOfThePlatformClassTheyGrowFrom) {
    struct Panel : Sprite {};
    struct Reel : MovieClip {
        Reel() : MovieClip(3) {}
    };
    const std::vector<std::pair<std::shared_ptr<DisplayObject>, NodeKind>> cases = {
        {make<Bitmap>(), NodeKind::Bitmap},
        {make<Shape>(), NodeKind::Shape},
        {make<TextField>(), NodeKind::Text},
        {make<SimpleButton>(), NodeKind::Button},
        {make<DisplayObjectContainer>(), NodeKind::Container},
        {make<Panel>(), NodeKind::Sprite},
        {make<Reel>(), NodeKind::MovieClip},
    };
    for (const auto& [node, kind] : cases) {
        EXPECT_EQ(node->kind(), kind);
        EXPECT_EQ(node->isContainer(), dynamic_cast<DisplayObjectContainer*>(node.get()) != nullptr);
        EXPECT_EQ(node->isSprite(), dynamic_cast<Sprite*>(node.get()) != nullptr);
    }
}

TEST(DisplayTree, RotationIsNormalised) {
    const std::vector<std::pair<double, double>> cases = {{0, 0},     {180, 180}, {-180, 180}, {190, -170},
                                                          {540, 180}, {-190, 170}, {720, 0},    {-45, -45}};
    for (auto [in, out] : cases) EXPECT_DOUBLE_EQ(DisplayObject::normaliseRotation(in), out) << in;
    auto s = make<Sprite>();
    s->setRotation(270);
    EXPECT_DOUBLE_EQ(s->rotation(), -90);
}

TEST(DisplayTree, TransformsAndCoordinateConversion) {
    auto root = make<Sprite>();
    auto child = make<Sprite>();
    root->addChild(child);
    root->setPosition(100, 50);
    root->setScale(2);
    child->setPosition(10, 0);
    child->setRotation(90);
    expectNear(child->localToGlobal({5, 0}), {120, 60});
    expectNear(child->globalToLocal({120, 60}), {5, 0});

    auto mirrored = make<Sprite>();
    mirrored->setScaleX(-1);
    mirrored->setX(200);
    expectNear(mirrored->localToGlobal({30, 7}), {170, 7});

    // A matrix written back reads the same, skew included.
    auto s = make<Sprite>();
    const Matrix m{0.5, 0.3, -0.2, 1.5, 12, -4};
    s->setMatrix(m);
    const Matrix back = s->matrix();
    EXPECT_NEAR(back.a, m.a, 1e-9);
    EXPECT_NEAR(back.b, m.b, 1e-9);
    EXPECT_NEAR(back.c, m.c, 1e-9);
    EXPECT_NEAR(back.d, m.d, 1e-9);
    EXPECT_EQ(back.tx, 12);
    // A mirrored matrix keeps mirroring.
    s->setMatrix({-1, 0, 0, 1, 0, 0});
    expectNear(s->localToGlobal({10, 3}), {-10, 3});
}

TEST(DisplayTree, BoundsInAnySpaceIncludeInvisibleChildren) {
    auto root = make<Sprite>();
    auto a = picture(100, 50);
    auto b = picture(10, 10);
    root->addChild(a);
    root->addChild(b);
    b->setPosition(200, 100);
    b->setVisible(false);
    root->setPosition(5, 5);
    expectNear(root->getBounds(root.get()), {0, 0, 210, 110});
    expectNear(root->getBounds(nullptr), {5, 5, 210, 110});
    a->setRotation(90);
    expectNear(a->getBounds(root.get()), {-50, 0, 50, 100});
    EXPECT_NEAR(a->width(), 50, 1e-9);
    // An empty container sits at its origin.
    auto empty = make<Sprite>();
    empty->setPosition(7, 8);
    expectNear(empty->getBounds(nullptr), {7, 8, 0, 0});
}

TEST(DisplayTree, WidthAndHeightAreWrittenThroughTheScale) {
    auto b = picture(40, 20);
    b->setWidth(120);
    b->setHeight(36);
    EXPECT_DOUBLE_EQ(b->scaleX(), 3);
    EXPECT_DOUBLE_EQ(b->scaleY(), 1.8);
    b->setScaleX(-1);
    b->setWidth(80);  // keeps mirroring
    EXPECT_DOUBLE_EQ(b->scaleX(), -2);
    auto empty = make<Sprite>();
    empty->setWidth(50);  // nothing to scale
    EXPECT_DOUBLE_EQ(empty->scaleX(), 1);
}

TEST(DisplayTree, ColourTransformsCombineDownTheTree) {
    auto root = make<Sprite>();
    auto child = make<Sprite>();
    root->addChild(child);
    root->setTint(0xff0000, 0.5);
    ColorTransform half;
    half.alphaMultiplier = 0.5;
    child->setColorTransform(half);
    const ColorTransform ct = child->concatenatedColorTransform();
    EXPECT_DOUBLE_EQ(ct.redMultiplier, 0.5);
    EXPECT_DOUBLE_EQ(ct.redOffset, 127.5);
    EXPECT_DOUBLE_EQ(ct.alphaMultiplier, 0.5);
    EXPECT_EQ(ct.apply(0xff0000ff), 0x80800080u);  // blue 255 halves, red 0 gains half the tint
    root->setTint(0, 0);
    EXPECT_TRUE(root->colorTransform().isIdentity());
}

TEST(DisplayTree, BitmapPixelsAreCopiedOnWrite) {
    auto shared = PixelData::create(4, 4, 0xff00ff00);
    auto a = make<Bitmap>(shared), b = make<Bitmap>(shared);
    a->editablePixels().applyColorTransform({0, 0, 4, 4}, ColorTransform::tint(0xff0000, 1));
    EXPECT_EQ(a->pixelData()->getPixel32(1, 1), 0xffff0000u);
    EXPECT_EQ(b->pixelData()->getPixel32(1, 1), 0xff00ff00u);
    EXPECT_EQ(shared->getPixel32(1, 1), 0xff00ff00u);
    auto piece = shared->copyRect({2, 2, 10, 10});  // clipped to the picture
    EXPECT_EQ(piece->width(), 2);
    EXPECT_EQ(piece->getPixel32(1, 1), 0xff00ff00u);
}

TEST(PixelData, PixelsThatCanBeReadAgainAreDroppedAndReadOnNextUse) {
    int reads = 0;
    int width = 4;
    auto picture = PixelData::create(4, 4, 0xff102030);
    picture->setReload([&] {
        ++reads;
        return PixelData::create(width, 4, 0xff102030);
    });
    EXPECT_TRUE(picture->opaque());
    picture->dropPixels();
    EXPECT_TRUE(picture->pixelsDropped());
    EXPECT_TRUE(picture->hasPixels());
    EXPECT_TRUE(picture->opaque());  // known without reading
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(picture->getPixel32(1, 1), 0xff102030u);
    EXPECT_EQ(picture->pixels().size(), 16u);
    EXPECT_EQ(reads, 1);
    // Changed pixels cannot be read again: they stay.
    picture->setPixel32(0, 0, 0x00000000);
    picture->dropPixels();
    EXPECT_FALSE(picture->pixelsDropped());
    EXPECT_FALSE(picture->opaque());
    // A file that no longer matches leaves a picture known by its size only.
    auto other = PixelData::create(4, 4, 0x80ffffff);
    other->setReload([&] { return PixelData::create(width, 4, 0); });
    width = 5;
    other->dropPixels();
    EXPECT_EQ(other->getPixel32(0, 0), 0xffffffffu);
    // Without a way back, nothing is dropped.
    auto made = PixelData::create(2, 2, 0xff000000);
    made->dropPixels();
    EXPECT_FALSE(made->pixelsDropped());
}

// A large picture dark all round a small opening (a torch's mask) keeps the opening when it lets
// its pixels go: a tap's hit test reads its alpha without reading the file again.
TEST(PixelData, ALargePictureOfOneColourButASmallPartKeepsThatPart) {
    int reads = 0;
    auto made = [] {
        auto p = PixelData::create(1200, 1000, 0xff101010);
        p->fillRect({500, 400, 60, 50}, 0x00000000);
        p->setPixel32(530, 420, 0x80ffffff);
        return p;
    };
    auto fresh = made();
    std::shared_ptr<PixelData> loaded = std::make_shared<PixelData>(1200, 1000, fresh->pixels());
    loaded->setReload([&] {
        ++reads;
        return made();
    });
    loaded->dropPixels();
    ASSERT_TRUE(loaded->pixelsDropped());
    EXPECT_EQ(loaded->alphaAt(0, 0), 0xff);
    EXPECT_EQ(loaded->alphaAt(1199, 999), 0xff);
    EXPECT_EQ(loaded->alphaAt(500, 400), 0);
    EXPECT_EQ(loaded->getPixel32(530, 420), 0x80ffffffu);
    EXPECT_EQ(loaded->getPixel32(499, 400), 0xff101010u);
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(loaded->pixels(), fresh->pixels());  // the whole picture, made again from the part
    EXPECT_EQ(reads, 0);
    // A part larger than a sixteenth of the picture is not kept.
    auto wide = std::make_shared<PixelData>(1200, 1000, fresh->pixels());
    wide->fillRect({0, 0, 600, 500}, 0x00000000);
    auto wideCopy = std::make_shared<PixelData>(1200, 1000, wide->pixels());
    wideCopy->setReload([&] {
        ++reads;
        return std::make_shared<PixelData>(1200, 1000, wide->pixels());
    });
    wideCopy->dropPixels();
    EXPECT_EQ(wideCopy->alphaAt(0, 0), 0);
    EXPECT_EQ(reads, 1);
}

TEST(Graphics, FillsAndBounds) {
    Graphics g;
    g.lineStyle(2, 0xffffff);
    g.beginFill(0x000000, 0);  // alpha 0 still fills
    g.drawRoundRect(0, 0, 100, 60, 40);
    g.endFill();
    g.lineStyleNone();
    g.beginFill(0x00ff00);
    g.moveTo(200, 0);
    g.lineTo(260, 0);
    g.lineTo(230, 50);
    g.endFill();
    g.lineStyle(4);
    g.drawCircle(400, 400, 10);  // outline only: no hit area
    struct Case {
        Point p;
        bool hit;
    };
    const std::vector<Case> cases = {{{50, 30}, true},   {{2, 2}, false},      {{20, 2}, true},
                                     {{230, 10}, true},  {{250, 40}, false},   {{400, 400}, false},
                                     {{101, 30}, false}, {{230, 49}, true}};
    for (const auto& c : cases) EXPECT_EQ(g.hitFill(c.p), c.hit) << c.p.x << "," << c.p.y;
    expectNear(g.bounds(), {-1, -1, 413, 413});
    g.clear();
    EXPECT_FALSE(g.hasBounds());
}

// Figures of one fill are filled even-odd: a circle drawn inside a rectangle is an opening.
TEST(Graphics, FiguresOfOneFillAreFilledEvenOdd) {
    Graphics g;
    g.beginFill(0);
    g.drawRect(0, 0, 200, 200);
    g.drawCircle(100, 100, 50);
    g.beginFill(0);  // a fill of its own: no opening
    g.drawRect(300, 0, 100, 100);
    g.beginFill(0);
    g.drawCircle(350, 50, 20);
    g.drawRect(600, 200, -100, -100);  // normalised
    g.endFill();
    struct Case {
        Point p;
        bool hit;
    };
    const std::vector<Case> cases = {{{100, 100}, false}, {{10, 10}, true},  {{100, 40}, true},
                                     {{350, 50}, true},   {{550, 150}, true}, {{450, 150}, false}};
    for (const auto& c : cases) EXPECT_EQ(g.hitFill(c.p), c.hit) << c.p.x << "," << c.p.y;
    expectNear(g.bounds(), {0, 0, 600, 200});
}

TEST(MovieClip, PlaysOneFramePerStageFrameOnlyOnTheStage) {
    Runtime runtime;
    auto clip = make<MovieClip>(5);
    runtime.clock().advanceFrames(3);
    EXPECT_EQ(clip->currentFrame(), 1);  // off the stage: still
    runtime.stage().addChild(clip);
    runtime.clock().advanceFrames(3);
    EXPECT_EQ(clip->currentFrame(), 4);
    runtime.clock().advanceFrames(2);
    EXPECT_EQ(clip->currentFrame(), 1);  // loops
    clip->loop = false;
    std::vector<int> scripted;
    clip->addFrameScript(5, [&] { scripted.push_back(clip->currentFrame()); });
    runtime.clock().advanceFrames(10);
    EXPECT_EQ(clip->currentFrame(), 5);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(scripted, std::vector<int>{5});
    clip->gotoAndStop(99);
    EXPECT_EQ(clip->currentFrame(), 5);
    clip->setProperty("frame", 2.4);
    EXPECT_EQ(clip->currentFrame(), 2);
    clip->gotoAndPlay(1);
    runtime.clock().advanceFrames(1);
    EXPECT_EQ(clip->currentFrame(), 2);
}

TEST(MovieClip, FramesFromASourceAreReadWhenShownAndLetGoOnceItPlayedThrough) {
    Runtime runtime;
    std::map<int, int> reads;
    std::vector<std::weak_ptr<const PixelData>> made(4);
    auto clip = make<MovieClip>(4, [&](int frame) {
        ++reads[frame];
        auto picture = std::make_shared<const PixelData>(8, 8);
        made[frame - 1] = picture;
        return picture;
    });
    clip->loop = false;
    EXPECT_TRUE(reads.empty());
    runtime.stage().addChild(clip);
    for (int frame = 1; frame <= 4; ++frame) {
        ASSERT_TRUE(clip->framePicture()) << frame;
        EXPECT_EQ(clip->framePicture(), clip->framePicture());  // read once while shown
        runtime.clock().advanceFrames(1);
    }
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(reads, (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));
    // Stopped at its end, it keeps the last frame only; sent back, it reads the first again.
    EXPECT_TRUE(made[0].expired());
    EXPECT_FALSE(made[3].expired());
    clip->gotoAndStop(1);
    EXPECT_TRUE(clip->framePicture());
    EXPECT_EQ(reads[1], 2);
}

// A frame script may take clips off their container: every other clip still plays its frame, and
// one taken off before its turn plays no more.
TEST(MovieClip, FrameScriptsThatRemoveClipsSkipNoSibling) {
    Runtime runtime;
    auto nest = make<Sprite>();
    runtime.stage().addChild(nest);
    std::vector<std::shared_ptr<MovieClip>> clips;
    for (int i = 0; i < 4; ++i) clips.push_back(make<MovieClip>(10));
    for (const auto& clip : clips) nest->addChild(clip);
    clips[0]->addFrameScript(2, [&] { clips[0]->removeFromParent(); });
    clips[1]->addFrameScript(2, [&] { clips[2]->removeFromParent(); });
    runtime.clock().advanceFrames(2);
    std::vector<int> frames;
    for (const auto& clip : clips) frames.push_back(clip->currentFrame());
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 1, 3}));
}

// The stage plays its clips in the order of the tree (a clip before its children), whatever order
// they joined in, and follows reorders and moves.
TEST(MovieClip, PlayInTreeOrderThroughReordersAndMoves) {
    Runtime runtime;
    auto nest = make<Sprite>();
    std::map<std::string, std::shared_ptr<MovieClip>> clips;
    std::string order;
    for (const char* name : {"c", "p", "b", "a"}) {
        auto clip = make<MovieClip>(1000);
        for (int frame = 2; frame <= 1000; ++frame) clip->addFrameScript(frame, [&order, name] { order += name; });
        clips[name] = clip;
    }
    runtime.stage().addChild(clips["c"]);  // on the stage first, then moved into a later clip
    runtime.stage().addChild(nest);
    nest->addChild(clips["a"]);
    nest->addChild(clips["b"]);
    runtime.stage().addChild(clips["p"]);
    clips["p"]->addChild(clips["c"]);
    const auto frameOrder = [&] {
        order.clear();
        runtime.clock().advanceFrames(1);
        return order;
    };
    EXPECT_EQ(frameOrder(), "abpc");
    nest->swapChildren(clips["a"].get(), clips["b"].get());
    runtime.stage().setChildIndex(clips["p"].get(), 0);
    EXPECT_EQ(frameOrder(), "pcba");
    clips["p"]->addChild(clips["a"]);
    EXPECT_EQ(frameOrder(), "pcab");
}

// Only clips on the stage that are playing are on its list: joining, leaving, stopping and
// starting again each take effect by the next frame, one frame per stage frame, and a clip that
// left is not held.
TEST(MovieClip, TheStageListsThePlayingClipsOnIt) {
    Runtime runtime;
    auto& listed = runtime.stage().playingClips();
    auto room = make<Sprite>();
    runtime.stage().addChild(room);
    auto clip = make<MovieClip>(50);
    room->addChild(clip);
    room->addChild(make<MovieClip>(1));  // one frame: nothing to play
    auto stopped = make<MovieClip>(50);
    stopped->stop();
    room->addChild(stopped);
    EXPECT_EQ(listed.size(), 1u);

    room->removeFromParent();
    runtime.stage().addChild(room);  // back in the same frame: still one frame per frame
    runtime.clock().advanceFrames(2);
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_EQ(stopped->currentFrame(), 1);

    stopped->play();
    clip->stop();
    runtime.clock().advanceFrames(1);
    EXPECT_EQ(listed.size(), 1u);
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_EQ(stopped->currentFrame(), 2);
    clip->gotoAndPlay(10);
    runtime.clock().advanceFrames(1);
    EXPECT_EQ(clip->currentFrame(), 11);

    // A script adding a clip: it starts on the next frame.
    auto late = make<MovieClip>(50);
    clip->addFrameScript(12, [&] { room->addChild(late); });
    runtime.clock().advanceFrames(1);
    EXPECT_EQ(late->currentFrame(), 1);
    runtime.clock().advanceFrames(1);
    EXPECT_EQ(late->currentFrame(), 2);

    // Taken off with its room: still, let go of, and not kept alive by the list.
    std::weak_ptr<MovieClip> gone = late;
    late.reset();
    runtime.stage().removeChild(room.get());
    runtime.clock().advanceFrames(1);
    EXPECT_EQ(clip->currentFrame(), 13);
    EXPECT_EQ(listed.size(), 0u);
    room->removeChildren();
    EXPECT_TRUE(gone.expired());
}

}  // namespace
