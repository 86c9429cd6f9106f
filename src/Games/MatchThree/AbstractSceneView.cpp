/*
 * Runs the goals, clock and result of a match-three scene around the grid its base provides. The
 * level's times, scaled by mission, set the clock and the star limits; countGems() feeds the goal
 * counters, and checkResolved() tells whether all are met. A play ends by one of two roads,
 * onTimeEnd() or gameSceneFinished(), and the flags _timedOut and _finished keep the second from
 * following the first. Both report through the global EventManager, while scores and times pass
 * through the shared Constants.
 */
#include "Games/MatchThree/AbstractSceneView.h"

#include <cmath>
#include <limits>

#include "Games/MatchThree/DataManager.h"
#include "core/Constants.h"
#include "core/DifficultLevel.h"
#include "core/EventManager.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "display/BaseTimeBar.h"
#include "display/Text.h"
#include "platform/core/Runtime.h"

namespace {
platform::Library& library() { return platform::Runtime::current().library(); }

std::string counterText(const MatchGoal& goal) {
    return std::to_string(goal.progress) + "/" + std::to_string(goal.count);
}
}  // namespace

AbstractSceneView::AbstractSceneView(const nlohmann::json& toComplete, const nlohmann::json& time, bool showStars)
    : BaseSceneMath(toComplete), _showStars(showStars) {
    setTimes(time);
}

// Leaves the times unset; takeLevel() has to supply them before the graphics are added, since the
// bar is built from them.
AbstractSceneView::AbstractSceneView(FromLevelFile level) : BaseSceneMath(level), _showStars(true) {}

AbstractSceneView::~AbstractSceneView() = default;

// Missions 0 to 99 double the level's times; 100 to 199 take them as they stand.
double AbstractSceneView::factor(unsigned mission) { return 2 - std::floor(mission / 100.0); }

void AbstractSceneView::setTimes(const nlohmann::json& time) {
    const auto info = GameManager::instance().gameInfo();
    // Without game info the mission counts as 0, which gives the factor 2.
    const double f = factor(info ? info->currentMission() : 0);
    // The times come from the level file: one past what the level clock counts is the longest it counts.
    constexpr double kLongest = std::numeric_limits<int32_t>::max();
    for (std::size_t i = 0; i < _timeArr.size(); ++i) {
        const bool given = time.is_array() && i < time.size() && time[i].is_number();
        // In mission 40 a time of 90 becomes 180. A missing or non-numeric entry becomes 0 for the
        // clock and -1 for a star limit, which starsFor() reads as no such limit.
        _timeArr[i] = given ? std::min(time[i].get<double>() * f, kLongest) : (i == 0 ? 0 : -1);
    }
    // The floor at 0 matters: converting a negative double to unsigned is undefined.
    Constants::MATCH_GAME_TIME = unsigned(std::max(0.0, _timeArr[0]));
}

void AbstractSceneView::takeLevel(const nlohmann::json& toComplete, const nlohmann::json& time) {
    BaseSceneMath::takeLevel(toComplete, time);
    setTimes(time);
}

void AbstractSceneView::graphicsAdded() {
    addGrid();
    addGoals();
    // Comes last because it may start the clock, which should not run before the grid and counters
    // are there.
    createRestGraph();
}

void AbstractSceneView::addGoals() {
    const auto& gems = DataManager::instance()->gemsGraphics();
    double y = kGoalTop;
    for (const auto& goal : _toComplete) {
        auto it = gems.find(goal.colour);
        auto icon = platform::make<platform::Bitmap>(it == gems.end() ? nullptr : it->second.graph);
        icon->smoothing = true;
        const double h = icon->height();
        // Taller pictures shrink more: 80 high gives 0.9 - 0.1 = 0.8, 160 high gives 0.7.
        icon->setScale(0.9 - h / 800);
        icon->setPosition(kGoalX, y);
        addChild(icon);
        auto text = platform::make<Text>(counterText(goal), "_Call421", 52, 1, kCounterColour, "left", false, false,
                                         platform::FilterList{}, false);
        text->setPosition(kGoalX + icon->width() + kCounterGap, y);
        addChild(text);
        // Kept by colour so that countGems() can find the counter to update.
        _textDict[goal.colour] = text;
        y += icon->height() + kGoalGap;
    }
}

void AbstractSceneView::createRestGraph() {
    auto& art = library();
    const int seconds = int(std::lround(_timeArr[0]));
    _time = std::make_shared<BaseTimeBar>(art.pixels("missionFrame"), seconds, 0, 0, 0, 0, 0,
                                          art.pixels("missionProgressBg"), 1, 1, 0, 0, true,
                                          art.pixels("MissionProgressBar"), true);
    _time->setPosition(kBarX, kBarY);
    if (const auto& text = _time->timeTxt()) {
        text->setTextColor(kTimeColour);
        text->setPosition(100, 0);
    }
    // Attached before init(), so that no end of time can be missed.
    _time->listen(CustomEvents::TIME_END, this, &AbstractSceneView::onTimeEnd);
    addChild(_time);
    if (Constants::DIFFICULT_LEVEL == DifficultLevel::CASUAL) {
        // Casual plays are not timed: the bar is neither shown nor started.
        _time->setVisible(false);
        return;
    }
    _time->init();
}

