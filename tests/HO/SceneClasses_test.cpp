// The room classes made by their names, as the story makes them: each builds the layout its play
// mode and coin flip pick, with its room's weather and, torch-lit, its cover, and each can be won.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <pugixml.hpp>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "HO/LayoutDocs.h"
#include "HO/SceneHO_1.h"
#include "HO/SceneHO_10.h"
#include "HO/SceneHO_10_hide.h"
#include "HO/SceneHO_11.h"
#include "HO/SceneHO_11_hide.h"
#include "HO/SceneHO_12.h"
#include "HO/SceneHO_12_hide.h"
#include "HO/SceneHO_13.h"
#include "HO/SceneHO_13_hide.h"
#include "HO/SceneHO_14.h"
#include "HO/SceneHO_14_hide.h"
#include "HO/SceneHO_15.h"
#include "HO/SceneHO_15_hide.h"
#include "HO/SceneHO_16.h"
#include "HO/SceneHO_16_hide.h"
#include "HO/SceneHO_17.h"
#include "HO/SceneHO_17_hide.h"
#include "HO/SceneHO_1_hide.h"
#include "HO/SceneHO_2.h"
#include "HO/SceneHO_2_hide.h"
#include "HO/SceneHO_3.h"
#include "HO/SceneHO_4.h"
#include "HO/SceneHO_4_hide.h"
#include "HO/SceneHO_5.h"
#include "HO/SceneHO_5_hide.h"
#include "HO/SceneHO_6.h"
#include "HO/SceneHO_7.h"
#include "HO/SceneHO_7_hide.h"
#include "HO/SceneHO_8.h"
#include "HO/SceneHO_8_hide.h"
#include "HO/SceneHO_9.h"
#include "HO/SceneHO_9_hide.h"
#include "display/LeafsManager.h"
#include "display/Rain.h"
#include "display/RainManager.h"
#include "hoengine/AutoPlayer.h"
#include "hoengine/HoItem.h"
#include "hoengine/HoSceneFixture.h"
#include "hoengine/MemoScreen.h"
#include "platform/core/ClassRegistry.h"
#include "platform/files/AssetFiles.h"
#include "platform/files/LibraryPixelLoader.h"
#include "support/LogCapture.h"

namespace {

constexpr int F = LayoutDocs::FRENZY;

struct RoomClass {
    std::string name;
    const std::type_info& type;
    int room;
    bool spyglass;
};

void PrintTo(const RoomClass& c, std::ostream* os) {
    *os << c.name;
}

// The names are the story's; naming each class's type links its registration.
const std::vector<RoomClass> kClasses = {
    {"HO.SceneHO_1", typeid(SceneHO_1), 1, false},
    {"HO.SceneHO_1_hide", typeid(SceneHO_1_hide), 1, true},
    {"HO.SceneHO_2", typeid(SceneHO_2), 2, false},
    {"HO.SceneHO_2_hide", typeid(SceneHO_2_hide), 2, true},
    {"HO.SceneHO_3", typeid(SceneHO_3), 3, false},
    {"HO.SceneHO_4", typeid(SceneHO_4), 4, false},
    {"HO.SceneHO_4_hide", typeid(SceneHO_4_hide), 4, true},
    {"HO.SceneHO_5", typeid(SceneHO_5), 5, false},
    {"HO.SceneHO_5_hide", typeid(SceneHO_5_hide), 5, true},
    {"HO.SceneHO_6", typeid(SceneHO_6), 6, false},
    {"HO.SceneHO_7", typeid(SceneHO_7), 7, false},
    {"HO.SceneHO_7_hide", typeid(SceneHO_7_hide), 7, true},
    {"HO.SceneHO_8", typeid(SceneHO_8), 8, false},
    {"HO.SceneHO_8_hide", typeid(SceneHO_8_hide), 8, true},
    {"HO.SceneHO_9", typeid(SceneHO_9), 9, false},
    {"HO.SceneHO_9_hide", typeid(SceneHO_9_hide), 9, true},
    {"HO.SceneHO_10", typeid(SceneHO_10), 10, false},
    {"HO.SceneHO_10_hide", typeid(SceneHO_10_hide), 10, true},
    {"HO.SceneHO_11", typeid(SceneHO_11), 11, false},
    {"HO.SceneHO_11_hide", typeid(SceneHO_11_hide), 11, true},
    {"HO.SceneHO_12", typeid(SceneHO_12), 12, false},
    {"HO.SceneHO_12_hide", typeid(SceneHO_12_hide), 12, true},
    {"HO.SceneHO_13", typeid(SceneHO_13), 13, false},
    {"HO.SceneHO_13_hide", typeid(SceneHO_13_hide), 13, true},
    {"HO.SceneHO_14", typeid(SceneHO_14), 14, false},
    {"HO.SceneHO_14_hide", typeid(SceneHO_14_hide), 14, true},
    {"HO.SceneHO_15", typeid(SceneHO_15), 15, false},
    {"HO.SceneHO_15_hide", typeid(SceneHO_15_hide), 15, true},
    {"HO.SceneHO_16", typeid(SceneHO_16), 16, false},
    {"HO.SceneHO_16_hide", typeid(SceneHO_16_hide), 16, true},
    {"HO.SceneHO_17", typeid(SceneHO_17), 17, false},
    {"HO.SceneHO_17_hide", typeid(SceneHO_17_hide), 17, true},
};

bool snows(int room) {
    return room == 1 || room == 4;
}
bool rains(int room) {
    return room == 3 || room == 8;
}

// The symbols of a layout document's assets of one type, in document order.
std::vector<std::string> symbols(int room, int layout, bool spyglass, const std::string& type) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(LayoutDocs::get(room, layout, spyglass).c_str()));
    std::vector<std::string> out;
    for (const auto& asset : doc.child("data").children("asset"))
        if (type == asset.attribute("type").value()) out.emplace_back(asset.attribute("name").value());
    return out;
}

