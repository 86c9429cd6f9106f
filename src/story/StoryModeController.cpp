#include "story/StoryModeController.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <utility>

#include "Games/MatchThree/DataManager.h"
#include "Games/MatchThree/StoryModeScene.h"
#include "core/Constants.h"
#include "core/DifficultLevel.h"
#include "core/EventManager.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/HoType.h"
#include "core/IMapScene.h"
#include "core/Main.h"
#include "core/PopupManager.h"
#include "core/SaveData.h"
#include "core/TimeManager.h"
#include "display/Button.h"
#include "display/ClickPayload.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/tween/TweenManager.h"
#include "story/AreYouSure.h"
#include "story/BaseCutScene.h"
#include "story/BaseResultScreen.h"
#include "story/GiftsWindow.h"
#include "story/KeysSuccesScreen.h"
#include "story/MapaQuest.h"
#include "story/ModeSelectScreen.h"
#include "story/PointSummary.h"
#include "story/ScreenReadAhead.h"
#include "story/StarsTutorial.h"
#include "story/StoryBigMap.h"
#include "story/StoryWindows.h"

namespace {
[[maybe_unused]] const platform::RegisterClass<StoryModeController> kRegistered(StoryModeController::kName);

constexpr unsigned kCasualStarTarget = 13;

std::shared_ptr<GameInfo> record() { return GameManager::instance().gameInfo(); }

void addToMain(const std::shared_ptr<platform::DisplayObject>& object) {
    if (auto main = Main::_instance()) main->addChild(object);
}

bool shown(const std::shared_ptr<platform::DisplayObject>& window) {
    auto* screen = dynamic_cast<BaseDisplayObject*>(window.get());
    return window && window->onStage() && !(screen && screen->destroyed());
}

// The mode row a play was chosen from: mini-games by their name, hidden-object plays by their
// play-mode number.
bool matches(const ModeEntry& row, const GameConf& conf) {
    if (conf.mode == "ho") {
        const auto* number = std::get_if<int64_t>(&row.mode);
        return number && *number == int64_t(Constants::HO_TYPE);
    }
    const auto* text = std::get_if<std::string>(&row.mode);
    return text && *text == conf.mode;
}
}  // namespace

void StoryModeController::init() {
    BaseController::init();
    showBigMap();
    Constants::TEMP_SCORE_POINTS = 0;
}

unsigned StoryModeController::starTarget(unsigned mission) {
    if (Constants::DIFFICULT_LEVEL == DifficultLevel::CASUAL) return kCasualStarTarget;
    return std::min(6u + mission / 4, 15u);
}

// ---- The screens ------------------------------------------------------------------------------

void StoryModeController::showMap(const std::shared_ptr<BaseMap>& map) {
    closePopUp();
    destroyCurrentScene();
    map->setY(map->shownY());
    _currentScene = map;
    addToMain(map);
}

void StoryModeController::showBigMap() { showMap(platform::make<StoryBigMap>()); }

void StoryModeController::showMissionMap(unsigned starsToComplete, bool withTutorial) {
    const auto info = record();
    // The tutorial is made first: it takes its picture, read ahead by the big map, before the
    // mission map reads ahead its own and lets the others go.
    std::shared_ptr<StarsTutorial> tutorial;
    if (withTutorial && info && info->currentMission() == 0)
        tutorial = platform::make<StarsTutorial>(false, true);
    showMap(platform::make<MapaQuest>(starsToComplete));
    if (tutorial) addToMain(tutorial);
}

void StoryModeController::keepPauseOnTop() {
    // A play or a result that arrives while the game is paused stays under the pause window, whose
    // RESUME must stay in reach.
    const auto& pause = GameManager::instance().pauseScreen();
    if (shown(pause)) addToMain(pause);
}

void StoryModeController::closePopUp() {
    auto window = std::move(_popUpScreen);
    if (!shown(window)) return;
    if (auto* screen = dynamic_cast<BaseDisplayObject*>(window.get())) screen->destroy();
    else window->removeFromParent();
}

void StoryModeController::cancelPendingStart() {
    if (auto pending = std::move(_pendingStart)) pending->kill();
}

// ---- Entering a mission -----------------------------------------------------------------------

void StoryModeController::resetCurrentMission(unsigned mission) {
    if (const auto info = record()) info->resetStoryMode(mission);
    destroyCurrentScene();
}

void StoryModeController::generateNewMission() { enterMission(true); }

