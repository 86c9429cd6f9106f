/*
 * Steps virtual time from one due moment to the next, firing queued tasks and running frames until
 * the target is reached. Tasks wait in a map ordered by ticket, and frame times are worked out
 * from the frame number, so the loop only compares the first task with the next frame. Callbacks
 * may schedule and cancel freely while it runs, but may not advance time.
 */
#include "platform/time/Clock.h"

#include "platform/core/Log.h"

namespace platform {

// The shared pointer owns only the small token, so a locked handle never deletes the clock.
Clock::Clock() : _handle(std::make_shared<char>(), this) {}

// The handle goes first: a timer stopped by what the queue's tasks let go of finds no clock.
Clock::~Clock() { _handle.reset(); }

void Clock::advance(int64_t ms) {
    if (_advancing) {
        log("Clock: advance() from inside a callback of the clock refused");
        return;
    }
    // The destructor clears the flag even when a callback throws; otherwise later calls would be
    // refused.
    struct Advancing {
        bool& flag;
        explicit Advancing(bool& flag) : flag(flag) { flag = true; }
        ~Advancing() { flag = false; }
    } advancing(_advancing);
    const int64_t target = _now + (ms > 0 ? ms : 0);
    for (;;) {
        const int64_t frameDue = nextFrameTime();
        if (!_queue.empty()) {
            auto first = _queue.begin();
            const int64_t due = first->first.first;
            // A tie goes to the task: the third frame is due at 3 * 1000 / 60 = 50, and a timer
            // due at 50 fires before it.
            if (due <= target && due <= frameDue) {
                // The task leaves the queue before it fires, so it can reschedule or cancel
                // without disturbing this step, and the local copy keeps it alive.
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
    // The step is worked out anew each time because frames are not evenly spaced: from 0 the steps
    // are 16, 17 and 17 ms.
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
    // A past time is raised to now, so time never runs backwards. The growing sequence number
    // keeps tickets unique and equal times in scheduling order.
    Ticket ticket{due < _now ? _now : due, _sequence++};
    _queue.emplace(ticket, std::move(task));
    return ticket;
}

void Clock::unschedule(const Ticket& ticket) { _queue.erase(ticket); }

std::shared_ptr<Clock::Call> Clock::callLater(int64_t ms, std::function<void()> fn,
                                              std::weak_ptr<const void> life) {
    auto call = std::make_shared<Call>(handle(), std::move(fn), CallbackOwner(std::move(life)));
    call->_ticket = schedule(_now + (ms > 0 ? ms : 0), call);
    return call;
}

Clock::Call::Call(std::weak_ptr<Clock> clock, std::function<void()> fn, CallbackOwner owner)
    : _clock(std::move(clock)), _fn(std::move(fn)), _owner(std::move(owner)) {}

void Clock::Call::cancel() {
    if (!_pending) return;
    _pending = false;
    if (auto clock = _clock.lock()) clock->unschedule(_ticket);
    _fn = nullptr;
}

void Clock::Call::fire() {
    if (!_pending) return;
    _pending = false;
    // Moved out so that the function and its captures last until the call returns, whatever it
    // does to this object.
    auto fn = std::move(_fn);
    auto held = _owner.hold();
    if (held && fn) fn();
}

}  // namespace platform