// The game's own mask picture, so that the torch's opening is where a player sees it, and the
// rooms' own foreground pictures, so that taps pass their clear parts as a player's do; the other
// pictures stay known by their size.
class MaskPixels : public platform::PixelLoader {
public:
    explicit MaskPixels(platform::Runtime& runtime) {
        auto files = platform::make<platform::AssetFiles>(GLOAMHALL_ASSETS_DIR, runtime.queuePtr());
        files->setSynchronous(true);
        _files = std::make_shared<platform::LibraryPixelLoader>(files);
    }
    std::shared_ptr<platform::PixelData> load(const platform::SymbolDefinition& symbol, int frame) override {
        const std::string& n = symbol.name;
        const bool foreground = n.starts_with("postage_stamp_14_") || n.starts_with("tie_") ||
                                (n.starts_with("deco_") && !n.ends_with("_0"));
        if (n == "maska_art" || foreground) return _files->load(symbol, frame);
        return std::make_shared<platform::PixelData>(symbol.width, symbol.height);
    }

private:
    std::shared_ptr<platform::LibraryPixelLoader> _files;
};

class SceneClasses : public testing_support::HoSceneFixture {
protected:
    SceneClasses() { h.runtime().library().setPixelLoader(std::make_shared<MaskPixels>(h.runtime())); }
    std::shared_ptr<BaseHO> openClass(const std::string& name, unsigned mode) {
        return show(mode, [&] { return platform::ClassRegistry::instance().createAs<BaseHO>(name); });
    }
    std::vector<std::string> builtSymbols() const {
        std::vector<std::string> out;
        for (const auto& object : scene->built()) out.push_back(object->name);
        return out;
    }
};

