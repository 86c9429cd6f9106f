// The room classes made by their names, as the story makes them: each builds the layout its play
// mode and coin flip pick, with its room's weather and, torch-lit, its cover, and each can be won.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <pugixml.hpp>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "HO/LayoutDocs.h"
#include "HO/SceneHO_1.h"
#include "HO/SceneHO_11.h"
#include "HO/SceneHO_11_hide.h"
#include "HO/SceneHO_12.h"
#include "HO/SceneHO_12_hide.h"
#include "HO/SceneHO_1_hide.h"
#include "HO/SceneHO_2.h"
#include "HO/SceneHO_2_hide.h"
#include "HO/SceneHO_5.h"
#include "HO/SceneHO_5_hide.h"
#include "HO/SceneHO_6.h"
#include "display/LeafsManager.h"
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
    {"HO.SceneHO_5", typeid(SceneHO_5), 5, false},
    {"HO.SceneHO_5_hide", typeid(SceneHO_5_hide), 5, true},
    {"HO.SceneHO_6", typeid(SceneHO_6), 6, false},
    {"HO.SceneHO_11", typeid(SceneHO_11), 11, false},
    {"HO.SceneHO_11_hide", typeid(SceneHO_11_hide), 11, true},
    {"HO.SceneHO_12", typeid(SceneHO_12), 12, false},
    {"HO.SceneHO_12_hide", typeid(SceneHO_12_hide), 12, true},
};

// The symbols of a layout document's assets of one type, in document order.
std::vector<std::string> symbols(int room, int layout, bool spyglass, const std::string& type) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(LayoutDocs::get(room, layout, spyglass).c_str()));
    std::vector<std::string> out;
    for (const auto& asset : doc.child("data").children("asset"))
        if (type == asset.attribute("type").value()) out.emplace_back(asset.attribute("name").value());
    return out;
}

// The game's own mask picture, so that the torch's opening is where a player sees it; the other
// pictures stay known by their size.
class MaskPixels : public platform::PixelLoader {
public:
    explicit MaskPixels(platform::Runtime& runtime) {
        auto files = platform::make<platform::AssetFiles>(GLOAMHALL_ASSETS_DIR, runtime.queuePtr());
        files->setSynchronous(true);
        _files = std::make_shared<platform::LibraryPixelLoader>(files);
    }
    std::shared_ptr<platform::PixelData> load(const platform::SymbolDefinition& symbol, int frame) override {
        if (symbol.name == "maska_art") return _files->load(symbol, frame);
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
        // The flip, then one draw per gem spot: here every other spot holds a gem.
        for (const auto& [mode, flip, layout] : {std::tuple{HoType::IMAGES, 0.3, 1},
                                                 {HoType::WORDS, 0.7, 2},
                                                 {HoType::FRENZY_SPECIAL, 0.3, 1},
                                                 {HoType::FRENZY, 0.7, F}}) {
            const std::string where = c.name + " mode " + std::to_string(mode);
            const auto gemSpots = symbols(c.room, layout, c.spyglass, "gem");
            std::vector<double> draws;
            if (mode != HoType::FRENZY) draws.push_back(flip);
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
            EXPECT_EQ(LeafsManager::instance() != nullptr, c.room == 1) << where;  // snow in room 1 only
            auto* glass = dynamic_cast<SpyGlassHoScenes*>(scene.get());
            EXPECT_EQ(glass != nullptr, c.spyglass) << where;
            if (glass) {
                ASSERT_TRUE(glass->cover() && glass->coverMask() && glass->torch()) << where;
                EXPECT_EQ(glass->cover()->mask(), glass->coverMask()) << where;
                EXPECT_EQ(scene->children().back(), glass->torch()) << where;
            }
            scene->destroy();
            EXPECT_FALSE(LeafsManager::instance()) << where;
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

TEST_F(SceneClasses, TheTorchLitTentIsTheOpenTentWithALogLine) {
    testing_support::LogCapture log;
    openClass("HO.SceneHO_6_hide", HoType::IMAGES);
    ASSERT_TRUE(scene);
    EXPECT_EQ(typeid(*scene), typeid(SceneHO_6));
    EXPECT_TRUE(log.contains("SceneHO_6"));
    EXPECT_EQ(builtSymbols().size(), 37u);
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
            draws.resize(1 + symbols(2, layout, spyglass, "gem").size(), 0.9);
            draws.push_back((double(at) + 0.5) / double(items.size()));
            random().script(draws);
            openClass(name, HoType::IMAGES);
            ASSERT_TRUE(scene) << where;
            auto map = std::dynamic_pointer_cast<BaseItem>(scene->_graphDic["map_item_2"]);
            ASSERT_TRUE(map && !scene->wanted().empty() && scene->wanted().front() == map) << where;
            for (const auto& object : scene->wanted()) static_cast<BaseItem&>(*object).setPointer(object == map);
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

// Every class in every mode the mode choice can offer it (a frenzy in the rooms that have one, all
// of these), played to a win through the pointer.
class EveryOfferedMode : public SceneClasses, public ::testing::WithParamInterface<RoomClass> {};

TEST_P(EveryOfferedMode, APlayThroughThePointerIsWon) {
    const RoomClass& c = GetParam();
    for (unsigned mode = 0; mode <= 15; ++mode) {
        if (mode == HoType::NEGATIVE || mode == HoType::FRENZY_SPECIAL) continue;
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
