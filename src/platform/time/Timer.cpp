/*
 * Turns one-shot clock tasks into a repeating timer: each tick posts its event and then schedules
 * the next. _generation changes whenever a tick is scheduled or cancelled, so a tick can tell
 * whether it is still the current one.
 */
#include "platform/time/Timer.h"

#include <algorithm>

#include "platform/core/Runtime.h"

namespace platform {

// The clock holds the tick, and the tick holds the timer: a running timer stays alive.
class Timer::Tick : public ScheduledTask {
public:
    Tick(std::shared_ptr<Timer> timer, uint64_t generation) : _timer(std::move(timer)), _generation(generation) {}
    void fire() override { _timer->tick(_generation); }

private:
    std::shared_ptr<Timer> _timer;
    uint64_t _generation;
};

std::shared_ptr<Timer> Timer::create(Clock& clock, int64_t delayMs, int repeatCount) {
    return make<Timer>(clock, delayMs, repeatCount);
}

std::shared_ptr<Timer> Timer::create(int64_t delayMs, int repeatCount) {
    return create(Runtime::current().clock(), delayMs, repeatCount);
}

Timer::Timer(Clock& clock, int64_t delayMs, int repeatCount)
    : _clock(clock.handle()), _delay(std::max<int64_t>(1, delayMs)), _repeatCount(repeatCount) {}

Timer::~Timer() = default;

void Timer::start() {
    auto clock = _clock.lock();
    // Starting a running timer changes nothing; its period is not restarted.
    if (_running || !clock) return;
    _running = true;
    scheduleNext(clock->now() + _delay);
}

void Timer::stop() {
    _running = false;
    cancelScheduled();
}

void Timer::reset() {
    stop();
    _count = 0;
}

void Timer::setDelay(int64_t delayMs) {
    _delay = std::max<int64_t>(1, delayMs);
    auto clock = _clock.lock();
    if (_running && clock) {
        cancelScheduled();
        scheduleNext(clock->now() + _delay);
    }
}

void Timer::scheduleNext(int64_t due) {
    auto clock = _clock.lock();
    if (!clock) return;
    ++_generation;
    _scheduled = true;
    _ticket = clock->schedule(due, std::make_shared<Tick>(self<Timer>(), _generation));
}

void Timer::cancelScheduled() {
    if (!_scheduled) return;
    // The state changes before unschedule(), which drops the Tick and with it the clock's hold on
    // this timer.
    _scheduled = false;
    ++_generation;
    if (auto clock = _clock.lock()) clock->unschedule(_ticket);
}

void Timer::tick(uint64_t generation) {
    if (generation != _generation || !_running) return;
    _scheduled = false;
    // Read before posting, because a handler that restarts the timer overwrites _ticket.
    const int64_t due = _ticket.first;
    ++_count;
    auto keep = self<Timer>();
    post(kTimer, _count);
    // A handler may have stopped, restarted or re-timed us: then its choice stands.
    if (generation != _generation || !_running || _scheduled) return;
    // Checked after the post, so a setRepeatCount() made by the handler already counts.
    if (_repeatCount > 0 && _count >= _repeatCount) {
        // Cleared first so that a timerComplete handler can call start() again.
        _running = false;
        post(kTimerComplete, _count);
        return;
    }
    scheduleNext(due + _delay);
}

}  // namespace platform