TEST_F(SceneClasses, EachNameBuildsTheLayoutItsModeAndCoinFlipPickWithItsGemsDrawnInOrder) {
    for (const auto& c : kClasses) {
        // The flip, then one draw per gem spot: here every other spot holds a gem. A room without a
        // frenzy layout flips its coin in a frenzy too; a room of one layout builds it in every mode,
        // with no flip.
        const bool coin = LayoutDocs::has(c.room, 2);
        for (const auto& [mode, flip, frenzyOr] : {std::tuple{HoType::IMAGES, 0.3, 1},
                                                   {HoType::WORDS, 0.7, 2},
                                                   {HoType::FRENZY_SPECIAL, 0.3, 1},
                                                   {HoType::FRENZY, 0.7, F}}) {
            int layout = frenzyOr == F && !LayoutDocs::has(c.room, F) ? 2 : frenzyOr;
            if (!coin) layout = 1;
            const std::string where = c.name + " mode " + std::to_string(mode);
            const auto gemSpots = symbols(c.room, layout, c.spyglass, "gem");
            std::vector<double> draws;
            if (coin && layout != F) draws.push_back(flip);
            for (std::size_t g = 0; g < gemSpots.size(); ++g) draws.push_back(g % 2 == 0 ? 0.9 : 0.1);
            draws.push_back(0.5);  // the wanted list's first draw; a frenzy lists every copy without one
            random().script(draws);
            openClass(c.name, mode);
            ASSERT_TRUE(scene) << where;
            EXPECT_EQ(typeid(*scene), c.type) << where;
            EXPECT_EQ(scene->name, "scenaHO_" + std::to_string(c.room)) << where;
            EXPECT_EQ(random().scriptedLeft(), mode == HoType::FRENZY ? 1u : 0u) << where;
            EXPECT_EQ(builtSymbols(), symbols(c.room, layout, c.spyglass, "it")) << where;
            std::vector<std::string> expectedGems, shownGems;
            for (std::size_t g = 0; g < gemSpots.size(); g += 2) expectedGems.push_back(gemSpots[g]);
            for (const auto& gem : gems()) shownGems.push_back(gem->name);
            EXPECT_EQ(shownGems, expectedGems) << where;
            EXPECT_EQ(LeafsManager::instance() != nullptr, snows(c.room)) << where;
            const auto rain = RainManager::existing();
            EXPECT_EQ(rain && rain->raining(), rains(c.room)) << where;
            auto* glass = dynamic_cast<SpyGlassHoScenes*>(scene.get());
            EXPECT_EQ(glass != nullptr, c.spyglass) << where;
            if (glass) {
                ASSERT_TRUE(glass->cover() && glass->coverMask() && glass->torch()) << where;
                EXPECT_EQ(glass->cover()->mask(), glass->coverMask()) << where;
                EXPECT_EQ(scene->children().back(), glass->torch()) << where;
            }
            scene->destroy();
            EXPECT_FALSE(LeafsManager::instance()) << where;
            EXPECT_FALSE(rain && rain->raining()) << where;
            scene.reset();
            while (random().scriptedLeft() > 0) random().next();
        }
    }
}

TEST_F(SceneClasses, TheWoodpeckerOfTheKitchensSecondLayoutIsItsOwnPicture) {
    random().script({0.7});
    openClass("HO.SceneHO_1", HoType::WORDS);
    auto woodpecker = std::dynamic_pointer_cast<HoItem>(scene->_graphDic["woodpecker_item_91"]);
    ASSERT_TRUE(woodpecker);
    EXPECT_EQ(woodpecker->displayName(), "woodpecker");
    EXPECT_FALSE(scene->_graphDic.count("woodpecker_item_1"));
}

TEST_F(SceneClasses, ALabelBelongsToTheRoomThatShowsTheSymbolInBothLayouts) {
    for (const auto& [name, flip, symbol, label] :
         {std::tuple{"HO.SceneHO_9", 0.3, "bird_item_9", "starling"},
          {"HO.SceneHO_9_hide", 0.7, "bird_item_9", "starling"},
          {"HO.SceneHO_9", 0.3, "Fortune_cookie_item_9", "Fortune cookie"},
          {"HO.SceneHO_9", 0.7, "ring_item_2", "ring"},
          {"HO.SceneHO_13", 0.7, "bird_item_9", "bird"},
          {"HO.SceneHO_13_hide", 0.3, "walet_item_13", "walet"},
          {"HO.SceneHO_2", 0.3, "bird_item_2", "firecrest"},
          {"HO.SceneHO_10", 0.7, "bird_item_2", "bird"},
          {"HO.SceneHO_10_hide", 0.3, "beatle_item_10", "bug"},
          {"HO.SceneHO_10", 0.7, "beatle_item_10", "bug"}}) {
        const std::string where = std::string(name) + " " + symbol;
        random().script({flip});
        openClass(name, HoType::WORDS);
        auto item = std::dynamic_pointer_cast<HoItem>(scene->_graphDic[symbol]);
        ASSERT_TRUE(item) << where;
        EXPECT_EQ(item->displayName(), label) << where;
        scene->destroy();
        scene.reset();
    }
}

