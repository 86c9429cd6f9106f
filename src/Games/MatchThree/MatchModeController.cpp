/*
 * Runs the endless mode as a loop of load, play and window. init waits for the level file, then
 * startHoScene builds a scene from matchThreeCount. A win raises and saves that count and opens
 * the window whose onPlay button calls startHoScene again. _playing lets a win or a timeout count
 * once per level, and _ended stops clicks after destroy.
 */
#include "Games/MatchThree/MatchModeController.h"

#include "Games/MatchThree/DataManager.h"
#include "Games/MatchThree/MatchModeScene.h"
#include "Games/MatchThree/MatchModeScreen.h"
#include "core/Constants.h"
#include "core/EventManager.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/Main.h"
#include "core/SaveData.h"
#include "core/TimeManager.h"
#include "display/BaseDisplayObject.h"
#include "display/ClickPayload.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"

namespace {
[[maybe_unused]] const platform::RegisterClass<MatchModeController> kRegistered(MatchModeController::kName);

const char* const kColours[] = {"red", "green", "yellow", "blue", "purple"};
constexpr unsigned kGoalStep = 5;
constexpr unsigned kTimeBase = 60, kTimeStep = 25, kLevelsPerStep = 3;
}  // namespace

nlohmann::json MatchModeController::goalsFor(unsigned n) {
    nlohmann::json goals = nlohmann::json::array();
    // Every colour asks for the same number: 5 at level 0, 20 at level 3.
    for (const char* colour : kColours) goals.push_back({(n + 1) * kGoalStep, 0, colour});
    return goals;
}

nlohmann::json MatchModeController::timeFor(unsigned n) {
    // Whole-number division raises the time every third level: levels 0 to 2 get 60, 3 to 5 get
    // 85, level 7 gets 2 * 25 + 60 = 110.
    return nlohmann::json::array({(n / kLevelsPerStep) * kTimeStep + kTimeBase});
}

void MatchModeController::init() {
    BaseController::init();
    _gameConf.mode = "math";
    auto data = DataManager::instance();
    // Listening comes before loading, so that an answer given during the call is heard.
    data->listen(CustomEvents::INITED, this, &MatchModeController::onDataInited);
    data->listen(CustomEvents::LOAD_FAILED, this, &MatchModeController::onDataFailed);
    data->loadSceneJson(DataManager::kLevelFile);
}

void MatchModeController::stopWaiting() {
    // Either answer ends the wait for both. The data manager is shared, so no listener may stay on
    // it after this controller is destroyed.
    auto data = DataManager::instance();
    data->unlisten(CustomEvents::INITED, this, &MatchModeController::onDataInited);
    data->unlisten(CustomEvents::LOAD_FAILED, this, &MatchModeController::onDataFailed);
}

void MatchModeController::onDataInited(CustomEvents&) {
    stopWaiting();
    startHoScene();
}

void MatchModeController::onDataFailed(CustomEvents&) {
    stopWaiting();
    platform::log("MatchModeController: no level file; back to the menus");
    EventManager::instance().post(CustomEvents::CHANGE_CONTROLLER, std::string("GuiController"));
}

void MatchModeController::startHoScene(int) {
    if (_currentScene) return;  // a level is on already
    const auto info = GameManager::instance().gameInfo();
    // Without a record play starts at level 0.
    const unsigned n = info ? info->matchThreeCount : 0;
    Constants::TEMP_SCORE_POINTS = 0;
    Constants::TIME_TO_POINTS = 0;
    auto scene = platform::make<MatchModeScene>(goalsFor(n), timeFor(n), false);
    _currentScene = scene;
    _playing = true;
    if (auto main = Main::_instance()) main->addChild(scene);
}

void MatchModeController::closePopUp() {
    // Moved out first, so _popUpScreen is already empty while the window is torn down.
    auto window = std::move(_popUpScreen);
    if (!window) return;
    if (auto* screen = dynamic_cast<BaseDisplayObject*>(window.get())) screen->destroy();
    else window->removeFromParent();
}

void MatchModeController::backToMenus() {
    auto clock = TimeManager::getInstance();
    if (!clock->isStop()) clock->stopTime();
    // Cleared before the scene goes, so that a late win or timeout is ignored.
    _playing = false;
    destroyCurrentScene();
    closePopUp();
    EventManager::instance().post(CustomEvents::CHANGE_CONTROLLER, std::string("GuiController"));
    // Uses no member, as the event just posted may already have replaced this controller.
    if (auto info = GameManager::instance().gameInfo()) SaveData::saveData(*info);
}

void MatchModeController::btnClick(CustomEvents& e) {
    BaseController::btnClick(e);
    // The base handler runs first and may have ended this controller.
    if (_ended) return;
    const std::string name = ClickPayload::nameOf(e);
    if (name == "onPlay") {
        closePopUp();
        startHoScene();
    } else if (name == "onPlayAgainTime") {
        // The old scene has to go first: startHoScene does nothing while _currentScene is set.
        destroyCurrentScene();
        closePopUp();
        startHoScene();
    } else if (name == "onLevelMenu") {
        backToMenus();
    }
}

void MatchModeController::onSceneFinished(CustomEvents& e) {
    if (!_playing) return;  // a play ends once
    _playing = false;
    BaseController::onSceneFinished(e);
    const auto info = GameManager::instance().gameInfo();
    if (info) {
        // Widened before adding, so the sum cannot wrap before clampCount limits it.
        info->matchThreeCount = GameInfo::clampCount(int64_t(info->matchThreeCount) + 1);
        SaveData::saveData(*info);
    }
    auto window = platform::make<MatchModeScreen>();
    _popUpScreen = window;
    if (auto main = Main::_instance()) main->addChild(window);
}

void MatchModeController::onTimeEnd(CustomEvents& e) {
    if (!_playing) return;
    _playing = false;
    BaseController::onTimeEnd(e);
}

void MatchModeController::destroy() {
    if (_ended) return;
    _ended = true;
    _playing = false;
    stopWaiting();
    BaseController::destroy();
}
