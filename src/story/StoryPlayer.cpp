/*
 * Plays the story unattended by sending touches to the game's own buttons. A repeating timer
 * drives onStep, which makes at most one move a step: it first tallies what changed since the last
 * step, then answers the topmost window, and only with no window to answer acts on the current
 * scene. Inside a play a scripted player has the game until a pop-up shows. Figures gather per
 * mission and are reported and reset at NEXT, while run totals go into the closing line. Each run
 * ends through finish, either completed or stuck on one of the limits for plays, play time or idle
 * time.
 */
#include "story/StoryPlayer.h"

#include <algorithm>
#include <cstdio>

#include "core/BaseController.h"
#include "core/Constants.h"
#include "core/ControllerManager.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "display/Button.h"
#include "display/MessageTextScreen.h"
#include "platform/core/Runtime.h"
#include "platform/display/HitTest.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerInput.h"
#include "platform/time/Timer.h"
#include "story/BaseCutScene.h"
#include "story/MapaQuest.h"
#include "story/Menu.h"
#include "story/MissionPanel.h"
#include "story/ModeSelectScreen.h"
#include "story/PointSummary.h"
#include "story/ScriptedPlayers.h"
#include "story/StoryBigMap.h"
#include "story/StoryWindows.h"
#include "story/TimeUpScreen.h"
#include "story/WaitingScreen.h"

namespace {
platform::Runtime& runtime() {
    return platform::Runtime::current();
}

// Null while there is no manager or no current controller, so callers test the result before using
// it.
std::shared_ptr<BaseController> controller() {
    auto manager = ControllerManager::instance();
    return manager ? manager->currentController() : nullptr;
}

// A mode row still to be won.
bool open(const ModeEntry& row) {
    return row.done == 0;
}

// Rows with done 1 and 0 give true, 1 and 1 give false. An empty list counts as open, or a picture
// never opened would be passed over as won.
bool hasOpenMode(const SceneInfo& slot) {
    if (slot.modeSelectArr.empty()) return true;  // drawn at its first opening
    for (const auto& row : slot.modeSelectArr)
        if (open(row)) return true;
    return false;
}

// Whole seconds, the rest cut off: 3725999 ms is 3725 s, shown as 1:02:05. Hours are neither
// padded nor wrapped, so a day and an hour reads 25:00:00.
std::string clockText(int64_t ms) {
    const int64_t s = ms / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
    return text;
}
}  // namespace

// The mission number in through is inclusive. Nothing runs until init starts the timer.
StoryPlayer::StoryPlayer(unsigned through, Line onLine, Done onDone)
    : _through(through), _onLine(std::move(onLine)), _onDone(std::move(onDone)) {}

StoryPlayer::~StoryPlayer() {
    stop();
}

void StoryPlayer::init() {
    // The idle limit and the first mission's time both count from here. The mission number itself
    // is filled in later, by the first step that finds a game record.
    _lastMoveMs = runtime().clock().now();
    _tally.startedMs = _lastMoveMs;
    _timer = platform::Timer::create(kStepMs);
    _timer->listen(platform::Timer::kTimer, this, &StoryPlayer::onStep);
    _timer->start();
}

// Can be called again at no cost: finish calls it from inside a step and the destructor calls it
// once more, when the timer is already gone.
void StoryPlayer::stop() {
    if (_timer) {
        _timer->stop();
        _timer->unlisten(platform::Timer::kTimer, this, &StoryPlayer::onStep);
        _timer.reset();
    }
    _playPlayer.reset();
}

bool StoryPlayer::running() const {
    return _timer && _timer->running();
}