void StoryModeController::LoadSaveMission() { enterMission(false); }

void StoryModeController::enterMission(bool generated) {
    const auto info = record();
    if (!info) return;
    const unsigned mission = std::min<unsigned>(info->currentMission(), GameInfo::kMissionSlots - 1);
    Constants::GAME_TIME = int(Constants::getLevelTime());
    if (generated) {
        info->stsrsToComplete[mission] = starTarget(mission);
        info->standardRewardVideo = false;
    }
    // The map marks the mission's pictures and, met for the first time, draws their order: the
    // save comes after it, so those choices are kept.
    showMissionMap(info->stsrsToComplete[mission], true);
    if (generated) SaveData::saveData(*info);
}

// ---- Presses ----------------------------------------------------------------------------------

void StoryModeController::btnClick(CustomEvents& e) {
    BaseController::btnClick(e);
    if (_ended) return;  // MENU switched controllers
    const std::string name = ClickPayload::nameOf(e);
    if (name == "windowOnResume") {
        endHeldPlay();
    } else if (name == "onPlayAgainTime") {
        onPlayAgain();
    } else if (name == "onLevelMenu") {
        onLevelMenu();
    } else if (name == "onNextMission") {
        onNextMission(e);
    } else if (name == "onAreYouSure") {
        addToMain(platform::make<AreYouSure>(false, false));
    } else if (auto button = std::dynamic_pointer_cast<Button>(ClickPayload::objectOf(e))) {
        onPicturePressed(*button);
    }
}

void StoryModeController::onPicturePressed(const Button& button) {
    // Only a picture of the map shown now, and one window at a time: a second press that was
    // already on its way opens nothing more.
    auto* map = dynamic_cast<MapaQuest*>(button.parent());
    if (!map || map != dynamic_cast<MapaQuest*>(_currentScene.get())) return;
    if (shown(_popUpScreen) || _cs || _pendingStart) return;
    const std::string& gameType = button.buttonData().gameType;
    const auto cut = gameType.find('_');
    if (cut == std::string::npos) return;
    _gameConf.mode = gameType.substr(0, cut);
    _gameConf.currentModeNum = gameType.substr(cut + 1);
    _gameConf.currentSceneNum = button.sceneNum();
    const auto& texture = button.texture();
    auto window = platform::make<ModeSelectScreen>(texture ? texture->pixelData() : nullptr, _gameConf.mode);
    _popUpScreen = window;
    addToMain(window);
    // The room is decoded while the player chooses its mode.
    if (_gameConf.mode == "ho") {
        auto pictures = ScreenReadAhead::roomPictures(_gameConf.currentModeNum);
        for (auto& picture : ScreenReadAhead::roomWindowPictures()) pictures.push_back(std::move(picture));
        ScreenReadAhead::read(pictures);
    }
}

void StoryModeController::onPlayAgain() {
    auto* window = dynamic_cast<BaseResultScreen*>(_popUpScreen.get());
    if (!window || !shown(_popUpScreen) || _pendingStart) return;
    if (!window->restartAnimEnergy()) return;  // too little energy, or this window's replay is taken
    std::weak_ptr<StoryModeController> weak = self<StoryModeController>();
    _pendingStart = platform::Runtime::current().tweens().delayedCall(
        StoryWindows::kCloseDelayMs,
        [weak] {
            auto controller = weak.lock();
            if (!controller) return;
            controller->_pendingStart.reset();
            controller->closePopUp();  // before the clock starts: a closing window resumes it
            controller->beginPlay();
        },
        self<StoryModeController>());
}

void StoryModeController::onLevelMenu() {
    // From a map there is nothing to leave (a press still on its way from a window gone since).
    if (dynamic_cast<IMapScene*>(_currentScene.get())) return;
    backToMissionMap();
}

void StoryModeController::backToMissionMap() {
    cancelPendingStart();
    _playing = false;
    _heldEnd.clear();
    // The play's other windows (the key and gift windows over its point summary) go with it.
    auto popups = PopupManager::instance();
    for (const auto& window : popups->windows()) popups->removeWindow(window);
    auto clock = TimeManager::getInstance();
    if (!clock->isStop()) clock->stopTime();
    destroyCurrentScene();
    const auto info = record();
    const unsigned mission = info ? std::min<unsigned>(info->currentMission(), GameInfo::kMissionSlots - 1) : 0;
    showMissionMap(info ? info->stsrsToComplete[mission] : 0, false);
}

