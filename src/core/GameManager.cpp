#include "core/GameManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/BaseController.h"
#include "core/Constants.h"
#include "core/ControllerManager.h"
#include "core/EventManager.h"
#include "core/GameInfo.h"
#include "core/GlobalTime.h"
#include "core/IMapScene.h"
#include "core/Main.h"
#include "core/PopupManager.h"
#include "core/SaveData.h"
#include "core/ServiceHooks.h"
#include "core/Sounds.h"
#include "core/TimeManager.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

GameManager& GameManager::instance() {
    return *platform::Runtime::current().service<GameManager>([] { return std::make_shared<GameManager>(); });
}

const std::shared_ptr<GameInfo>& GameManager::gameInfo() {
    if (!_gameInfo) _gameInfo = std::make_shared<GameInfo>();
    return _gameInfo;
}

double GameManager::usableStageHeight(double stageWidth, double stageHeight) {
    return std::min({stageWidth, stageHeight, 600.0});
}

void GameManager::init() {
    auto& runtime = platform::Runtime::current();
    _stageHeight = usableStageHeight(runtime.stage().stageWidth(), runtime.stage().stageHeight());
    auto loaded = SaveData::loadData();
    Sounds::addSoundsToLibrary();
    auto& bus = EventManager::instance();
    bus.listen(CustomEvents::GAME_PAUSING, this, &GameManager::onGamePausing);
    bus.listen(CustomEvents::GAME_RESUMED, this, &GameManager::onGameResume);
    ServiceHooks::run("DataManager.init");
    PopupManager::instance();
    _gameInfo = loaded ? loaded : std::make_shared<GameInfo>();
    runtime.lifecycle().listen(platform::Runtime::kExiting, this, &GameManager::onNativeGameQuitting);
    runtime.lifecycle().listen(platform::Runtime::kDeactivate, this, &GameManager::onNativeGamePausing);
    _advertisingManager = platform::ClassRegistry::instance().create("AdvertisingManager");
    calculateMoreEnergy();
}

int32_t GameManager::energyPointsFor(double elapsedSeconds) {
    const double add = std::floor(elapsedSeconds / GlobalTime::to_restore());
    // A huge or broken stamp must not overflow the count.
    if (std::isnan(add)) return 0;
    constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    if (add <= lo) return std::numeric_limits<int32_t>::min();
    if (add >= hi) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(add);
}

int32_t GameManager::calculateMoreEnergy() {
    if (!_gameInfo || _gameInfo->energy() >= Constants::MAX_ENERGY_VALUE) return 0;
    const double elapsed = GlobalTime::getCurrentTime() / 1000.0 - _gameInfo->timeShutDown / 1000.0;
    const int32_t add = energyPointsFor(elapsed);
    const int64_t energy = int64_t(_gameInfo->energy()) + add;
    platform::log("GameManager: ", elapsed, " s away, ", add, " energy");
    _gameInfo->setEnergy(energy > Constants::MAX_ENERGY_VALUE ? int64_t(Constants::MAX_ENERGY_VALUE) : energy);
    // The running period goes on from what the time away left over, which the next point pays.
    GlobalTime& clock = GlobalTime::instance();
    if (clock.timeTick()) clock.setDeltaTime(elapsed - double(add) * GlobalTime::to_restore());
    return add;
}

double GameManager::periodStartStamp() {
    return GlobalTime::getCurrentTime() - GlobalTime::instance().getDeltaTime() * 1000;
}

void GameManager::onNativeGamePausing(platform::Event&) { EventManager::instance().post(CustomEvents::GAME_PAUSING); }

void GameManager::onGamePausing(CustomEvents&) {
    // The stamp is the start of the running energy period, so the catch-up counts it whole; a
    // second pause (an app switch while the pause window is up) keeps the first. The record is
    // saved with that stamp: a game killed while paused loses nothing.
    if (!_pauseStamp) _pauseStamp = periodStartStamp();
    if (_gameInfo) SaveData::saveData(*_gameInfo, _pauseStamp);

    auto manager = ControllerManager::instance();
    const std::string controller = manager ? manager->currentControllerName() : std::string();
    bool onMap = false;
    if (manager && manager->currentController()) {
        onMap = dynamic_cast<IMapScene*>(manager->currentController()->currentScene().get()) != nullptr;
    }
    if (controller == "GuiController" || (controller == "StoryModeController" && onMap)) {
        platform::Runtime::current().lifecycle().listen(platform::Runtime::kActivate, this,
                                                        &GameManager::onNativeGameResume);
        return;
    }
    showPauseScreen();
}

void GameManager::showPauseScreen() {
    // Held till the window's RESUME, MAP or MENU: a tutorial page or other window closing under it
    // leaves the clock paused.
    TimeManager::getInstance()->holdTime(TimeManager::Hold::PauseWindow);
    if (_pause && _pause->onStage()) return;  // one pause window, however many pauses
    _pause = platform::ClassRegistry::instance().createAs<platform::DisplayObject>("PauseScreen");
    if (!_pause) {
        platform::log("GameManager: no pause window to show");
        return;
    }
    if (auto main = Main::_instance()) main->addChild(_pause);
}

void GameManager::onNativeGameResume(platform::Event&) {
    platform::Runtime::current().lifecycle().unlisten(platform::Runtime::kActivate, this,
                                                      &GameManager::onNativeGameResume);
    EventManager::instance().post(CustomEvents::GAME_RESUMED);
}

void GameManager::onGameResume(CustomEvents&) {
    // Only a pause leaves time to pay: the clock paid for everything since it last ran.
    if (_pauseStamp) {
        if (_gameInfo) _gameInfo->timeShutDown = *_pauseStamp;
        _pauseStamp.reset();
        calculateMoreEnergy();
    }
    auto clock = TimeManager::getInstance();
    if (clock->isPause()) clock->resumeTime();
}

void GameManager::onNativeGameQuitting(platform::Event&) {
    Sounds::stopSounds();
    ServiceHooks::run("FlurryManager.close");
    // Saved on the way out too, so nothing since the last save point is lost. The stamp is the
    // start of the running energy period (the pause's, while paused): the next start pays the
    // part of it spent in the game.
    if (_gameInfo) SaveData::saveData(*_gameInfo, _pauseStamp ? *_pauseStamp : periodStartStamp());
    platform::Runtime::current().quit();
}
