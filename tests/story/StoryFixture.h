#pragma once
#include <memory>

#include "core/BaseController.h"
#include "core/CustomEvents.h"
#include "core/EventManager.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/Main.h"
#include "core/PopupManager.h"
#include "core/SaveData.h"
#include "story/IStoryMissions.h"
#include "story/MapaQuest.h"
#include "story/MenuFixture.h"
#include "story/StoryBigMap.h"
#include "story/WaitingScreen.h"
#include "support/ScopedRegistration.h"

namespace testing_support {

// A stand-in for the story controller: it shows the maps as the story does (the big map at -64 on
// the root container, the mission map at -84) and counts what the maps ask of it.
class FakeStory : public BaseController, public IStoryMissions {
public:
    void init() override {
        BaseController::init();
        show(platform::make<StoryBigMap>());
    }
    void LoadSaveMission() override {
        ++loads;
        show(platform::make<MapaQuest>());
    }
    void resetCurrentMission(unsigned mission) override {
        ++resets;
        savedWhenEntered = SaveData::loadData();
        GameManager::instance().gameInfo()->resetStoryMode(mission);
        destroyCurrentScene();
    }
    void generateNewMission() override {
        ++generations;
        show(platform::make<MapaQuest>());
        SaveData::saveData(*GameManager::instance().gameInfo());
    }
    void show(const std::shared_ptr<BaseMap>& map) {
        destroyCurrentScene();
        map->setY(map->shownY());
        if (auto main = Main::_instance()) main->addChild(map);
        _currentScene = map;
    }

    int loads = 0, resets = 0, generations = 0;
    // The record in storage when a mission was last entered anew.
    std::shared_ptr<GameInfo> savedWhenEntered;
};

// The game started and switched to the stand-in story controller, which shows the big map.
class StoryFixture : public MenuFixture {
protected:
    StoryFixture() : _story(ScopedRegistration::of<FakeStory>("StoryModeController")) {}

    void startStory(const std::string& language = "en") {
        startInMenu(language);
        // The game's start made its own record; the test's is put back in its place.
        GameManager::instance().setGameInfo(info);
        EventManager::instance().post(CustomEvents::CHANGE_CONTROLLER, std::string("StoryModeController"));
        ASSERT_NE(story(), nullptr);
    }
    std::shared_ptr<FakeStory> story() const {
        auto manager = ControllerManager::instance();
        return manager ? std::dynamic_pointer_cast<FakeStory>(manager->currentController()) : nullptr;
    }
    std::shared_ptr<StoryBigMap> bigMap() const {
        auto s = story();
        return s ? std::dynamic_pointer_cast<StoryBigMap>(s->currentScene()) : nullptr;
    }
    std::shared_ptr<MapaQuest> missionMap() const {
        auto s = story();
        return s ? std::dynamic_pointer_cast<MapaQuest>(s->currentScene()) : nullptr;
    }
    std::shared_ptr<WaitingScreen> doorWindow() const {
        for (const auto& window : PopupManager::instance()->windows()) {
            if (auto door = std::dynamic_pointer_cast<WaitingScreen>(window)) return door;
        }
        return nullptr;
    }
    // Taps mission n on the big map.
    bool tapMission(unsigned n) {
        auto map = bigMap();
        return map && n < map->btnVec().size() && tap(*map->btnVec()[n]);
    }

private:
    ScopedRegistration _story;
};

}  // namespace testing_support