bool StoryModeController::missionComplete() const {
    const auto info = record();
    if (!info) return false;
    const unsigned mission = info->currentMission();
    if (mission >= info->missionInfo.size()) return false;
    return info->missionInfo[mission].currentScore >= Constants::getMissionPointsToEnd() &&
           info->getTotalStars(mission) >= Constants::getStarsToComplete();
}

void StoryModeController::onNextMission(const CustomEvents& e) {
    // Only a NEXT that is active now: the mission is complete and its button still shown. A
    // second press on its way after the first moved on finds neither.
    const auto pressed = ClickPayload::objectOf(e);
    if (pressed && !pressed->onStage()) return;
    if (dynamic_cast<StoryBigMap*>(_currentScene.get()) || !missionComplete()) return;
    const auto info = record();
    if (!info || info->currentMission() + 1 >= uint32_t(GameInfo::kMissionSlots)) return;
    cancelPendingStart();
    destroyCurrentScene();
    info->setCurrentMission(int64_t(info->currentMission()) + 1);
    Constants::showMissionCutScene = true;
    showBigMap();
    SaveData::saveData(*info);
}

// ---- Starting a play --------------------------------------------------------------------------

void StoryModeController::startHoScene(int dialogNum) {
    if (dialogNum != -1) {
        showCutScene(dialogNum, true);
        return;
    }
    if (_gameConf.mode == "math") {
        // The match-three levels come from their level file, loaded afresh for a play chosen on
        // the map (a replay plays from the document loaded then).
        auto data = DataManager::instance();
        data->listen(CustomEvents::INITED, this, &StoryModeController::onLevelFileLoaded);
        data->listen(CustomEvents::LOAD_FAILED, this, &StoryModeController::onLevelFileFailed);
        data->loadSceneJson(DataManager::kLevelFile);
        return;
    }
    beginPlay();
}

void StoryModeController::stopWaitingForLevelFile() {
    if (!platform::Runtime::hasCurrent()) return;
    auto data = DataManager::instance();
    data->unlisten(CustomEvents::INITED, this, &StoryModeController::onLevelFileLoaded);
    data->unlisten(CustomEvents::LOAD_FAILED, this, &StoryModeController::onLevelFileFailed);
}

void StoryModeController::onLevelFileLoaded(CustomEvents&) {
    stopWaitingForLevelFile();
    beginPlay();  // under the file's cover, which goes once this returns
}

void StoryModeController::onLevelFileFailed(CustomEvents&) {
    stopWaitingForLevelFile();
    startFailed("the match-three level file did not load");
}

std::string StoryModeController::sceneClassFor(const GameConf& conf) {
    if (conf.mode == "ho") {
        const std::string open = "HO.SceneHO_" + conf.currentModeNum;
        return platform::Runtime::current().random().next() < kSpyglassChance ? open + "_hide" : open;
    }
    if (conf.mode == "math") return StoryModeScene::kName;
    if (conf.mode == "mem") return "Games.Memory_3";
    if (conf.mode == "classicmem") return "Games.ClassicMemory_1";
    if (conf.mode == "puz") return "Games.SwapPuzzle" + std::to_string(Constants::getRandom(1, kMiniGameLevels));
    if (conf.mode == "fdgame") return "Games.FDGames_" + std::to_string(Constants::getRandom(1, kMiniGameLevels));
    return {};
}

GameConf StoryModeController::confFor(const std::string& className) {
    GameConf conf;
    auto after = [&className](const std::string& prefix) -> std::optional<std::string> {
        if (!className.starts_with(prefix)) return std::nullopt;
        return className.substr(prefix.size());
    };
    if (auto room = after("HO.SceneHO_")) {
        conf.mode = "ho";
        conf.currentModeNum = room->substr(0, room->find('_'));
    } else if (after("Games.Memory_")) {
        conf.mode = "mem";
    } else if (after("Games.ClassicMemory_")) {
        conf.mode = "classicmem";
    } else if (after("Games.SwapPuzzle")) {
        conf.mode = "puz";
    } else if (after("Games.FDGames_")) {
        conf.mode = "fdgame";
    } else if (after("Games.")) {
        conf.mode = "math";
    }
    if (!conf.mode.empty() && conf.currentModeNum.empty()) conf.currentModeNum = "1";
    return conf;
}

