#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "core/CustomEvents.h"
#include "core/EventManager.h"
#include "core/HoType.h"
#include "core/TimeManager.h"
#include "display/ArtFixture.h"
#include "hoengine/BaseHO.h"
#include "hoengine/GemItem.h"
#include "hoengine/HoTopPanel.h"
#include "hoengine/RoomFixture.h"
#include "hoengine/SpyGlassHoScenes.h"
#include "platform/display/Bitmap.h"
#include "platform/display/PixelData.h"
#include "support/EventSpy.h"

namespace testing_support {

// A room class as the scene catalogue writes them: it picks its layout and has the engine build it.
class FixtureScene : public BaseHO {
public:
    explicit FixtureScene(std::string layout) : _layout(std::move(layout)) {}
    void init() override {
        BaseHO::init();
        _xmlA = _layout;
        createScene();
    }
protected:
    std::string _layout;
};

// The spyglass twin, on fixture art: a cover of 1400 x 1100 round its origin, a mask of the same
// size with a round opening of radius 100 round its origin, and a torch 260 wide.
class FixtureSpyGlass : public SpyGlassHoScenes {
public:
    static constexpr int kHole = 100;
    explicit FixtureSpyGlass(std::string layout) : _layout(std::move(layout)) {}
    void init() override {
        SpyGlassHoScenes::init();
        _xmlA = _layout;
        createScene();
        _zaslona = centred(platform::PixelData::create(1400, 1100, 0xFF000000));
        auto mask = platform::PixelData::create(1400, 1100, 0xFF000000);
        for (int y = -kHole; y <= kHole; ++y)
            for (int x = -kHole; x <= kHole; ++x)
                if (x * x + y * y < kHole * kHole) mask->setPixel32(700 + x, 550 + y, 0);
        _maska = centred(mask);
        _luneta = centred(platform::PixelData::create(260, 260, 0x80FFAA00));
        addSpyGlass();
    }

private:
    static std::shared_ptr<platform::Sprite> centred(std::shared_ptr<platform::PixelData> pixels) {
        auto holder = platform::make<platform::Sprite>();
        auto picture = platform::make<platform::Bitmap>(pixels);
        picture->setPosition(-pixels->width() / 2.0, -pixels->height() / 2.0);
        holder->addChild(picture);
        return holder;
    }
    std::string _layout;
};

// 38 objects on a grid clear of the panels, none over another, and three gem spots.
inline std::vector<std::string> roomObjects() {
    return {"Fortune_cookie_item_9", "Plate_armour_item_17", "Razor_blade_item_5", "acorn_item_910",
            "airplane_item_15", "alarm_clock_item_10", "angel_item_17", "angel_item_2", "antique_camera_item_11",
            "antique_camera_item_13", "antique_camera_item_9", "antique_cannon_item_5", "antique_phone_item_17",
            "antique_pitcher_item_6", "antler_item_11", "apple_core_item_7", "arrow_item_10", "axe_item_93",
            "ball_item_12", "ball_item_13", "ball_item_95", "bananas_item_16", "bandage_item_14",
            "baseball_glove_item_4", "bat_item_1", "bat_item_3", "bee_item_7", "bell_item_15", "belt_item_15",
            "belt_item_16", "bicycle_item_13", "binder_clip_item_7", "bird_item_2", "bird_item_3", "bird_item_7",
            "bird_skull_item_6", "blackberry_item_5", "book_item_15"};
}
inline platform::Point gridPlace(std::size_t i) { return {10.0 + 125 * (i % 8), 170.0 + 80 * (i / 8)}; }
inline std::string objectAsset(const std::string& name, platform::Point at, const std::string& label) {
    return asset("it", name, at.x, at.y, R"(item_name=")" + label + R"(" active="0")");
}
inline std::string hoLayout(std::size_t objects = 38, std::size_t gems = 3) {
    std::string doc = "<data>" + asset("bd", "deco_1_0", 0, 0);
    const auto names = roomObjects();
    for (std::size_t i = 0; i < objects && i < names.size(); ++i)
        doc += objectAsset(names[i], gridPlace(i), names[i].substr(0, names[i].find("_item")));
    for (std::size_t g = 0; g < gems; ++g) doc += asset("gem", "gemsy_" + std::to_string(g + 1), 40 + 300.0 * g, 575);
    return doc + "</data>";
}
// Ten look-alike books, all under one label.
inline std::string frenzyLayout() {
    std::string doc = "<data>" + asset("bd", "deco_1_0", 0, 0);
    for (int i = 1; i <= 10; ++i)
        doc += objectAsset("book_item_1_jednaki_" + std::to_string(i), gridPlace(std::size_t(i) * 3), "book");
    return doc + "</data>";
}

// A hidden-object scene in the root container on the stage, in normal difficulty, with the level
// clock started as the story starts it.
class HoSceneFixture : public ArtFixture {
protected:
    HoSceneFixture() {
        h.stage().addChild(root);
        Constants::iszoomTutorial = false;  // the zoom note has its own test
        Constants::isHoTutorial = false;    // and so have the first mission's tutorials
    }
    ~HoSceneFixture() override {
        if (scene) scene->destroy();
        clock()->stopTime();
    }

