#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "core/CustomEvents.h"
#include "core/EventManager.h"
#include "display/ArtFixture.h"
#include "display/LayoutAttributes.h"
#include "hoengine/BaseGameScene.h"
#include "hoengine/GemItem.h"
#include "hoengine/HoItem.h"
#include "platform/display/Stage.h"
#include "support/EventSpy.h"

namespace testing_support {

// A room on the scene base with just enough of the game's rules to play it: hidden objects (`it`)
// and gems from its layout, objects listed by hand, and the hint display and panel recorded.
class Room : public BaseGameScene {
public:
    explicit Room(std::string layout) : _layout(std::move(layout)) {}
    void init() override {
        BaseGameScene::init();
        setY(kRoomY);
        _xmlA = _layout;
        createScene();
    }

    std::shared_ptr<HoItem> item(const std::string& name) {
        return std::dynamic_pointer_cast<HoItem>(_graphDic.at(name));
    }
    // Lists an object, as the rules do; `taps` lets it take the pointer.
    void want(const std::shared_ptr<HoItem>& object, bool taps = true) {
        object->setActive(true);
        object->setTaken(false);
        object->setPointer(taps);
        _hoItemArr.push_back(object);
    }
    std::shared_ptr<BaseItem> getItem() override {
        for (const auto& wanted : _hoItemArr) {
            auto object = std::dynamic_pointer_cast<BaseItem>(wanted);
            if (object && !object->taken()) return object;
        }
        return nullptr;
    }

    std::vector<unsigned> hintsShown;
    int hintsUsed = 0;
    std::vector<std::shared_ptr<GemItem>> gems;
    using BaseDisplayObject::_hoItemArr;
    using BaseDisplayObject::_itemArr;
    using BaseScene::_plan1;
    using BaseScene::_plan2;

protected:
    void unknownType() override {
        const std::string type = LayoutAttributes::text(ob, "type");
        if ((type != "it" && type != "gem") || !c) {
            BaseGameScene::unknownType();
            return;
        }
        auto pixels = library().pixels(c->name);
        if (type == "gem") {
            auto gem = platform::make<GemItem>(pixels);
            gems.push_back(gem);
            it = gem;
            return;
        }
        auto object = platform::make<HoItem>(pixels);
        object->name = c->name;
        object->setDisplayName(LayoutAttributes::text(ob, "item_name"));
        _itemArr.push_back(object);
        _graphDic[object->name] = object;
        it = object;
    }
    void showMultipleHints(unsigned showCount) override { hintsShown.push_back(showCount); }
    void hintUsed() override { ++hintsUsed; }

private:
    std::string _layout;
};

inline std::string asset(const std::string& type, const std::string& name, double x, double y,
                         const std::string& more = "") {
    return R"(<asset type=")" + type + R"(" name=")" + name + R"(" pX=")" + std::to_string(x) + R"(" pY=")" +
           std::to_string(y) + R"(" sX="1" sY="1" alpha="1" rot="0" )" + more + "/>";
}

// The room: a cookie in the open, a blade under a clothespin lying over it, a plate that is
// never enabled, and a gem.
inline const std::string kCookie = "Fortune_cookie_item_9";  // 58 x 40
inline const std::string kBlade = "Razor_blade_item_5";      // 40 x 53
inline const std::string kPlate = "Plate_armour_item_17";    // 70 x 70
inline std::string roomLayout(const std::string& extra = "") {
    return "<data>" + asset("bd", "deco_1_0", 0, 0) + asset("it", kCookie, 200, 300, R"(item_name="cookie")") +
           asset("it", kBlade, 500, 300, R"(item_name="blade")") +
           asset("bd", "Clothespin_item_9", 480, 290) +  // 93 x 60, over the blade
           asset("it", kPlate, 700, 300, R"(item_name="plate")") + asset("gem", "gemsy_1", 800, 450) + extra +
           "</data>";
}

// The room in the root container on the stage, as the story shows it, in normal difficulty.
class RoomFixture : public ArtFixture {
protected:
    RoomFixture() {
        h.stage().addChild(root);
        Constants::iszoomTutorial = false;  // the zoom note has its own test
    }
    ~RoomFixture() override {
        if (room) room->destroy();
    }

    void open(const std::string& layout = roomLayout()) {
        room = platform::make<Room>(layout);
        root->addChild(room);
    }
    // The stage point of a point in an object's own space.
    platform::Point onStage(const platform::DisplayObject& object, double x, double y) {
        return object.localToGlobal({x, y});
    }
    void tapAt(platform::Point p) { h.tap(p.x, p.y); }
    void doubleTapAt(platform::Point p) { h.doubleTap(p.x, p.y); }

    std::shared_ptr<platform::Sprite> root = platform::make<platform::Sprite>();
    std::shared_ptr<Room> room;
};

}  // namespace testing_support
