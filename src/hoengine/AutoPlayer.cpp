#include "hoengine/AutoPlayer.h"

#include <any>
#include <cmath>
#include <optional>

#include "core/Constants.h"
#include "core/EventManager.h"
#include "display/MessageTextScreen.h"
#include "hoengine/BaseHO.h"
#include "hoengine/BaseItem.h"
#include "hoengine/GemItem.h"
#include "hoengine/MemoScreen.h"
#include "hoengine/SpyGlassHoScenes.h"
#include "platform/core/Runtime.h"
#include "platform/display/HitTest.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerInput.h"
#include "platform/time/Timer.h"

namespace {
platform::Runtime& runtime() {
    return platform::Runtime::current();
}

// A gem lying in sight that still takes taps, anywhere under `node`.
const GemItem* gemIn(const platform::DisplayObject& node) {
    if (auto* gem = dynamic_cast<const GemItem*>(&node))
        return gem->mouseEnabled && gem->visible() ? gem : nullptr;
    auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&node);
    if (!container || !container->visible()) return nullptr;
    for (const auto& child : container->children())
        if (auto* gem = gemIn(*child)) return gem;
    return nullptr;
}
}  // namespace

AutoPlayer::AutoPlayer(std::weak_ptr<BaseHO> scene, Result onResult)
    : _scene(std::move(scene)), _onResult(std::move(onResult)) {}

AutoPlayer::~AutoPlayer() {
    stop();
}

void AutoPlayer::init() {
    auto& bus = EventManager::instance();
    // Ahead of the controllers, which book a win and clear its points.
    bus.listen(CustomEvents::SCENE_FINISHED, this, &AutoPlayer::onSceneFinished, kResultPriority);
    bus.listen(CustomEvents::TIME_END, this, &AutoPlayer::onTimeEnd, kResultPriority);
    _timer = platform::Timer::create(kStepMs);
    _timer->listen(platform::Timer::kTimer, this, &AutoPlayer::onStep);
    _timer->start();
}

void AutoPlayer::stop() {
    if (_timer) {
        _timer->stop();
        _timer->unlisten(platform::Timer::kTimer, this, &AutoPlayer::onStep);
        _timer.reset();
    }
    if (platform::Runtime::hasCurrent()) {
        auto& bus = EventManager::instance();
        bus.unlisten(CustomEvents::SCENE_FINISHED, this, &AutoPlayer::onSceneFinished);
        bus.unlisten(CustomEvents::TIME_END, this, &AutoPlayer::onTimeEnd);
    }
}

bool AutoPlayer::running() const {
    return _timer && _timer->running();
}

// One move a step: a window over the room is closed first, else the next object is found.
void AutoPlayer::onStep(platform::Event&) {
    auto scene = _scene.lock();
    if (!scene || scene->destroyed()) {
        stop();
        return;
    }
    if (!closeWindow()) findNext(*scene);
}

// The topmost window on the stage (the first scene's tutorials, the memory preview) takes a tap:
// the memory preview on its OK, the others anywhere.
bool AutoPlayer::closeWindow() {
    auto& stage = runtime().stage();
    const auto& windows = stage.children();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        auto* window = dynamic_cast<MessageTextScreen*>(it->get());
        if (!window || window->destroyed() || !window->visible()) continue;
        if (auto at = platform::hittest::pointReaching(stage, *window)) {
            tap(*at);
            return true;
        }
    }
    auto scene = _scene.lock();
    const auto& preview = scene ? scene->memoryScreen() : nullptr;
    if (!preview || preview->destroyed() || !preview->stage()) return false;
    const auto ok = preview->_graphDic.find("close_btn");
    if (ok == preview->_graphDic.end() || !ok->second) return false;
    if (auto at = platform::hittest::pointReaching(stage, *ok->second)) {
        tap(*at);
        return true;
    }
    return false;
}

// A gem in sight first, as a player picks it up on the way (in the dark none is in sight); then
// the first wanted object that takes the pointer and that a tap can reach.
bool AutoPlayer::findNext(BaseHO& scene) {
    auto& stage = runtime().stage();
    auto* glass = dynamic_cast<SpyGlassHoScenes*>(&scene);
    if (!glass)
        if (const auto* gem = gemIn(scene))
            if (auto at = platform::hittest::pointReaching(stage, *gem)) {
                tap(*at);
                return true;
            }
    const auto wanted = scene.wanted();  // a find changes the list
    // Under the cover only what lies in the torch's light can be reached.
    std::optional<platform::Rectangle> lit;
    if (glass && glass->torch() && glass->cover() && glass->cover()->stage())
        lit = glass->torch()->getBounds(&stage);
    for (const auto& object : wanted) {
        auto* item = dynamic_cast<BaseItem*>(object.get());
        if (!item || !item->mouseEnabled || item->taken()) continue;
        const platform::Rectangle area =
            lit ? item->getBounds(&stage).intersection(*lit) : item->getBounds(&stage);
        if (auto at = platform::hittest::pointReaching(stage, *item, area)) {
            tap(*at);
            return true;
        }
    }
    return glass && aimTorch(*glass);
}

// In the dark every object is out of reach: a tap sends the torch over the first one, as a
// player's would, on a part of it that no panel lies over. Low in the room a press drags instead
// of gliding, so the torch is sent to the lowest height it glides to, whose opening still shows
// the bottom of the room; when it stands too near for a glide, it is first sent aside.
bool AutoPlayer::aimTorch(SpyGlassHoScenes& glass) {
    const auto& torch = glass.torch();
    if (!torch) return false;
    auto& stage = runtime().stage();
    for (const auto& object : glass.wanted()) {
        auto* item = dynamic_cast<BaseItem*>(object.get());
        if (!item || !item->mouseEnabled || item->taken()) continue;
        const auto inRoom = platform::hittest::pointReaching(stage, glass, item->getBounds(&stage));
        if (!inRoom) continue;
        platform::Point aim = glass.globalToLocal(*inRoom);
        aim.y = std::min(aim.y, SpyGlassHoScenes::kGlideAboveY - 1);
        const platform::Point at{torch->x(), torch->y()};
        const double reach = torch->width() / 2 + 1;
        if (std::hypot(aim.x - at.x, aim.y - at.y) <= reach)
            aim = {at.x + (at.x < 512 ? 2 : -2) * reach, at.y};
        tap(glass.localToGlobal(aim));
        return true;
    }
    return false;
}

void AutoPlayer::tap(platform::Point stagePoint) {
    auto keep = self<AutoPlayer>();
    auto& input = runtime().input();
    input.press(stagePoint, platform::PointerInput::Kind::Touch);
    input.release(stagePoint, platform::PointerInput::Kind::Touch);
}

void AutoPlayer::onSceneFinished(CustomEvents& e) {
    const auto* outcome = std::any_cast<std::string>(&e._data());
    finish(outcome && !outcome->empty() ? *outcome : "finished");
}

void AutoPlayer::onTimeEnd(CustomEvents&) {
    finish("time up");
}

void AutoPlayer::finish(const std::string& outcome) {
    if (_result) return;
    auto keep = self<AutoPlayer>();
    stop();
    _result = "autoplay: " + outcome + ", points " + std::to_string(Constants::TEMP_SCORE_POINTS) +
              ", time bonus " + std::to_string(Constants::TIME_TO_POINTS);
    if (_onResult) _onResult(*_result);
}