    template <class Scene = FixtureScene>
    std::shared_ptr<Scene> open(unsigned mode, const std::string& layout = hoLayout()) {
        return show(mode, [&] { return platform::make<Scene>(layout); });
    }
    // The play mode set and the clock started as the story does, then the scene made and shown.
    template <class Make>
    auto show(unsigned mode, Make make) {
        Constants::HO_TYPE = mode;
        if (mode == HoType::MEMORY) Constants::NUMBER_HO_ITEMS = 6;
        clock()->startTime();
        auto made = make();
        scene = made;
        if (made) root->addChild(made);
        return made;
    }
    int clockShown() const { return scene->topPanel()->progress_bar()->currentStart(); }
    // What a find of this wanted object earns now.
    int worth(const BaseItem& item) const {
        if (Constants::HO_TYPE == HoType::FRENZY) return PanelHo::kFrenzyPoints;
        if (Constants::HO_TYPE == HoType::MEMORY) return PanelHo::kMemoryPoints;
        return scene->_panel->getBonusTime(item._index);
    }
    std::shared_ptr<BaseItem> wantedAt(std::size_t i) const {
        const auto& list = scene->wanted();
        return i < list.size() ? std::dynamic_pointer_cast<BaseItem>(list[i]) : nullptr;
    }
    // The first wanted object that takes the pointer and that a tap can reach.
    std::shared_ptr<BaseItem> reachable() {
        for (const auto& object : scene->wanted()) {
            auto item = std::dynamic_pointer_cast<BaseItem>(object);
            if (item && item->mouseEnabled && !item->taken() && h.tapPointFor(*item)) return item;
        }
        return nullptr;
    }

    // Seen through the torch: drags the torch over the first wanted object that takes the pointer
    // and returns it when a tap can reach it there.
    std::shared_ptr<BaseItem> lightUp() {
        auto* glass = dynamic_cast<SpyGlassHoScenes*>(scene.get());
        if (!glass) return nullptr;
        for (const auto& object : scene->wanted()) {
            auto item = std::dynamic_pointer_cast<BaseItem>(object);
            if (!item || !item->mouseEnabled || item->taken()) continue;
            auto target = h.tapPointIn(h.stageBounds(*item), *scene);
            if (!target) return nullptr;
            // Held inside its ring (a press farther out sends it gliding), where the room takes it.
            const auto centre = glass->localToGlobal({glass->torch()->x(), glass->torch()->y()});
            const double grip = glass->torch()->width() / 2 / std::sqrt(2.0) - 1;
            auto from = h.tapPointIn({centre.x - grip, centre.y - grip, 2 * grip, 2 * grip}, *scene);
            if (!from) return nullptr;
            h.drag(*from, *target, 300);
            return reachable() == item ? item : nullptr;
        }
        return nullptr;
    }
    std::vector<std::shared_ptr<GemItem>> gems() {
        std::vector<std::shared_ptr<GemItem>> found;
        for (const auto& child : scene->children())
            if (auto gem = std::dynamic_pointer_cast<GemItem>(child)) found.push_back(gem);
        return found;
    }
    // Taps every reachable wanted object at a player's pace; at most three take the pointer at a
    // time in the slot modes. Returns the points the finds earned at their clicks.
    int playToTheEnd(unsigned mode) {
        int earned = 0;
        for (int guard = 0; guard < 100 && !scene->wanted().empty(); ++guard) {
            if (mode != HoType::FRENZY && mode != HoType::MEMORY) {
                std::size_t tappable = 0;
                for (const auto& object : scene->wanted())
                    if (static_cast<BaseItem&>(*object).mouseEnabled) ++tappable;
                EXPECT_LE(tappable, 3u);
            }
            // Through the torch, the torch goes over the object first; in the open it is tapped.
            auto item = lightUp();
            if (!item) item = reachable();
            if (item) {
                earned += worth(*item);
                EXPECT_TRUE(h.tapObject(*item));
                EXPECT_TRUE(item->taken());
            }
            const bool allClicked =
                std::all_of(scene->wanted().begin(), scene->wanted().end(),
                            [](const auto& o) { return static_cast<BaseItem&>(*o).taken(); });
            if (allClicked && lastClickClock < 0) lastClickClock = clockShown();
            h.advance(1100);
        }
        return earned;
    }

    std::shared_ptr<platform::Sprite> root = platform::make<platform::Sprite>();
    std::shared_ptr<BaseHO> scene;
    int lastClickClock = -1;
    EventSpy results{EventManager::instance(), {CustomEvents::SCENE_FINISHED, CustomEvents::TIME_END}, &h.clock()};
};

}  // namespace testing_support