TEST_F(SceneClasses, ObjectsOffTheLeftEdgeStandThereAndAGemThereIsCollectedByATap) {
    for (const auto& [name, flip, symbol, x] :
         {std::tuple{"HO.SceneHO_9_hide", 0.3, "fish_skeleton_item_9", -1.0},
          {"HO.SceneHO_10", 0.3, "springs_item_10", -1.0},
          {"HO.SceneHO_10_hide", 0.7, "springs_item_10", -1.0}}) {
        random().script({flip});
        openClass(name, HoType::IMAGES);
        ASSERT_TRUE(scene->_graphDic[symbol]) << name;
        EXPECT_EQ(scene->_graphDic[symbol]->x(), x) << name;
        scene->destroy();
        scene.reset();
    }
    for (const double flip : {0.3, 0.7}) {
        random().script({flip, 0.9, 0.9, 0.9, 0.9});  // every gem spot holds its gem
        openClass("HO.SceneHO_13", HoType::IMAGES);
        const auto shown = gems();
        auto edge =
            std::find_if(shown.begin(), shown.end(), [](const auto& g) { return g->name == "gemsy_15"; });
        ASSERT_NE(edge, shown.end()) << flip;
        EXPECT_EQ((*edge)->x(), -3.0) << flip;
        ASSERT_TRUE(h.tapObject(**edge)) << flip;
        h.advance(2100);
        EXPECT_EQ(Constants::GEMS_COLLECTED_IN_THIS_SCENE, 1u) << flip;
        scene->destroy();
        scene.reset();
    }
}

// The tent and the attic have no torch-lit twin: the story's name for one plays the open room.
TEST_F(SceneClasses, AMissingTorchLitRoomIsTheOpenRoomWithALogLine) {
    for (const auto& c : {RoomClass{"HO.SceneHO_6_hide", typeid(SceneHO_6), 6, false},
                          RoomClass{"HO.SceneHO_3_hide", typeid(SceneHO_3), 3, false}}) {
        testing_support::LogCapture log;
        random().script({0.3});  // layout 1
        openClass(c.name, HoType::IMAGES);
        ASSERT_TRUE(scene) << c.name;
        EXPECT_EQ(typeid(*scene), c.type) << c.name;
        EXPECT_TRUE(log.contains("SceneHO_" + std::to_string(c.room) + ": no torch-lit room")) << c.name;
        EXPECT_EQ(builtSymbols(), symbols(c.room, 1, false, "it")) << c.name;
        playToTheEnd(HoType::IMAGES);
        h.advance(2000);
        EXPECT_EQ(results.types(), std::vector<std::string>{CustomEvents::SCENE_FINISHED}) << c.name;
        scene->destroy();
        scene.reset();
        results.clear();
        clock()->stopTime();
    }
}

// The rain's drops among a room's children.
std::vector<Rain*> dropsIn(const BaseHO& room) {
    std::vector<Rain*> out;
    for (const auto& child : room.children())
        if (auto* drop = dynamic_cast<Rain*>(child.get())) out.push_back(drop);
    return out;
}

TEST_F(SceneClasses, RainFallsOverTheWholeRoomTakesNoTapAndEndsWithThePlay) {
    for (const std::string name :
         {"HO.SceneHO_3", "HO.SceneHO_3_hide", "HO.SceneHO_8", "HO.SceneHO_8_hide"}) {
        for (int play = 1; play <= 2; ++play) {  // a replay rains afresh
            const std::string where = name + " play " + std::to_string(play);
            openClass(name, HoType::IMAGES);
            ASSERT_TRUE(scene) << where;
            EXPECT_TRUE(dropsIn(*scene).empty()) << where;  // the first drops come with the clock
            h.advance(200);
            const auto rain = RainManager::existing();
            ASSERT_TRUE(rain && rain->raining()) << where;
            const auto drops = dropsIn(*scene);
            ASSERT_EQ(drops.size(), rain->rainArr().size()) << where;
            ASSERT_GE(drops.size(), 10u) << where;
            // Over every object of the room, and over the torch's cover and the torch.
            const auto* glass = dynamic_cast<SpyGlassHoScenes*>(scene.get());
            const int top = glass ? scene->getChildIndex(glass->torch().get()) : [&] {
                int last = 0;
                for (const auto& object : scene->built())
                    last = std::max(last, scene->getChildIndex(object.get()));
                return last;
            }();
            for (auto* drop : drops) EXPECT_GT(scene->getChildIndex(drop), top) << where;
            // A drop over a wanted object lets the tap through to it.
            auto item = lightUp();
            if (!item) item = reachable();
            ASSERT_TRUE(item) << where;
            const auto at = h.tapPointFor(*item).value();
            Rain* drop = drops.back();
            const auto bounds = h.stageBounds(*drop);
            drop->setPosition(drop->x() + at.x - bounds.x - bounds.width / 2,
                              drop->y() + at.y - bounds.y - bounds.height / 2);
            ASSERT_TRUE(h.stageBounds(*drop).contains(at)) << where;
            h.tap(at.x, at.y);
            EXPECT_TRUE(item->taken()) << where;
            // The play ends: every drop goes and no other comes.
            scene->destroy();
            EXPECT_TRUE(dropsIn(*scene).empty()) << where;
            EXPECT_TRUE(rain->rainArr().empty()) << where;
            EXPECT_FALSE(rain->raining()) << where;
            h.advance(500);
            EXPECT_TRUE(dropsIn(*scene).empty()) << where;
            EXPECT_TRUE(rain->rainArr().empty()) << where;
            scene.reset();
            clock()->stopTime();
        }
    }
}