void AbstractSceneView::onTimeEnd(CustomEvents&) {
    // A level whose goals are met is won, however long its last cascade takes.
    if (_goalsMet || _timedOut || _finished || destroyed()) return;
    // Set before the post, so a listener that calls gameSceneFinished() in answer has no effect.
    _timedOut = true;
    EventManager::instance().post(CustomEvents::TIME_END);
}

// Expects one entry per gem: three equal colours add 3. Colours without a goal are ignored, and
// progress may run past the count, so a counter can read 12/10.
void AbstractSceneView::countGems(const std::vector<std::string>& colours) {
    for (const auto& colour : colours) {
        for (auto& goal : _toComplete) {
            if (goal.colour != colour) continue;
            ++goal.progress;
            auto it = _textDict.find(goal.colour);
            if (it == _textDict.end()) continue;
            it->second->updateText(counterText(goal));
            if (goal.progress >= goal.count) it->second->setTextColor(kMetColour);
        }
    }
}

// Surplus gems score as well: goals at 12/10 and 5/5 give 17.
unsigned AbstractSceneView::currentPoints() const {
    unsigned sum = 0;
    for (const auto& goal : _toComplete) sum += goal.progress;
    return sum;
}

// With no goals at all this is true.
bool AbstractSceneView::checkResolved() const {
    for (const auto& goal : _toComplete)
        if (goal.progress < goal.count) return false;
    return true;
}

std::shared_ptr<Text> AbstractSceneView::counter(const std::string& colour) const {
    auto it = _textDict.find(colour);
    return it == _textDict.end() ? nullptr : it->second;
}

void AbstractSceneView::gameSceneFinished() {
    if (_timedOut || _finished || destroyed()) return;  // a play ends once
    _finished = true;
    // Only a NORMAL play carries its remaining time over; in other difficulties the constant keeps
    // its former value.
    if (Constants::DIFFICULT_LEVEL == DifficultLevel::NORMAL) Constants::TIME_TO_POINTS = _time ? _time->currentStart() : 0;
    Constants::TEMP_SCORE_POINTS = int32_t(currentPoints());
    // Keeps the scene alive through the post, as a listener may let go of it.
    auto keep = self<AbstractSceneView>();
    EventManager::instance().post(CustomEvents::SCENE_FINISHED, std::static_pointer_cast<IScene>(keep));
}

// The limits are on time played, not time left. With times 180, 120 and 60, having 130 seconds
// left means 50 played and 3 stars; 80 left means 100 played and 2; 20 left means 160 played and
// 1. Outside NORMAL the answer is 3 whatever the clock says.
unsigned AbstractSceneView::starsFor(int secondsLeft) const {
    if (Constants::DIFFICULT_LEVEL != DifficultLevel::NORMAL) return 3;
    const double played = _timeArr[0] - secondsLeft;
    if (_timeArr[2] >= 0 && played <= _timeArr[2]) return 3;
    if (_timeArr[1] >= 0 && played <= _timeArr[1]) return 2;
    return 1;
}

void AbstractSceneView::checkStarsInButton(unsigned sceneNum) {
    const auto info = GameManager::instance().gameInfo();
    if (!info) return;
    // Missions beyond the table share its last row.
    const unsigned mission = std::min<unsigned>(info->currentMission(), info->sceneInfo.size() - 1);
    if (sceneNum >= info->sceneInfo[mission].size()) return;
    const unsigned stars = starsFor(_time ? _time->currentStart() : 0);
    auto& slot = info->sceneInfo[mission][sceneNum];
    // The slot holds the best result: an equal or poorer play neither lowers it nor causes a save.
    if (slot.starsNum >= stars) return;
    slot.starsNum = stars;
    SaveData::saveData(*info);
}

void AbstractSceneView::destroy() {
    if (destroyed()) return;
    // Holds the scene until the end of the call; lock() gives null, and does not throw, when no
    // shared pointer owns it.
    auto keep = weak_from_this().lock();
    // Moving the bar out empties _time first, so code reached during its teardown sees no bar;
    // unlistening keeps that teardown from ending the play.
    if (auto bar = std::move(_time)) {
        bar->unlisten(CustomEvents::TIME_END, this, &AbstractSceneView::onTimeEnd);
        bar->destroy();
    }
    for (auto& [colour, text] : _textDict) text->destroy();
    _textDict.clear();
    // After this currentPoints() is 0, so a result has to be read before destroy().
    for (auto& goal : _toComplete) goal.progress = 0;
    BaseSceneMath::destroy();
}
