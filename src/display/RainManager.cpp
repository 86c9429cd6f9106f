/*
 * Runs one timer that spawns drops over a parent held weakly, and keeps the live drops in
 * `_rainArr`. A drop leaves that list through forget(), called from its own destroy(), whether it
 * landed or was stopped. stopRain() is the single way to end a rain: a restart, the parent leaving
 * the stage and a parent found expired on a tick all go through it.
 */
#include "display/RainManager.h"

#include <algorithm>

#include "core/Constants.h"
#include "display/Rain.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

std::shared_ptr<RainManager> RainManager::instance() {
    return platform::Runtime::current().service<RainManager>([] { return platform::make<RainManager>(); });
}

std::shared_ptr<RainManager> RainManager::existing() {
    if (!platform::Runtime::hasCurrent()) return nullptr;
    return platform::Runtime::current().findService<RainManager>();
}

RainManager::~RainManager() {
    if (_time) _time->stop();
}

void RainManager::initRain(const std::shared_ptr<platform::DisplayObjectContainer>& parent) {
    // Runs before the null check, so passing no parent still ends the rain in progress.
    stopRain();
    if (!parent) {
        platform::log("RainManager: no screen to rain on");
        return;
    }
    auto& library = platform::Runtime::current().library();
    for (const char* picture : {"rain1", "rain2", "rain3"}) {
        // A missing picture is only logged; the rain starts anyway, and a drop that picks it falls
        // without a bitmap.
        if (!library.has(picture)) platform::log("RainManager: no library picture \"", picture, "\"");
    }
    _rainParent = parent;
    parent->listen(platform::DisplayObject::kRemovedFromStage, this, &RainManager::onParentLeft);
    _time = platform::Timer::create(frequency);
    _time->listen(platform::Timer::kTimer, this, &RainManager::onTick);
    _time->start();
}

void RainManager::onTick(platform::Event&) {
    auto parent = _rainParent.lock();
    if (!parent) {  // the screen went without ever leaving the stage
        stopRain();
        return;
    }
    for (int i = 0; i < kDropsPerTick; ++i) {
        auto drop = std::make_shared<Rain>();
        // Starts above the top edge and up to 50 px past the right one, as the fall drifts 60 to
        // 120 px left. This must precede init(), which reads x.
        drop->setPosition(Constants::getRandom(50, Constants::SCENE_WIDTH + 50), -60);
        drop->init();
        parent->addChild(drop);
        _rainArr.push_back(std::move(drop));
    }
}

void RainManager::onParentLeft(platform::Event&) {
    stopRain();
}

void RainManager::stopRain() {
    if (_time) {
        _time->unlisten(platform::Timer::kTimer, this, &RainManager::onTick);
        _time->stop();
        _time.reset();
    }
    if (auto parent = _rainParent.lock())
        parent->unlisten(platform::DisplayObject::kRemovedFromStage, this, &RainManager::onParentLeft);
    _rainParent.reset();
    // The list is emptied into a local first: each destroy() calls forget(), which would otherwise
    // erase from the vector being looped over.
    const auto drops = std::move(_rainArr);
    _rainArr.clear();
    for (const auto& drop : drops) drop->destroy();
}

void RainManager::forget(const Rain* drop) {
    _rainArr.erase(std::remove_if(_rainArr.begin(), _rainArr.end(),
                                  [drop](const std::shared_ptr<Rain>& d) { return d.get() == drop; }),
                   _rainArr.end());
}