// The tower room's map stands at the top edge, its lower half below the top panel: the launcher's
// scripted player finds it there in both layouts, in the open and by the torch. The first draw of
// the wanted list is the map, and it alone takes the pointer, so the player aims at nothing else.
TEST_F(SceneClasses, TheScriptedPlayerFindsTheTowerRoomsMapBelowTheTopPanel) {
    for (const std::string name : {"HO.SceneHO_2", "HO.SceneHO_2_hide"}) {
        for (const auto& [layout, flip] : {std::pair{1, 0.3}, {2, 0.7}}) {
            const std::string where = name + " layout " + std::to_string(layout);
            const bool spyglass = name.ends_with("_hide");
            const auto items = symbols(2, layout, spyglass, "it");
            const auto at = std::find(items.begin(), items.end(), "map_item_2") - items.begin();
            std::vector<double> draws{flip};
            draws.resize(1 + symbols(2, layout, spyglass, "gem").size(),
                         0.1);  // no gems: the player would pick them up first
            draws.push_back((double(at) + 0.5) / double(items.size()));
            random().script(draws);
            openClass(name, HoType::IMAGES);
            ASSERT_TRUE(scene) << where;
            auto map = std::dynamic_pointer_cast<BaseItem>(scene->_graphDic["map_item_2"]);
            ASSERT_TRUE(map && !scene->wanted().empty() && scene->wanted().front() == map) << where;
            for (const auto& object : scene->wanted())
                static_cast<BaseItem&>(*object).setPointer(object == map);
            auto player = platform::make<AutoPlayer>(scene, nullptr);
            for (int step = 0; step < 6 && !map->taken(); ++step) h.advance(AutoPlayer::kStepMs);
            EXPECT_TRUE(map->taken()) << where;
            player->stop();
            scene->destroy();
            scene.reset();
            clock()->stopTime();
        }
    }
}

TEST_F(SceneClasses, EveryPlayOfTheCabinHasItsOwnSnowThatEndsWithIt) {
    std::shared_ptr<LeafsManager> before;
    for (const std::string name : {"HO.SceneHO_4", "HO.SceneHO_4", "HO.SceneHO_4_hide"}) {
        openClass(name, HoType::WORDS);
        const auto snow = LeafsManager::instance();
        ASSERT_TRUE(snow) << name;
        EXPECT_NE(snow, before) << name;
        h.advance(LeafsManager::kSpawnMs * 3);
        EXPECT_TRUE(snow->spawning()) << name;
        scene->destroy();
        EXPECT_FALSE(snow->spawning()) << name;
        EXPECT_TRUE(snow->leafsVec().empty()) << name;
        EXPECT_FALSE(LeafsManager::instance()) << name;
        before = snow;
        scene.reset();
        clock()->stopTime();
    }
}

// Labels written with a capital keep it in the panel.
TEST_F(SceneClasses, TheCastleHallsCapitalisedLabelsReachThePlayAsWritten) {
    openClass("HO.SceneHO_17", HoType::WORDS);
    for (const auto& [symbol, label] : {std::pair{"Door_handle_item_17", "Door handle"},
                                        {"Plate_armour_item_17", "Plate armour"},
                                        {"Clothespin_item_17", "Clothespin"}}) {
        auto item = std::dynamic_pointer_cast<HoItem>(scene->_graphDic[symbol]);
        ASSERT_TRUE(item) << symbol;
        EXPECT_EQ(item->displayName(), label);
    }
}