void StoryPlayer::onStep(platform::Event&) {
    // finish calls out to _onDone, which may let go of the player; this handle keeps it alive
    // until the step returns.
    auto keep = self<StoryPlayer>();
    const auto& info = GameManager::instance().gameInfo();
    // Returning here leaves _lastMoveMs alone, so the time spent starting counts towards the idle
    // limit once steps begin.
    if (!info) return;  // still starting
    const int64_t now = runtime().clock().now();
    if (!_begun) {
        // A kept record goes on where it stopped; past the last mission asked for, nothing to do.
        _begun = true;
        _tally.mission = info->currentMission();
        // With through at 3 and a record standing at mission 4, the run ends at once as completed,
        // with no missions played.
        if (_tally.mission > _through) {
            finish(true);
            return;
        }
    }
    if (_leaving) {
        // The last NEXT taken: the run ends once the game has moved on and saved it.
        if (info->currentMission() >= _tally.mission || now - _leaving->tappedMs > kMaxLeaveMs) finish(true);
        return;
    }
    if (step(*info)) _lastMoveMs = now;
    // step may have ended the run through fail. Going on could call fail again, and its "stuck"
    // line is written before finish checks for a second call.
    if (_finished) return;
    // Plays are counted as they start, so kMaxPlays of them are allowed and the start of one more
    // ends the run.
    if (_tally.plays > kMaxPlays)
        fail("mission " + std::to_string(_tally.mission) + " not complete after " +
             std::to_string(kMaxPlays) + " plays (stars " +
             std::to_string(info->getTotalStars(_tally.mission)) + " of " +
             std::to_string(Constants::getStarsToComplete(_tally.mission)) + "), at " + where());
    else if (_playPlayer && now - _playStartedMs > kMaxPlayMs)
        fail("a play of mission " + std::to_string(_tally.mission) + " has not ended after " +
             clockText(kMaxPlayMs) + ", at " + where());
    else if (now - _lastMoveMs > kMaxIdleMs)
        fail("nothing to tap for " + clockText(kMaxIdleMs) + " in mission " + std::to_string(_tally.mission) +
             ", at " + where());
}

// One move a step, or a wait: true when something moved (a tap, a play going on, a wait for energy).
bool StoryPlayer::step(GameInfo& info) {
    follow(info);
    if (_finished) return true;
    // This counts as a move at every step, so the idle limit can't catch a play that hangs;
    // kMaxPlayMs in onStep does.
    auto current = controller();
    // A play is the scripted player's until its result window shows.
    if (_playPlayer && current && !current->popUpScreen()) return true;
    // Windows go before the scene, since they lie over its buttons.
    if (closeWindow(info)) return true;
    if (!current) return false;
    const auto& scene = current->currentScene();
    if (auto menu = std::dynamic_pointer_cast<Menu>(scene)) return tapNamed(*menu, "0");  // PLAY
    if (auto map = std::dynamic_pointer_cast<StoryBigMap>(scene)) return onBigMap(*map, info);
    if (auto map = std::dynamic_pointer_cast<MapaQuest>(scene)) return onMissionMap(*map, info);
    return false;
}

// The tallies of what the last step brought: energy taken, a play started or over.
void StoryPlayer::follow(GameInfo& info) {
    // Only falls are added: 50 to 30 adds 20, 30 to 31 adds nothing. The first step has no earlier
    // value and adds nothing. A refill between two steps hides part of a price, as only the net
    // change is seen.
    if (_lastEnergy && info.energy() < *_lastEnergy) _tally.energySpent += *_lastEnergy - info.energy();
    _lastEnergy = info.energy();

    auto current = controller();
    const auto scene =
        current ? std::dynamic_pointer_cast<platform::Object>(current->currentScene()) : nullptr;
    // A play is known by exclusion: a scene that is neither a map nor the menu.
    const bool isPlay =
        scene && !std::dynamic_pointer_cast<BaseMap>(scene) && !std::dynamic_pointer_cast<Menu>(scene);
    if (!isPlay) {
        _playPlayer.reset();
        _playScene.reset();
        return;
    }
    // The same scene is met at many steps but counted once; a replay brings a new scene object and
    // so counts as a new play.
    if (_playScene.lock() == scene) return;
    _playScene = scene;
    _playStartedMs = runtime().clock().now();
    ++_tally.plays;
    ++_totalPlays;
    _playPlayer = ScriptedPlayers::forScene(scene, [](const std::string&) {});
    if (!_playPlayer) fail("no scripted player plays " + current->gameConf().mode + ", at " + where());
}

