/*
 * Runs a timer whose ticks either close a page over the game or make one move through step. The
 * end of the scene and the end of the time both lead to finish, which stops the timer, builds the
 * result line and hands it over once. The game is held weakly, so the player does not keep it
 * alive. Nothing runs before init, and stop takes down what init set up.
 */
#include "Games/MiniGameScriptedPlayer.h"

#include "core/Constants.h"
#include "core/EventManager.h"
#include "display/BaseDisplayObject.h"
#include "display/IDestroyable.h"
#include "display/MessageTextScreen.h"
#include "platform/core/Runtime.h"
#include "platform/display/HitTest.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerInput.h"
#include "platform/time/Timer.h"

namespace {
platform::Runtime& runtime() {
    return platform::Runtime::current();
}
}  // namespace

MiniGameScriptedPlayer::MiniGameScriptedPlayer(std::weak_ptr<platform::DisplayObject> game, int64_t stepMs,
                                               Result onResult)
    : _game(std::move(game)), _stepMs(stepMs), _onResult(std::move(onResult)) {}

MiniGameScriptedPlayer::~MiniGameScriptedPlayer() {
    stop();
}

void MiniGameScriptedPlayer::init() {
    auto& bus = EventManager::instance();
    bus.listen(CustomEvents::SCENE_FINISHED, this, &MiniGameScriptedPlayer::onSceneFinished);
    bus.listen(CustomEvents::TIME_END, this, &MiniGameScriptedPlayer::onTimeEnd);
    _timer = platform::Timer::create(_stepMs);
    _timer->listen(platform::Timer::kTimer, this, &MiniGameScriptedPlayer::onStep);
    _timer->start();
}

// Reached from the destructor, from finish and from a tick that finds the game gone, so it has to
// bear repeated calls.
void MiniGameScriptedPlayer::stop() {
    if (_timer) {
        _timer->stop();
        _timer->unlisten(platform::Timer::kTimer, this, &MiniGameScriptedPlayer::onStep);
        _timer.reset();
    }
    if (platform::Runtime::hasCurrent()) {
        auto& bus = EventManager::instance();
        bus.unlisten(CustomEvents::SCENE_FINISHED, this, &MiniGameScriptedPlayer::onSceneFinished);
        bus.unlisten(CustomEvents::TIME_END, this, &MiniGameScriptedPlayer::onTimeEnd);
    }
}

bool MiniGameScriptedPlayer::running() const {
    return _timer && _timer->running();
}

void MiniGameScriptedPlayer::onStep(platform::Event&) {
    auto game = _game.lock();
    // The cast gives null for a game of another base class; for such a game only the expired weak
    // pointer ends the play.
    auto* screen = dynamic_cast<BaseDisplayObject*>(game.get());
    if (!game || (screen && screen->destroyed())) {
        stop();
        return;
    }
    // A tap can end the play, and the result callback may then drop the player, so it is held
    // until the tick is over.
    auto keep = self<MiniGameScriptedPlayer>();
    if (!closePage()) step(*game);
}

// The topmost page on the stage (a tutorial) is closed on its OK.
bool MiniGameScriptedPlayer::closePage() {
    auto& stage = runtime().stage();
    const auto& children = stage.children();
    // Later children are drawn on top, so the walk runs backwards to meet the topmost page first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* page = dynamic_cast<MessageTextScreen*>(it->get());
        if (!page || page->destroyed() || !page->visible()) continue;
        const auto ok = page->_graphDic.find("tutHide");
        const platform::DisplayObject* target =
            ok != page->_graphDic.end() && ok->second ? ok->second.get() : page;
        // A page that no tap can reach does not end the search. When no page can be tapped, the
        // tick goes to the game.
        if (auto at = reaching(*target)) {
            tap(*at);
            return true;
        }
    }
    return false;
}

std::optional<platform::Point> MiniGameScriptedPlayer::reaching(const platform::DisplayObject& object) {
    return platform::hittest::pointReaching(runtime().stage(), object);
}

void MiniGameScriptedPlayer::tap(platform::Point stagePoint) {
    press(stagePoint);
    release(stagePoint);
}

void MiniGameScriptedPlayer::press(platform::Point stagePoint) {
    runtime().input().press(stagePoint, platform::PointerInput::Kind::Touch);
}

void MiniGameScriptedPlayer::move(platform::Point stagePoint) {
    runtime().input().move(stagePoint, platform::PointerInput::Kind::Touch);
}

void MiniGameScriptedPlayer::release(platform::Point stagePoint) {
    runtime().input().release(stagePoint, platform::PointerInput::Kind::Touch);
}

void MiniGameScriptedPlayer::onSceneFinished(CustomEvents&) {
    finish("finished");
}

void MiniGameScriptedPlayer::onTimeEnd(CustomEvents&) {
    finish("time up");
}

void MiniGameScriptedPlayer::finish(const std::string& outcome) {
    // The first outcome stands; a later event changes nothing.
    if (_result) return;
    auto keep = self<MiniGameScriptedPlayer>();
    // Stopping comes before the callback, which therefore finds running() false.
    stop();
    // With 12 points and a bonus of 30 the line reads "autoplay: finished, points 12, time bonus
    // 30".
    _result = "autoplay: " + outcome + ", points " + std::to_string(Constants::TEMP_SCORE_POINTS) +
              ", time bonus " + std::to_string(Constants::TIME_TO_POINTS);
    if (_onResult) _onResult(*_result);
}