// The post office's stamps lie over its objects and take the taps that land on them.
TEST_F(SceneClasses, ATapOnAStampOverAnObjectIsAMissAndTheObjectBesideItIsFound) {
    random().script({0.3});
    openClass("HO.SceneHO_14", HoType::IMAGES);
    ASSERT_TRUE(scene);
    auto item = reachable();
    ASSERT_TRUE(item);
    auto stamp = scene->_graphDic["postage_stamp_14_1"];
    ASSERT_TRUE(stamp);
    // The stamp over the lower right quarter of the object: a tap there lands on the stamp.
    const auto box = h.stageBounds(*item);
    const platform::Point middle{box.x + box.width / 2, box.y + box.height / 2};
    const platform::Point corner = scene->globalToLocal(middle);
    stamp->setPosition(corner.x, corner.y);
    const int misses = scene->_badClick;
    h.tap(middle.x + 3, middle.y + 3);
    EXPECT_FALSE(item->taken());
    EXPECT_EQ(scene->_badClick, misses + 1);
    // Where the object shows beside the stamp, it is found.
    EXPECT_TRUE(h.tapObject(*item));
    EXPECT_TRUE(item->taken());
}

// The bungalow's rail and palms stand over its objects, yet an object seen through their clear
// parts takes its tap there.
TEST_F(SceneClasses, AnObjectSeenThroughTheForegroundsClearPartsIsFoundThere) {
    random().script({0, 0, 0, 0});  // no gem over the object
    openClass("HO.SceneHO_16", HoType::IMAGES);
    ASSERT_TRUE(scene);
    auto item = reachable();
    ASSERT_TRUE(item);
    auto front = std::dynamic_pointer_cast<platform::Bitmap>(scene->_graphDic["deco_16_1"]);
    ASSERT_TRUE(front && front->pixelData() && front->pixelData()->hasPixels());
    // A clear pixel of the picture laid over the object's middle.
    const auto& pixels = *front->pixelData();
    std::optional<platform::Point> clear;
    for (int x = pixels.width() / 2; x < pixels.width() && !clear; ++x)
        if (pixels.alphaAt(x, 30) == 0) clear = platform::Point{double(x), 30};
    ASSERT_TRUE(clear);
    const auto box = h.stageBounds(*item);
    const platform::Point middle{box.x + box.width / 2, box.y + box.height / 2};
    const platform::Point at = scene->globalToLocal(middle);
    front->setPosition(at.x - clear->x, at.y - clear->y);
    const int misses = scene->_badClick;
    h.tap(middle.x, middle.y);
    EXPECT_TRUE(item->taken());
    EXPECT_EQ(scene->_badClick, misses);
}

// Every class in every mode the mode choice can offer it (a frenzy only in the rooms that have
// one), played to a win through the pointer, in the rain where it rains.
class EveryOfferedMode : public SceneClasses, public ::testing::WithParamInterface<RoomClass> {};

TEST_P(EveryOfferedMode, APlayThroughThePointerIsWon) {
    const RoomClass& c = GetParam();
    for (unsigned mode = 0; mode <= 15; ++mode) {
        if (mode == HoType::NEGATIVE || mode == HoType::FRENZY_SPECIAL) continue;
        if (mode == HoType::FRENZY && !LayoutDocs::has(c.room, F)) continue;
        const std::string where = c.name + " mode " + std::to_string(mode);
        results.clear();
        openClass(c.name, mode);
        ASSERT_TRUE(scene) << where;
        ASSERT_EQ(scene->wanted().size(), mode == HoType::FRENZY   ? 10u
                                          : mode == HoType::MEMORY ? 6u
                                                                   : 12u)
            << where;
        // A frenzy has no gem spots, but for the two of the torch-lit tower room.
        if (mode == HoType::FRENZY && c.name != "HO.SceneHO_2_hide") {
            EXPECT_TRUE(gems().empty()) << where;
        }
        if (mode == HoType::MEMORY) h.advance(MemoScreen::kSeconds * 1000 + 100);  // the preview
        playToTheEnd(mode);
        EXPECT_TRUE(scene->wanted().empty()) << where;
        h.advance(2000);
        ASSERT_EQ(results.types(), std::vector<std::string>{CustomEvents::SCENE_FINISHED}) << where;
        EXPECT_EQ(std::any_cast<std::string>(results.records()[0].data), "success") << where;
        scene->destroy();
        scene.reset();
        clock()->stopTime();
    }
}

INSTANTIATE_TEST_SUITE_P(Classes, EveryOfferedMode, ::testing::ValuesIn(kClasses),
                         [](const auto& info) { return info.param.name.substr(3); });

}  // namespace