// The topmost window on the stage or on the game's root, answered as a player answers it.
bool StoryPlayer::closeWindow(GameInfo& info) {
    auto& stage = runtime().stage();
    const auto& top = stage.children();
    // Later children lie on top, hence the reverse order. The search returns as soon as a window
    // has been answered, because a tap may change the very lists being walked. It goes one level
    // into plain containers but not into scenes, whose children are not windows here.
    for (auto it = top.rbegin(); it != top.rend(); ++it) {
        if (onWindow(**it, info)) return true;
        auto* root = dynamic_cast<platform::DisplayObjectContainer*>(it->get());
        if (!root || dynamic_cast<BaseScene*>(root)) continue;
        const auto& inner = root->children();
        for (auto jt = inner.rbegin(); jt != inner.rend(); ++jt)
            if (onWindow(**jt, info)) return true;
    }
    return false;
}

bool StoryPlayer::onWindow(platform::DisplayObject& window, GameInfo& info) {
    if (!window.visible() || !window.stage()) return false;
    if (auto* scene = dynamic_cast<BaseScene*>(&window); scene && scene->destroyed()) return false;
    if (auto* cut = dynamic_cast<BaseCutScene*>(&window)) return tapNamed(*cut, "onCutSceneClick");
    // True without a tap: nothing beneath is touched, and the idle limit is put off.
    if (window.name == "StandInAdScreen") return true;  // the video plays to its end
    auto* screen = dynamic_cast<MessageTextScreen*>(&window);
    if (!screen) return false;
    // The particular screens are tested before the general OK and close buttons below, which would
    // otherwise answer them without the tallies or the choice of payment.
    if (auto* door = dynamic_cast<WaitingScreen*>(screen)) return onDoor(*door, info);
    if (auto* modes = dynamic_cast<ModeSelectScreen*>(screen)) return onModes(*modes, info);
    if (auto* summary = dynamic_cast<PointSummary*>(screen)) {
        auto shown = std::static_pointer_cast<platform::DisplayObject>(summary->shared_from_this());
        // A result window can stay up for several steps; remembering it counts the win once.
        if (_lastResult.lock() != shown) {
            _lastResult = shown;
            ++_tally.wins;
            ++_totalWins;
        }
        // Without an active NEXT the mission needs more plays, so the way leads back to its map.
        if (!summary->nextActive()) return tapNamed(*summary, "onLevelMenu");
        auto* panel = dynamic_cast<MissionPanel*>(summary->panel().get());
        // The mission is closed only after NEXT was really tapped. A tap that finds no way through
        // leaves the tally as it is for another try.
        if (!panel || !panel->nextBtn() || !tap(*panel->nextBtn())) return false;
        missionDone(info);
        return true;
    }
    if (auto* timeUp = dynamic_cast<TimeUpScreen*>(screen)) {
        auto shown = std::static_pointer_cast<platform::DisplayObject>(timeUp->shared_from_this());
        if (_lastResult.lock() != shown) {
            _lastResult = shown;
            ++_tally.timeOuts;
            ++_totalTimeOuts;
        }
        return tapNamed(*timeUp, "onLevelMenu");
    }
    // Tutorials, gifts, keys, offers: their OK or close, else a tap on the window.
    for (const char* name : {"okBtn", "tutHide", "closeBtn"})
        if (tapNamed(*screen, name)) return true;
    return tap(*screen);
}

