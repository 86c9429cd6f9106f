/*
 * Turns a 1000 ms platform timer into TIME_TICK events that the clock posts on itself. Stop, pause
 * and hold states sit beside the timer: a standing hold makes startTime and resumeTime return
 * early, and stopTime clears the holds. After destroy the timer is gone and the runtime's slot is
 * free for a new clock.
 */
#include "core/TimeManager.h"

#include <stdexcept>

#include "core/CustomEvents.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

// The runtime holds the current clock; destroy() takes it out.
std::shared_ptr<TimeManager> TimeManager::getInstance() {
    auto& clock = platform::Runtime::current().slot<TimeManager, std::shared_ptr<TimeManager>>();
    if (!clock) {
        _allowInstance = true;
        clock = platform::make<TimeManager>();
        _allowInstance = false;
    }
    return clock;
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
    if (!_timer || isHeld()) return;
    // A second start while running returns here, before the listener would be added again.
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
    if (isHeld()) return;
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
    _holds = 0;
}

void TimeManager::holdTime(Hold why) {
    // stopTime has just cleared the holds; one added to a stopped clock would block the next
    // startTime.
    if (_isStop) return;
    // Holds are bits, so they stack: PauseWindow (1) and LastFind (2) together give 3, and
    // releasing PauseWindow leaves 2, which still keeps the clock held.
    _holds |= uint8_t(why);
    if (!_isPause) pauseTime();
}

// Only the bit is cleared; the timer stays still until someone calls resumeTime.
void TimeManager::releaseHold(Hold why) { _holds &= uint8_t(~uint8_t(why)); }

void TimeManager::destroy() {
    auto keep = self<TimeManager>();  // the runtime's slot below may hold the last reference
    if (_timer) {
        _timer->unlisten(platform::Timer::kTimer, this, &TimeManager::onTimer);
        _timer->stop();
        // With no timer left, a later startTime on this clock returns at its first check.
        _timer.reset();
    }
    auto* current = platform::Runtime::current().findSlot<TimeManager, std::shared_ptr<TimeManager>>();
    // The slot may already hold a newer clock if this one is destroyed a second time; only its own
    // entry is taken out.
    if (current && current->get() == this) current->reset();
}

void TimeManager::onTimer(platform::Event&) {
    CustomEvents tick(CustomEvents::TIME_TICK, self<TimeManager>());
    post(tick);
}
