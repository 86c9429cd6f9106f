#include "platform/library/Library.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/core/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MovieClip.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"

namespace platform {
namespace {

const std::string kFixture = std::string(GLOAMHALL_TEST_DATA) + "/fixture_manifest.json";

Library& fixtureLibrary(Runtime& rt) {
    EXPECT_TRUE(rt.library().loadManifest(kFixture));
    return rt.library();
}

// Pixels filled with one colour per symbol, with a count of the reads.
class FakeLoader : public PixelLoader {
public:
    std::shared_ptr<PixelData> load(const SymbolDefinition& symbol, int frame) override {
        ++reads[symbol.name + "#" + std::to_string(frame)];
        if (symbol.name == "key") return nullptr;  // a missing file
        return PixelData::create(symbol.width, symbol.height, 0xff00ff00);
    }
    std::map<std::string, int> reads;
};

TEST(Library, ReadsTheManifestByExactName) {
    Runtime rt;
    Library& lib = fixtureLibrary(rt);
    EXPECT_EQ(lib.size(), 12u);

    const SymbolDefinition* apple = lib.getDefinition("apple");
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(apple->kind, SymbolKind::Picture);
    EXPECT_EQ(apple->width, 64);
    EXPECT_EQ(apple->height, 58);
    EXPECT_EQ(apple->source, "items/apple.png");
    EXPECT_EQ(lib.getDefinition("Apple"), nullptr);
    EXPECT_EQ(lib.getDefinition("apple "), nullptr);
    EXPECT_EQ(lib.getDefinition("pear"), nullptr);

    const SymbolDefinition* glint = lib.getDefinition("glint");
    ASSERT_NE(glint, nullptr);
    EXPECT_EQ(glint->kind, SymbolKind::Clip);
    EXPECT_EQ(glint->frameCount, 20);
    EXPECT_FALSE(glint->loop);

    const SymbolDefinition* button = lib.getDefinition("play_button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->upState, "play_up");
    EXPECT_EQ(button->hitState, "play_hit");

    const SymbolDefinition* panel = lib.getDefinition("panel");
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->parts.size(), 3u);
    EXPECT_EQ(panel->parts[1].symbol, "key");
    EXPECT_EQ(panel->parts[1].x, 100);
    EXPECT_EQ(panel->parts[1].name, "key");

    EXPECT_EQ(lib.getDefinition("click")->kind, SymbolKind::Sound);
    EXPECT_EQ(lib.getDefinition("_TimesBd")->source, "fonts/LiberationSerif-Bold.ttf");
}

TEST(Library, SkipsBadEntriesAndKeepsTheRest) {
    Runtime rt;
    Library& lib = rt.library();
    const char* manifest = R"({"symbols": [
        {"name": "good", "kind": "picture", "width": 10, "height": 12},
        "not an object",
        {"kind": "picture", "width": 10, "height": 10},
        {"name": "", "kind": "picture", "width": 10, "height": 10},
        {"name": "odd_kind", "kind": "vector", "width": 10, "height": 10},
        {"name": "no_size", "kind": "picture"},
        {"name": "flat", "kind": "picture", "width": 10, "height": 0},
        {"name": "negative", "kind": "picture", "width": 10, "height": -4},
        {"name": "text_size", "kind": "picture", "width": "10", "height": 10},
        {"name": "half_pixel", "kind": "picture", "width": 10.5, "height": 10},
        {"name": "no_frames", "kind": "clip", "width": 10, "height": 10},
        {"name": "zero_frames", "kind": "clip", "frames": 0},
        {"name": "odd_loop", "kind": "clip", "frames": 3, "loop": "yes"},
        {"name": "stateless", "kind": "button"},
        {"name": "no_up", "kind": "button", "states": {"over": "good"}},
        {"name": "partless", "kind": "container"},
        {"name": "bad_part", "kind": "container", "parts": [{"x": 1}]},
        {"name": "bad_part_x", "kind": "container", "parts": [{"symbol": "good", "x": "left"}]},
        {"name": "mute", "kind": "sound"},
        {"name": "good", "kind": "picture", "width": 99, "height": 99},
        {"name": "logic_clip", "kind": "clip", "frames": 93, "extra": "ignored"},
        {"name": "empty_box", "kind": "container", "parts": []}
    ]})";
    EXPECT_TRUE(lib.loadManifestText(manifest, "test manifest"));
    EXPECT_EQ(lib.names(), (std::vector<std::string>{"empty_box", "good", "logic_clip"}));
    EXPECT_EQ(lib.getDefinition("good")->width, 10);  // the first of two definitions stays
}

