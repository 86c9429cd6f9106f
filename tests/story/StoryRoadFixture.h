#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "core/ControllerManager.h"
#include "core/CustomEvents.h"
#include "core/EventManager.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/PopupManager.h"
#include "core/SaveData.h"
#include "display/Button.h"
#include "display/IScene.h"
#include "platform/display/Sprite.h"
#include "story/BaseCutScene.h"
#include "story/MapaQuest.h"
#include "story/MenuFixture.h"
#include "story/MissionPanel.h"
#include "story/ModeSelectScreen.h"
#include "story/PointSummary.h"
#include "story/StoryBigMap.h"
#include "story/StoryModeController.h"
#include "story/StoryWindows.h"
#include "story/TimeUpScreen.h"
#include "support/ScopedRegistration.h"

namespace testing_support {

// A play scene under a real scene class name. The test ends it: a win leaves its points and
// bonus and posts SCENE_FINISHED, as every scene of the story does. A hidden-object stand-in
// rates a win one star, as the rooms do; mini-games of the kinds that have no rating leave it.
class StubPlay : public platform::Sprite, public IScene {
public:
    StubPlay(std::string className, bool rates) : className(std::move(className)), _rates(rates) {}
    // A room over the whole stage, taking every tap as a real one does, and the pause button of
    // every play, the way out of it.
    void init() override {
        platform::Sprite::init();
        graphics.beginFill(0x000000, 0);
        graphics.drawRect(0, 0, 1024, 600);
        graphics.endFill();
        auto pause = platform::make<Button>(platform::Runtime::current().library().pixels("btn_deco_small"), false);
        pause->name = "onPause";
        pause->setWindowToDestroy(false);
        pause->setPosition(20, 530);
        addChild(pause);
    }
    void checkStarsInButton(unsigned slot) override {
        ++ratings;
        const auto& info = GameManager::instance().gameInfo();
        auto& scene = info->sceneInfo[info->currentMission()][slot];
        if (_rates && scene.starsNum < 1) {
            scene.starsNum = 1;
            SaveData::saveData(*info);
        }
    }
    void destroy() override {
        ++teardowns;
        removeFromParent();
    }
    void win(int points, int bonus) {
        Constants::TEMP_SCORE_POINTS = points;
        Constants::TIME_TO_POINTS = bonus;
        EventManager::instance().post(CustomEvents::SCENE_FINISHED, std::string("success"));
    }

    std::string className;
    int ratings = 0;
    int teardowns = 0;

private:
    bool _rates;
};

// Stand-ins registered under the story's real scene names for one test; each one made is kept.
class StubPlays {
public:
    void add(const std::string& className, bool rates = true) {
        _registrations.emplace_back(className, [this, className, rates](const platform::ClassRegistry::Args&) {
            auto play = platform::make<StubPlay>(className, rates);
            made.push_back(play);
            return std::static_pointer_cast<platform::Object>(play);
        });
    }
    // A class the game cannot make: its name makes nothing.
    void addMissing(const std::string& className) {
        _registrations.emplace_back(className, [](const platform::ClassRegistry::Args&) {
            return std::shared_ptr<platform::Object>();
        });
    }
    // A room, open and torch-lit.
    void addRoom(unsigned picture) {
        add("HO.SceneHO_" + std::to_string(picture));
        add("HO.SceneHO_" + std::to_string(picture) + "_hide");
    }
    // The swap puzzles (rated) and the find-the-differences levels (not rated).
    void addMiniGames() {
        for (unsigned k = 1; k <= StoryModeController::kMiniGameLevels; ++k) {
            add("Games.SwapPuzzle" + std::to_string(k));
            add("Games.FDGames_" + std::to_string(k), false);
        }
    }
    std::shared_ptr<StubPlay> last() const { return made.empty() ? nullptr : made.back(); }

    std::vector<std::shared_ptr<StubPlay>> made;

private:
    std::vector<ScopedRegistration> _registrations;
};

// The game started as the binary starts it, on the test's record, with the real story
// controller behind the menu's PLAY.
class StoryRoadFixture : public MenuFixture {
protected:
    StoryRoadFixture() { static_cast<void>(StoryModeController::kName); }

    // The menu, then PLAY: the story on the test's record.
    void playFromMenu(const std::string& language = "en") {
        startInMenu(language);
        GameManager::instance().setGameInfo(info);  // the test's record in place of the start's
        ASSERT_TRUE(tap(*menuButton("0")));
        ASSERT_NE(story(), nullptr);
    }
    std::shared_ptr<StoryModeController> story() const {
        auto manager = ControllerManager::instance();
        return manager ? std::dynamic_pointer_cast<StoryModeController>(manager->currentController()) : nullptr;
    }
    template <class T>
    std::shared_ptr<T> screen() const {
        auto s = story();
        return s ? std::dynamic_pointer_cast<T>(s->currentScene()) : nullptr;
    }
    template <class T>
    std::shared_ptr<T> popUp() const {
        auto s = story();
        auto window = s ? std::dynamic_pointer_cast<T>(s->popUpScreen()) : nullptr;
        return window && !window->destroyed() && window->onStage() ? window : nullptr;
    }
    template <class T>
    std::vector<std::shared_ptr<T>> onStage(platform::DisplayObjectContainer& parent) const {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& child : parent.children()) {
            if (auto object = std::dynamic_pointer_cast<T>(child)) found.push_back(object);
        }
        return found;
    }
    std::shared_ptr<BaseCutScene> dialogue() {
        auto shown = onStage<BaseCutScene>(h.stage());
        return shown.empty() ? nullptr : shown.back();
    }
    static std::shared_ptr<Button> buttonOf(const BaseDisplayObject& owner, const std::string& name) {
        auto found = owner._graphDic.find(name);
        return found == owner._graphDic.end() ? nullptr : std::dynamic_pointer_cast<Button>(found->second);
    }

    bool tapMission(unsigned n) {
        auto map = screen<StoryBigMap>();
        return map && n < map->btnVec().size() && tap(*map->btnVec()[n]);
    }
    bool tapPicture(unsigned slot) {
        auto map = screen<MapaQuest>();
        return map && slot < map->btnVec().size() && map->btnVec()[slot] && tap(*map->btnVec()[slot]);
    }
    // Picture `slot`, then its mode `i` of the three, and the second before the play starts.
    bool choose(unsigned slot, std::size_t i) {
        if (!tapPicture(slot)) return false;
        auto modes = popUp<ModeSelectScreen>();
        if (!modes || i >= modes->modeSelectBtnArr().size()) return false;
        if (!tap(*modes->modeSelectBtnArr()[i])) return false;
        h.advance(StoryWindows::kCloseDelayMs);
        return true;
    }
    // The NEXT of the panel of a window.
    static std::shared_ptr<Button> nextOf(const BaseResultScreen& window) {
        auto* panel = dynamic_cast<MissionPanel*>(window.panel().get());
        return panel ? panel->nextBtn() : nullptr;
    }
    void deactivate() { h.runtime().lifecycle().post(platform::Runtime::kDeactivate); }
    void activate() { h.runtime().lifecycle().post(platform::Runtime::kActivate); }
    // The record as it stands in storage.
    static std::string stored() {
        auto saved = SaveData::loadData();
        return saved ? SaveData::toText(*saved) : std::string();
    }

    StubPlays stubs;
};

}  // namespace testing_support
