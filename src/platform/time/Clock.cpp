#include "platform/time/Clock.h"

namespace platform {

namespace {
bool isTracked(const std::weak_ptr<const void>& life) {
    std::weak_ptr<const void> none;
    return life.owner_before(none) || none.owner_before(life);
}
}  // namespace

void Clock::advance(int64_t ms) {
    const int64_t target = _now + (ms > 0 ? ms : 0);
    for (;;) {
        const int64_t frameDue = nextFrameTime();
        if (!_queue.empty()) {
            auto first = _queue.begin();
            const int64_t due = first->first.first;
            if (due <= target && due <= frameDue) {
                auto task = first->second;
                _queue.erase(first);
                if (due > _now) _now = due;
                task->fire();
                continue;
            }
        }
        if (frameDue > target) break;
        _now = frameDue;
        ++_frame;
        runFrame();
    }
    _now = target;
}

void Clock::advanceFrames(int64_t n) {
    for (int64_t i = 0; i < n; ++i) advance(nextFrameTime() - _now);
}

EventSource& Clock::frames(Phase phase) {
    switch (phase) {
        case Phase::Clips:
            return _clipPhase;
        case Phase::Tweens:
            return _tweenPhase;
        case Phase::Frame:
            break;
    }
    return _framePhase;
}

void Clock::runFrame() {
    for (EventSource* phase : {&_clipPhase, &_framePhase, &_tweenPhase}) {
        Event event(kEnterFrame, _frame);
        phase->post(event);
    }
}

Clock::Ticket Clock::schedule(int64_t due, std::shared_ptr<ScheduledTask> task) {
    Ticket ticket{due < _now ? _now : due, _sequence++};
    _queue.emplace(ticket, std::move(task));
    return ticket;
}

void Clock::unschedule(const Ticket& ticket) { _queue.erase(ticket); }

std::shared_ptr<Clock::Call> Clock::callLater(int64_t ms, std::function<void()> fn, std::weak_ptr<const void> life) {
    const bool tracked = isTracked(life);
    auto call = std::make_shared<Call>(*this, std::move(fn), std::move(life), tracked);
    call->_ticket = schedule(_now + (ms > 0 ? ms : 0), call);
    return call;
}

Clock::Call::Call(Clock& clock, std::function<void()> fn, std::weak_ptr<const void> life, bool tracked)
    : _clock(clock), _fn(std::move(fn)), _life(std::move(life)), _tracked(tracked) {}

void Clock::Call::cancel() {
    if (!_pending) return;
    _pending = false;
    _clock.unschedule(_ticket);
    _fn = nullptr;
}

void Clock::Call::fire() {
    if (!_pending) return;
    _pending = false;
    auto fn = std::move(_fn);
    std::shared_ptr<const void> keep;
    if (_tracked && !(keep = _life.lock())) return;  // its owner is gone
    if (fn) fn();
}

}  // namespace platform