bool StoryModeController::playScene(const std::string& className) {
    const GameConf conf = confFor(className);
    if (conf.mode.empty()) return false;
    _gameConf.mode = conf.mode;
    _gameConf.currentModeNum = conf.currentModeNum;
    // The slot of the mission map that shows this picture, where the mission's order has one.
    _gameConf.currentSceneNum = 0;
    if (const auto info = record()) {
        const auto& order = info->missionInfo[std::min<unsigned>(info->currentMission(), GameInfo::kMissionSlots - 1)].hoOrderArr;
        const std::string button = conf.mode == "ho" ? "ho_" + conf.currentModeNum : "math_1";
        for (std::size_t i = 0; i < order.size(); ++i)
            if (MapaQuest::buttonNameFor(order[i]) == button) {
                _gameConf.currentSceneNum = unsigned(i);
                break;
            }
    }
    beginPlay(className);
    return _playing;
}

void StoryModeController::beginPlay(const std::string& chosenClass) {
    // Points of a play lost or left never reach the next one.
    Constants::TEMP_SCORE_POINTS = 0;
    Constants::TIME_TO_POINTS = 0;
    Constants::GEMS_COLLECTED_IN_THIS_SCENE = 0;
    closePopUp();  // a mode choice opened since this play was chosen
    destroyCurrentScene();
    if (_gameConf.mode == "mem") {
        Constants::HO_TYPE = HoType::IMAGES;
        Constants::NUMBER_HO_ITEMS = 12;
    } else if (_gameConf.mode == "classicmem") {
        Constants::HO_TYPE = HoType::IMAGES;
    }
    if (Constants::DIFFICULT_LEVEL == DifficultLevel::NORMAL) {
        auto clock = TimeManager::getInstance();
        clock->startTime();
        // Left while the play was on its way: it waits under the pause window like any play.
        const auto& pause = GameManager::instance().pauseScreen();
        if (shown(pause)) clock->holdTime(TimeManager::Hold::PauseWindow);
    }
    const std::string className = chosenClass.empty() ? sceneClassFor(_gameConf) : chosenClass;
    auto made = className.empty() ? nullptr : platform::ClassRegistry::instance().create(className);
    auto scene = std::dynamic_pointer_cast<IScene>(made);
    auto shownScene = std::dynamic_pointer_cast<platform::DisplayObject>(made);
    if (!scene || !shownScene) {
        if (scene) scene->destroy();
        startFailed("no scene class '" + className + "' for " + _gameConf.mode + "_" + _gameConf.currentModeNum);
        return;
    }
    _currentScene = scene;
    _playing = true;
    _heldEnd.clear();
    addToMain(shownScene);
    keepPauseOnTop();
    // The play holds its own pictures by now; the map it goes back to and its windows are read
    // meanwhile.
    ScreenReadAhead::read(ScreenReadAhead::playPictures());
    EventManager::instance().post(CustomEvents::START_LEVEL);
}

void StoryModeController::startFailed(const std::string& why) {
    platform::log("StoryModeController: ", why, "; the energy is given back");
    _playing = false;
    TimeManager::getInstance()->stopTime();
    if (const auto info = record()) info->setEnergy(int64_t(info->energy()) + StoryWindows::kPlayPrice);
    backToMissionMap();
}

// ---- Dialogues --------------------------------------------------------------------------------

void StoryModeController::showCutScene(int dialogNum, bool startGameAfterCsFinish) {
    if (dialogNum == -1) return;
    if (auto old = std::dynamic_pointer_cast<BaseCutScene>(std::move(_cs))) {
        old->unlisten(CustomEvents::CUTSCENE_FINISHED, this, &StoryModeController::onCutSceneFinished);
        old->destroy();
    }
    auto cs = platform::make<BaseCutScene>(startGameAfterCsFinish);
    _cs = cs;
    cs->listen(CustomEvents::CUTSCENE_FINISHED, this, &StoryModeController::onCutSceneFinished);
    platform::Runtime::current().stage().addChild(cs);  // above the root container and every window
    cs->setCurrentDialog(dialogNum);
    cs->showDialogScene();
    cs->playDialog();
}

void StoryModeController::onCutSceneFinished(CustomEvents& e) {
    auto cs = std::dynamic_pointer_cast<BaseCutScene>(std::move(_cs));
    if (!cs) return;
    cs->unlisten(CustomEvents::CUTSCENE_FINISHED, this, &StoryModeController::onCutSceneFinished);
    cs->hideDialogScene();
    cs->destroy();
    const bool* start = e.dataAs<bool>();
    if (start && *start) startHoScene();
}

