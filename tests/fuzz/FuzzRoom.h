#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/Constants.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/HoType.h"
#include "core/TimeManager.h"
#include "hoengine/BaseHO.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/files/AssetFiles.h"
#include "support/HeadlessStage.h"

namespace fuzz_support {

// A hidden-object room as the room classes make one: the engine builds the document it is given.
class FuzzRoom : public BaseHO {
public:
    explicit FuzzRoom(std::string layout) : _layout(std::move(layout)) {}
    void init() override {
        BaseHO::init();
        _xmlA = _layout;
        createScene();
    }

private:
    std::string _layout;
};

// The game's art library (known by size only) and files, a player record, a root container on
// the stage: made once, since reading the manifest takes far longer than one input.
class RoomWorld {
public:
    RoomWorld() {
        h.runtime().setAssets(
            platform::make<platform::AssetFiles>(GLOAMHALL_SOURCE_DIR "/assets", h.runtime().queuePtr()));
        h.runtime().assets()->setSynchronous(true);
        h.runtime().library().loadManifest(GLOAMHALL_SOURCE_DIR "/assets/library/manifest.json");
        Constants::resetRunValues();
        Constants::iszoomTutorial = false;
        Constants::isHoTutorial = false;
        GameManager::instance().setGameInfo(std::make_shared<GameInfo>());
        h.stage().addChild(root);
    }

    // Builds the document in a room of play mode `mode` on the stage, plays `frames` frames with
    // a few taps where the document's hash puts them, and takes the room down.
    void play(const std::string& layout, unsigned mode, int frames) {
        Constants::HO_TYPE = mode % 10;
        TimeManager::getInstance()->startTime();
        auto room = platform::make<FuzzRoom>(layout);
        root->addChild(room);
        h.advanceFrames(frames);
        for (std::size_t spots = std::hash<std::string>()(layout), i = 0; i < 3; ++i, spots >>= 20) {
            h.tap(double(spots % 1024), double((spots >> 10) % 600));
            h.advanceFrames(2);
        }
        room->destroy();
        room->removeFromParent();
        TimeManager::getInstance()->stopTime();
        h.advanceFrames(1);
    }

    testing_support::HeadlessStage h;
    std::shared_ptr<platform::Sprite> root = platform::make<platform::Sprite>();
};

}  // namespace fuzz_support