TEST(Library, AFileThatIsNoManifestLeavesTheLibraryEmpty) {
    Runtime rt;
    Library& lib = fixtureLibrary(rt);
    EXPECT_FALSE(lib.loadManifest(std::string(GLOAMHALL_TEST_DATA) + "/malformed_manifest.json"));
    EXPECT_EQ(lib.size(), 0u);
    EXPECT_EQ(lib.getDefinition("apple"), nullptr);  // even what the broken file had before it broke

    for (const char* text : {"", "[1, 2]", "{\"symbols\": {}}", "{\"pictures\": []}", "null"}) {
        fixtureLibrary(rt);
        EXPECT_FALSE(lib.loadManifestText(text)) << text;
        EXPECT_EQ(lib.size(), 0u) << text;
    }
    fixtureLibrary(rt);
    EXPECT_FALSE(lib.loadManifest(std::string(GLOAMHALL_TEST_DATA) + "/no_such_manifest.json"));
    EXPECT_EQ(lib.size(), 0u);
}

TEST(Library, CreatesAFreshObjectOfEachKind) {
    Runtime rt;
    Library& lib = fixtureLibrary(rt);

    auto picture = std::dynamic_pointer_cast<Bitmap>(lib.create("apple"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 64);
    EXPECT_EQ(picture->height(), 58);
    EXPECT_NE(lib.create("apple"), picture);

    auto clip = std::dynamic_pointer_cast<MovieClip>(lib.create("glint"));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->totalFrames(), 20);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(clip->loop);
    clip->gotoAndStop(20);
    ASSERT_NE(clip->framePicture(), nullptr);
    EXPECT_EQ(clip->framePicture()->width(), 80);
    EXPECT_EQ(clip->width(), 80);

    auto button = std::dynamic_pointer_cast<SimpleButton>(lib.create("play_button"));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->upState, nullptr);
    ASSERT_NE(button->downState, nullptr);
    ASSERT_NE(button->hitTestState, nullptr);
    EXPECT_NE(button->overState, nullptr);
    EXPECT_EQ(button->downState->width(), 118);
    EXPECT_EQ(button->hitTestState->width(), 130);
    EXPECT_EQ(button->width(), 120);  // the up state shows
    EXPECT_TRUE(button->hitContent({125, 45}));  // inside the larger hit state only

    auto panel = std::dynamic_pointer_cast<Sprite>(lib.create("panel"));
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->numChildren(), 3);
    DisplayObject* key = panel->getChildByName("key");
    ASSERT_NE(dynamic_cast<Bitmap*>(key), nullptr);
    EXPECT_EQ(key->x(), 100);
    EXPECT_EQ(key->y(), 30);
    EXPECT_NE(dynamic_cast<MovieClip*>(panel->getChildByName("sparkle")), nullptr);
    EXPECT_EQ(panel->getChildIndex(panel->getChildByName("fruit")), 0);  // parts stack bottom first
    EXPECT_EQ(panel->getBounds(panel.get()), (Rectangle{10, 10, 270, 68}));

    EXPECT_EQ(lib.create("click"), nullptr);     // sounds and fonts are definitions only
    EXPECT_EQ(lib.create("_TimesBd"), nullptr);
    EXPECT_EQ(lib.create("missing"), nullptr);
    EXPECT_EQ(lib.create("APPLE"), nullptr);
}