// ---- The end of a play ------------------------------------------------------------------------

bool StoryModeController::pauseShown() const { return shown(GameManager::instance().pauseScreen()); }

// A play does not end under the pause window: its windows would open beneath it and outlast a
// MAP. The end waits for RESUME; MAP leaves the play unbooked.
void StoryModeController::endHeldPlay() {
    const std::string held = std::exchange(_heldEnd, std::string());
    if (held.empty() || pauseShown()) {
        _heldEnd = held;
        return;
    }
    CustomEvents end(held);
    if (held == CustomEvents::SCENE_FINISHED) onSceneFinished(end);
    else onTimeEnd(end);
}

void StoryModeController::onTimeEnd(CustomEvents& e) {
    if (!_playing) return;  // a play ends once; no play, no time-up
    if (pauseShown()) {
        if (_heldEnd.empty()) _heldEnd = CustomEvents::TIME_END;
        return;
    }
    _playing = false;
    BaseController::onTimeEnd(e);
}

void StoryModeController::onSceneFinished(CustomEvents& e) {
    if (!_playing || !_currentScene) return;  // lost already, or booked already
    if (pauseShown()) {
        if (_heldEnd.empty()) _heldEnd = CustomEvents::SCENE_FINISHED;
        return;
    }
    _playing = false;
    const auto info = record();
    if (!info) return;
    const unsigned mission = std::min<unsigned>(info->currentMission(), GameInfo::kMissionSlots - 1);
    const unsigned slot = _gameConf.currentSceneNum;
    const int64_t points = int64_t(Constants::TEMP_SCORE_POINTS) + Constants::TIME_TO_POINTS;
    auto& score = info->missionInfo[mission].currentScore;
    score = GameInfo::clampCount(int64_t(score) + points);
    TimeManager::getInstance()->destroy();
    try {
        _currentScene->checkStarsInButton(slot);
    } catch (const std::exception& error) {
        platform::log("StoryModeController: the scene's rating failed: ", error.what());
    } catch (...) {
        platform::log("StoryModeController: the scene's rating failed");
    }
    if (slot < info->sceneInfo[mission].size()) {
        auto& rows = info->sceneInfo[mission][slot].modeSelectArr;
        auto row = std::find_if(rows.begin(), rows.end(), [this](const ModeEntry& r) { return matches(r, _gameConf); });
        if (row != rows.end()) row->done = 1;
    }
    BaseController::onSceneFinished(e);
    bookWin();
}

void StoryModeController::bookWin() {
    const auto info = record();
    const int32_t bonus = std::max(Constants::TIME_TO_POINTS, 0);
    const int32_t points = std::max(Constants::TEMP_SCORE_POINTS, 0);
    auto summary = platform::make<PointSummary>(_gameConf.currentSceneNum, unsigned(bonus), unsigned(points));
    _popUpScreen = summary;
    addToMain(summary);
    auto popups = PopupManager::instance();
    if (info->currentKeyCount() >= Constants::keysToNext() && Constants::showKeySuccessScreen) {
        Constants::showKeySuccessScreen = false;
        popups->addWindow(platform::make<KeysSuccesScreen>(false, true));
    }
    // A bonus of at least the level time less its marker share, in tenths, so that 42 of 60
    // earns the gift exactly.
    const int64_t keptTenths = 10 - std::lround(Constants::GIFT_TIME_MARKER * 10);
    if (int64_t(bonus) * 10 >= int64_t(Constants::GAME_TIME) * keptTenths)
        popups->addWindow(platform::make<GiftsWindow>());
    keepPauseOnTop();
    Constants::TEMP_SCORE_POINTS = 0;
    Constants::TIME_TO_POINTS = 0;
    // The score and the done mark are kept even when the rating did not rise (and saved nothing).
    SaveData::saveData(*info);
}

void StoryModeController::destroy() {
    if (_ended) return;
    _ended = true;
    _playing = false;
    cancelPendingStart();
    stopWaitingForLevelFile();
    if (auto cs = std::dynamic_pointer_cast<BaseCutScene>(std::move(_cs))) {
        cs->unlisten(CustomEvents::CUTSCENE_FINISHED, this, &StoryModeController::onCutSceneFinished);
        cs->destroy();
    }
    BaseController::destroy();
}
