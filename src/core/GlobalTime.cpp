/*
 * Counts an energy period down in one-second ticks and pays one energy point at its end. The
 * energy setter starts the clock through init(), and the clock stops itself once a point brings
 * the energy to the cap. The pause and resume events only switch the payment off and on; they do
 * not stop the timer.
 */
#include "core/GlobalTime.h"

#include <cmath>

#include "core/Constants.h"
#include "core/EventManager.h"
#include "core/GameInfo.h"
#include "core/GameManager.h"
#include "platform/core/Runtime.h"

GlobalTime& GlobalTime::instance() {
    // Not made through make<>: init() here starts the clock, which first use must not do.
    return *platform::Runtime::current().service<GlobalTime>([] { return std::make_shared<GlobalTime>(); });
}

GlobalTime::GlobalTime() : _timer(platform::Timer::create(1000)) {}

// Its bus subscriptions end with it (the bus tracks them weakly); the running timer must stop.
GlobalTime::~GlobalTime() { _timer->stop(); }

void GlobalTime::init() {
    _currentRestoreTime = Time_to_restore;
    startTime();
    EventManager::instance().listen(CustomEvents::GAME_PAUSING, this, &GlobalTime::onPausing);
    EventManager::instance().listen(CustomEvents::GAME_RESUMED, this, &GlobalTime::onResumed);
}

void GlobalTime::startTime() {
    _timer->listen(platform::Timer::kTimer, this, &GlobalTime::onTick);
    _timer->start();
    _timeTick = true;
}

// The listener goes along with the timer, since startTime() adds it again at the next start.
void GlobalTime::stopTime(bool postEndEvent) {
    _timer->unlisten(platform::Timer::kTimer, this, &GlobalTime::onTick);
    _timer->stop();
    _timeTick = false;
    if (postEndEvent) {
        CustomEvents event(CustomEvents::GLOBAL_TIME_END);
        EventManager::instance().post(event);
    }
}

double GlobalTime::getDeltaTime() const { return Time_to_restore - _currentRestoreTime; }

// 45.7 seconds already run leave 120 - 45 = 75; 130 or -3 leaves the full 120. Restarting the
// timer makes the next tick a whole second away.
void GlobalTime::setDeltaTime(double seconds) {
    // What is not a share of one period (a broken stamp) starts it afresh.
    _currentRestoreTime = Time_to_restore - (seconds >= 0 && seconds < Time_to_restore ? std::floor(seconds) : 0);
    if (!_timeTick) return;
    _timer->stop();
    _timer->start();
}

double GlobalTime::getCurrentTime() {
    return static_cast<double>(platform::Runtime::current().wallClock().nowMs());
}

void GlobalTime::onTick(platform::Event&) {
    _currentRestoreTime -= 1;
    CustomEvents countdown(CustomEvents::CHANGE_TIME_TO_NEXT_ENERGY_TEXT,
                           Constants::getHourlyFormat(_currentRestoreTime));
    EventManager::instance().post(countdown);
    if (_currentRestoreTime > 0) return;
    // The period starts over before the pause check, so one that ends during a pause pays nothing.
    _currentRestoreTime = Time_to_restore;
    if (!_canAddEnergy) return;
    auto info = GameManager::instance().gameInfo();
    if (!info) return;
    // The clock still counts as ticking here, so setEnergy() does not start it again. From 99 the
    // energy becomes 100 and the clock stops.
    info->setEnergy(int64_t(info->energy()) + 1);
    if (info->energy() >= Constants::MAX_ENERGY_VALUE) stopTime(true);
}

void GlobalTime::onPausing(CustomEvents&) { _canAddEnergy = false; }

void GlobalTime::onResumed(CustomEvents&) { _canAddEnergy = true; }