TEST(Library, InstancesSharePixelsUntilOneChangesThem) {
    Runtime rt;
    Library& lib = fixtureLibrary(rt);
    auto first = std::dynamic_pointer_cast<Bitmap>(lib.create("apple"));
    auto second = std::dynamic_pointer_cast<Bitmap>(lib.create("apple"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->pixelData(), second->pixelData());
    EXPECT_EQ(first->pixelData(), lib.pixels("apple"));
    EXPECT_FALSE(first->pixelData()->hasPixels());  // headless: known by size only

    // An in-place tint of one instance never reaches the others or later ones.
    first->editablePixels().applyColorTransform({0, 0, 64, 58}, ColorTransform::tint(0xff0000, 1));
    EXPECT_NE(first->pixelData(), second->pixelData());
    EXPECT_EQ(first->pixelData()->getPixel32(5, 5), 0xffff0000u);
    EXPECT_EQ(second->pixelData()->getPixel32(5, 5), 0xffffffffu);
    auto third = std::dynamic_pointer_cast<Bitmap>(lib.create("apple"));
    EXPECT_EQ(third->pixelData(), second->pixelData());
    EXPECT_EQ(first->width(), 64);
}

TEST(Library, ReadsPixelsOnceWhileTheyAreShown) {
    Runtime rt;
    Library& lib = fixtureLibrary(rt);
    auto loader = std::make_shared<FakeLoader>();
    lib.setPixelLoader(loader);

    auto a = std::dynamic_pointer_cast<Bitmap>(lib.create("apple"));
    auto b = std::dynamic_pointer_cast<Bitmap>(lib.create("apple"));
    EXPECT_EQ(loader->reads["apple#1"], 1);
    EXPECT_EQ(a->pixelData(), b->pixelData());
    EXPECT_EQ(a->pixelData()->getPixel32(0, 0), 0xff00ff00u);
    EXPECT_EQ(a->pixelData()->source, "apple");

    // A clip's frames are read when first shown, once for every instance.
    auto glint = std::dynamic_pointer_cast<MovieClip>(lib.create("glint"));
    auto again = std::dynamic_pointer_cast<MovieClip>(lib.create("glint"));
    ASSERT_TRUE(glint && again);
    EXPECT_EQ(loader->reads["glint#1"], 0);
    EXPECT_EQ(glint->framePicture(), again->framePicture());
    again->gotoAndStop(20);
    EXPECT_EQ(again->framePicture(), lib.pixels("glint", 20));
    EXPECT_EQ(loader->reads["glint#1"], 1);
    EXPECT_EQ(loader->reads["glint#20"], 1);
    EXPECT_EQ(loader->reads["glint#2"], 0);
    // Small pictures stay a while after nothing shows them; a large one's memory goes at once.
    glint.reset();
    again.reset();
    std::dynamic_pointer_cast<MovieClip>(lib.create("glint"))->framePicture();
    EXPECT_EQ(loader->reads["glint#1"], 1);
    SymbolDefinition backdrop;
    backdrop.name = "backdrop";
    backdrop.kind = SymbolKind::Picture;
    backdrop.width = 1024, backdrop.height = 600;
    ASSERT_TRUE(lib.add(backdrop));
    auto shown = lib.create("backdrop");
    EXPECT_EQ(lib.pixels("backdrop"), std::dynamic_pointer_cast<Bitmap>(shown)->pixelData());
    EXPECT_EQ(loader->reads["backdrop#1"], 1);
    shown.reset();
    lib.create("backdrop");
    EXPECT_EQ(loader->reads["backdrop#1"], 2);
    EXPECT_EQ(lib.pixels("glint", 21), nullptr);
    EXPECT_EQ(lib.pixels("click"), nullptr);

    // A missing file still gives a picture of the manifest's size.
    auto key = std::dynamic_pointer_cast<Bitmap>(lib.create("key"));
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->width(), 90);
    EXPECT_FALSE(key->pixelData()->hasPixels());

    lib.setPixelLoader(nullptr);  // pixels read before stay with their objects
    EXPECT_FALSE(lib.pixels("apple")->hasPixels());
    EXPECT_TRUE(a->pixelData()->hasPixels());
}