// A shut door: keys when there are enough, energy when there is enough, else a wait.
bool StoryPlayer::onDoor(WaitingScreen& door, GameInfo& info) {
    // Once pressed, the door fades open and the map enters the mission: a player waits for it.
    auto shown = std::static_pointer_cast<platform::DisplayObject>(door.shared_from_this());
    if (_pressedDoor.lock() == shown) return true;
    std::shared_ptr<Button> pay;
    // A door without parameters has price 0, which any amount of energy meets. Keys are tried
    // first even when both would do, and energy equal to the price is enough.
    const uint32_t price = door.paramsArr() ? (*door.paramsArr())[1] : 0;
    if (info.currentKeyCount() >= WaitingScreen::keyPrice())
        pay = door.playBtn();
    else if (info.energy() >= price)
        pay = door.playForEnergyBtn();
    if (!pay) return waitForEnergy();
    if (!tap(*pay)) return false;
    // Set only after a tap that went through, so a failed one is tried again.
    _pressedDoor = shown;
    ++(pay == door.playBtn() ? _doorsByKeys : _doorsByEnergy);
    return true;
}

// The first mode not yet won, or, all won, the next in turn.
bool StoryPlayer::onModes(ModeSelectScreen& modes, GameInfo& info) {
    if (modes.charged()) return true;  // the play is on its way
    const auto& buttons = modes.modeSelectBtnArr();
    if (buttons.empty()) return false;
    // Backs out to the mission map, where onMissionMap does the waiting.
    if (info.energy() < uint32_t(StoryWindows::kPlayPrice)) return tapNamed(modes, "onBack");
    const unsigned mission = info.currentMission();
    // The fallback when no row is open: with _picks at 5 and 3 buttons it is button 2.
    // onMissionMap advances _picks at each picture it tries.
    std::size_t pick = _picks % buttons.size();
    if (_pickedSlot < info.sceneInfo[mission].size()) {
        const auto& rows = info.sceneInfo[mission][_pickedSlot].modeSelectArr;
        for (std::size_t i = 0; i < rows.size() && i < buttons.size(); ++i)
            if (open(rows[i])) {
                pick = i;
                break;
            }
    }
    return buttons[pick] && tap(*buttons[pick]);
}

// A picture with a mode still to win, or, all won, the next in turn; with too little energy for
// a play, a wait.
bool StoryPlayer::onMissionMap(MapaQuest& map, GameInfo& info) {
    if (info.energy() < uint32_t(StoryWindows::kPlayPrice)) return waitForEnergy();
    const unsigned mission = info.currentMission();
    // Keeps the index within 0 to 2: -1 becomes 0 and 5 becomes 2.
    const auto pattern = std::min<std::size_t>(std::max(map.currentPattern(), 0), 2);
    const auto& slots = MapaQuest::patterns_activeBtnsIndexArr[pattern];
    std::optional<unsigned> pick;
    for (unsigned slot : slots)
        if (slot < info.sceneInfo[mission].size() && hasOpenMode(info.sceneInfo[mission][slot])) {
            pick = slot;
            break;
        }
    // With all won, _picks at 7 and 5 slots give slots[2].
    if (!pick) pick = slots[_picks % slots.size()];
    // Advances even if the tap below fails, so with all won the next step tries another picture.
    ++_picks;
    _pickedSlot = *pick;
    const auto& buttons = map.btnVec();
    return *pick < buttons.size() && buttons[*pick] && tap(*buttons[*pick]);
}

bool StoryPlayer::onBigMap(StoryBigMap& map, GameInfo& info) {
    const unsigned mission = info.currentMission();
    const auto& buttons = map.btnVec();
    return mission < buttons.size() && buttons[mission] && tap(*buttons[mission]);
}

