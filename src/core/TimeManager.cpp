#include "core/TimeManager.h"

#include <stdexcept>

#include "core/CustomEvents.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace {
// The runtime holds the current clock; destroy() takes it out.
struct CurrentLevelClock {
    std::shared_ptr<TimeManager> clock;
};
}  // namespace

std::shared_ptr<TimeManager> TimeManager::getInstance() {
    auto holder = platform::Runtime::current().service<CurrentLevelClock>(
        [] { return std::make_shared<CurrentLevelClock>(); });
    if (!holder->clock) {
        _allowInstance = true;
        holder->clock = platform::make<TimeManager>();
        _allowInstance = false;
    }
    return holder->clock;
}

TimeManager::TimeManager() {
    if (!_allowInstance) {
        const char* message = "Error: Use TimeManager.getInstance() instead of the new keyword.";
        platform::logLine(message);
        throw std::logic_error(message);
    }
    _timer = platform::Timer::create(1000);
}

TimeManager::~TimeManager() {
    if (_timer) _timer->stop();
}

void TimeManager::startTime() {
    if (!_timer) return;
    if (_timer->running()) return;
    _timer->listen(platform::Timer::kTimer, this, &TimeManager::onTimer);
    _timer->start();
    _isStop = false;
}

void TimeManager::pauseTime() {
    if (_timer) _timer->stop();
    _isPause = true;
}

void TimeManager::resumeTime() {
    if (_timer) {
        _timer->listen(platform::Timer::kTimer, this, &TimeManager::onTimer);
        _timer->start();
    }
    _isPause = false;
}

void TimeManager::stopTime() {
    if (_timer) _timer->stop();
    _isStop = true;
    _isPause = false;
}

void TimeManager::destroy() {
    auto keep = self<TimeManager>();  // the holder below may hold the last reference
    if (_timer) {
        _timer->unlisten(platform::Timer::kTimer, this, &TimeManager::onTimer);
        _timer->stop();
        _timer.reset();
    }
    auto holder = platform::Runtime::current().findService<CurrentLevelClock>();
    if (holder && holder->clock.get() == this) holder->clock.reset();
}

void TimeManager::onTimer(platform::Event&) {
    CustomEvents tick(CustomEvents::TIME_TICK, self<TimeManager>());
    post(tick);
}