// What the benchmark tells of a screen's pictures: counted while something holds them in memory,
// no longer once the screen that showed them is gone or their copy on the device stands in.
TEST(Library, CountsThePixelsItHoldsUntilTheScreenLetsThemGo) {
    Runtime rt;
    Library& lib = fixtureLibrary(rt);
    lib.setPixelLoader(std::make_shared<FakeLoader>());
    SymbolDefinition backdrop;
    backdrop.name = "backdrop";
    backdrop.kind = SymbolKind::Picture;
    backdrop.width = 1024, backdrop.height = 600;
    ASSERT_TRUE(lib.add(backdrop));
    const std::size_t before = lib.decodedBytes();
    constexpr std::size_t kBackdrop = 1024 * 600 * 4;

    auto screen = std::dynamic_pointer_cast<Bitmap>(lib.create("backdrop"));
    auto again = lib.create("backdrop");
    EXPECT_EQ(lib.decodedBytes(), before + kBackdrop);  // two instances, one copy
    screen->pixelData()->dropPixels();
    EXPECT_EQ(lib.decodedBytes(), before);
    screen->pixelData()->getPixel32(1, 1);  // read again from its file
    EXPECT_EQ(lib.decodedBytes(), before + kBackdrop);
    screen.reset();
    again.reset();
    EXPECT_EQ(lib.decodedBytes(), before);
}

TEST(Library, AContainerThatHoldsItselfEnds) {
    Runtime rt;
    Library& lib = rt.library();
    ASSERT_TRUE(lib.loadManifestText(R"({"symbols": [
        {"name": "loop", "kind": "container", "parts": [{"symbol": "loop"}]},
        {"name": "echo", "kind": "button", "states": {"up": "echo"}}]})"));
    auto made = std::dynamic_pointer_cast<Sprite>(lib.create("loop"));
    ASSERT_NE(made, nullptr);
    int depth = 0;
    for (DisplayObject* node = made.get(); auto* sprite = dynamic_cast<Sprite*>(node);) {
        ++depth;
        node = sprite->numChildren() ? sprite->getChildAt(0) : nullptr;
    }
    EXPECT_LT(depth, 100);
    EXPECT_NE(lib.create("echo"), nullptr);
}

// Symbols that name themselves more than once, or make a great many objects, are made in bounded
// time: a symbol met again on its own path is left out, and one creation makes at most so many
// objects and frames.
TEST(Library, SymbolsThatMultiplyStayBounded) {
    Runtime rt;
    Library& lib = rt.library();
    std::string many = R"({"name": "crowd", "kind": "container", "parts": [)";
    for (int i = 0; i < 2000; ++i) many += std::string(i ? "," : "") + R"({"symbol": "film"})";
    many += "]}";
    ASSERT_TRUE(lib.loadManifestText(R"({"symbols": [
        {"name": "twin", "kind": "button", "states": {"up": "twin", "over": "twin", "down": "twin", "hit": "twin"}},
        {"name": "pair", "kind": "container", "parts": [{"symbol": "pair"}, {"symbol": "pair"}, {"symbol": "dot"}]},
        {"name": "outer", "kind": "container", "parts": [{"symbol": "inner"}, {"symbol": "inner"}]},
        {"name": "inner", "kind": "container", "parts": [{"symbol": "outer"}, {"symbol": "dot"}]},
        {"name": "dot", "kind": "picture", "width": 2, "height": 2},
        {"name": "film", "kind": "clip", "width": 4, "height": 4, "frames": 1000000},
        )" + many + "]}"));

    auto pair = std::dynamic_pointer_cast<Sprite>(lib.create("pair"));
    ASSERT_NE(pair, nullptr);
    ASSERT_EQ(pair->numChildren(), 1);  // only the dot: pair inside pair is left out
    EXPECT_NE(dynamic_cast<Bitmap*>(pair->getChildAt(0)), nullptr);

    auto outer = std::dynamic_pointer_cast<Sprite>(lib.create("outer"));
    ASSERT_NE(outer, nullptr);
    ASSERT_EQ(outer->numChildren(), 2);
    auto* inner = dynamic_cast<Sprite*>(outer->getChildAt(0));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->numChildren(), 1);  // its dot; outer again is on its own path

    auto twin = std::dynamic_pointer_cast<SimpleButton>(lib.create("twin"));
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->upState, nullptr);
    EXPECT_EQ(twin->hitTestState, nullptr);

    // A clip of the most frames a manifest may give, two thousand times over.
    EXPECT_EQ(lib.create("film"), nullptr);
    auto crowd = std::dynamic_pointer_cast<Sprite>(lib.create("crowd"));
    ASSERT_NE(crowd, nullptr);
    EXPECT_EQ(crowd->numChildren(), 0);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A loader whose pictures read ahead come back only when the test says, as a worker's would