void StoryPlayer::missionDone(GameInfo& info) {
    // Taken from the tally, not from the record, which the NEXT just tapped may already have moved
    // on.
    const unsigned m = _tally.mission;
    const int64_t now = runtime().clock().now();
    const std::string line =
        "mission " + std::to_string(m) + ": plays " + std::to_string(_tally.plays) + ", wins " +
        std::to_string(_tally.wins) + ", time-outs " + std::to_string(_tally.timeOuts) + ", stars " +
        std::to_string(info.getTotalStars(m)) + "/" + std::to_string(Constants::getStarsToComplete(m)) +
        ", score " + std::to_string(info.missionInfo[m].currentScore) + "/" +
        std::to_string(int64_t(Constants::getMissionPointsToEnd(m))) + ", energy " +
        std::to_string(_tally.energySpent) + ", keys " + std::to_string(info.currentKeyCount()) + ", time " +
        clockText(now - _tally.startedMs);
    if (_onLine) _onLine(line);
    _totalEnergy += _tally.energySpent;
    ++_completed;
    // Cleared only after the line and the energy total have used it. The next mission's time
    // starts at this NEXT.
    _tally = Tally{};
    _tally.mission = m + 1;
    _tally.startedMs = now;
    // The run ends once the game has taken that NEXT and saved it, the story's last one too.
    if (m >= _through || m >= StoryBigMap::kLastMission) _leaving = Leaving{now};
}

void StoryPlayer::fail(const std::string& why) {
    if (_onLine) _onLine("story: stuck: " + why);
    finish(false);
}

void StoryPlayer::finish(bool completed) {
    if (_finished) return;
    // Set before any callback, so a nested call returns at once and _onDone runs a single time.
    _finished = true;
    auto keep = self<StoryPlayer>();
    // The energy total covers completed missions, as missionDone adds it; plays, wins and
    // time-outs include an unfinished one.
    if (_onLine)
        _onLine("story: " + std::to_string(_completed) + " missions complete, plays " +
                std::to_string(_totalPlays) + ", wins " + std::to_string(_totalWins) + ", time-outs " +
                std::to_string(_totalTimeOuts) + ", energy " + std::to_string(_totalEnergy) +
                ", doors by keys " + std::to_string(_doorsByKeys) + ", by energy " +
                std::to_string(_doorsByEnergy) + ", energy waits " + std::to_string(_energyWaits) +
                ", virtual time " + clockText(runtime().clock().now()));
    // Stopped before _onDone, so that the callback finds no timer running.
    stop();
    if (_onDone) _onDone(completed);
}

// Too little energy: the energy clock fills it up while the player waits.
bool StoryPlayer::waitForEnergy() {
    // Counts a wait once however many steps it lasts; the next tap clears the flag. Returning true
    // keeps a long wait from reaching the idle limit.
    if (!_waitingForEnergy) ++_energyWaits;
    _waitingForEnergy = true;
    return true;
}

bool StoryPlayer::tap(const platform::DisplayObject& object) {
    _waitingForEnergy = false;
    auto& stage = runtime().stage();
    // Presses go through the pointer input like a player's, so an object that no point reaches
    // gets no tap and the caller hears false.
    const auto at = platform::hittest::pointReaching(stage, object);
    if (!at) return false;
    auto& input = runtime().input();
    input.press(*at, platform::PointerInput::Kind::Touch);
    input.release(*at, platform::PointerInput::Kind::Touch);
    return true;
}

bool StoryPlayer::tapNamed(const platform::DisplayObject& owner, const std::string& name) {
    auto* object = dynamic_cast<const BaseDisplayObject*>(&owner);
    if (!object) return false;
    // A name that is missing, null or hidden gives false, which lets callers try one name after
    // another.
    const auto found = object->_graphDic.find(name);
    return found != object->_graphDic.end() && found->second && found->second->visible() &&
           tap(*found->second);
}

std::string StoryPlayer::where() const {
    auto manager = ControllerManager::instance();
    auto current = controller();
    if (!current) return "no controller";
    // Needs no null test: controller() gave a result, so there is a manager.
    std::string text = manager->currentControllerName();
    if (auto scene = std::dynamic_pointer_cast<platform::DisplayObject>(current->currentScene()))
        text += " / " + scene->name;
    if (current->popUpScreen()) text += " / " + current->popUpScreen()->name;
    return text;
}