// (a load meanwhile takes them over, so they are not counted as reads here).
class LateLoader : public FakeLoader {
public:
    void loadAhead(const SymbolDefinition& symbol, int frame, Loaded done) override {
        waiting.emplace_back(symbol.name, [symbol, done] { done(PixelData::create(symbol.width, symbol.height)); });
    }
    std::vector<std::pair<std::string, std::function<void()>>> waiting;
};

TEST(Library, PicturesReadAheadAreKeptUntilAScreenTakesThemOrTheWayChanges) {
    Runtime rt;
    Library& lib = fixtureLibrary(rt);
    auto loader = std::make_shared<FakeLoader>();
    lib.setPixelLoader(loader);
    for (const char* name : {"big_a", "big_b"}) {
        SymbolDefinition big;
        big.name = name;
        big.width = 1024, big.height = 768;
        ASSERT_TRUE(lib.add(big));
    }
    std::vector<std::shared_ptr<const PixelData>> ready;
    lib.onReadAhead([&](const std::shared_ptr<const PixelData>& picture) { ready.push_back(picture); });

    // Clips, buttons, sounds and unknown names are left out; each picture is read once.
    lib.readAhead({"big_a", "big_b", "glint", "play_button", "click", "nothing", "big_a"});
    EXPECT_EQ(loader->reads["big_a#1"], 1);
    EXPECT_EQ(loader->reads["big_b#1"], 1);
    EXPECT_EQ(loader->reads.count("glint#1"), 0u);
    ASSERT_EQ(ready.size(), 2u);
    EXPECT_EQ(lib.heldAhead(), 2u);
    EXPECT_EQ(ready[0]->source, "big_a");

    // The screen that shows it takes it as read, and holds it from then on.
    auto shown = std::dynamic_pointer_cast<Bitmap>(lib.create("big_a"));
    EXPECT_EQ(shown->pixelData(), ready[0]);
    EXPECT_EQ(loader->reads["big_a#1"], 1);
    EXPECT_EQ(lib.heldAhead(), 1u);

    // A later read-ahead that leaves one out lets it go; one shown now is kept through a change.
    std::weak_ptr<const PixelData> b = ready[1];
    ready.clear();
    lib.readAhead({"big_a", "room"});
    EXPECT_TRUE(b.expired());
    EXPECT_EQ(lib.heldAhead(), 2u);
    EXPECT_EQ(ready.size(), 1u);  // the room's; big_a was on the device already
    shown.reset();
    EXPECT_EQ(lib.pixels("big_a")->source, "big_a");
    EXPECT_EQ(loader->reads["big_a#1"], 1);
    EXPECT_EQ(loader->reads["big_b#1"], 1);
}

TEST(Library, APictureStillOnItsWayIsReadOnceAndOnlyWhileWanted) {
    Runtime rt;
    Library& lib = fixtureLibrary(rt);
    auto loader = std::make_shared<LateLoader>();
    lib.setPixelLoader(loader);
    int ready = 0;
    lib.onReadAhead([&](const std::shared_ptr<const PixelData>&) { ++ready; });

    lib.readAhead({"room", "apple"});
    lib.readAhead({"room", "apple"});  // asked again while on the way: still one read each
    ASSERT_EQ(loader->waiting.size(), 2u);
    // Asked for meanwhile: the loader hands it over there, and its late arrival changes nothing.
    auto room = lib.pixels("room");
    EXPECT_EQ(loader->reads["room#1"], 1);
    lib.readAhead({"key"});  // the player went another way: the apple is not wanted now
    for (std::size_t i = 0; i < 2; ++i) loader->waiting[i].second();
    EXPECT_EQ(ready, 0);
    EXPECT_EQ(lib.pixels("room"), room);
    EXPECT_EQ(lib.heldAhead(), 0u);
}

}  // namespace
}  // namespace platform
