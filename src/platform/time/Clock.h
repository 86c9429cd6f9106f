#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "platform/core/CallbackOwner.h"
#include "platform/events/EventSource.h"

namespace platform {

// Something the clock runs at a due time: a timer tick or a delayed call.
class ScheduledTask {
public:
    virtual ~ScheduledTask() = default;
    virtual void fire() = 0;
};

// The one virtual clock: integer milliseconds, frames at a fixed 60 per second.
// advance() runs everything that falls due in due order. Within one instant the order is fixed:
// due timers and calls of callLater() (in the order they were scheduled), then the frame, whose
// phases run clips, then the "enterFrame" listeners, then tweens, which run the tween manager's
// delayed calls. So there are two kinds of delayed call:
// - callLater() and Timer run at their exact millisecond, before that instant's frame. The game's
//   clocks (level time, energy, countdowns) tick on Timer, whose count must not depend on frames.
// - TweenManager::delayedCall() runs in the tween phase of the first frame at or after its time,
//   with the tweens: pausable, and killed with its owner's tweens. The game times what it shows
//   with it (a button's click after its press, a pulse that waits its turn).
// A callLater() and a delayedCall() due at the same millisecond run in that order, whichever was
// made first. Time only moves on from outside: advance() inside one of its own callbacks is refused.
class Clock {
public:
    static constexpr int kFramesPerSecond = 60;
    enum class Phase { Clips, Frame, Tweens };
    static inline const std::string kEnterFrame = "enterFrame";

    Clock();
    ~Clock();
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    // What timers and calls keep: it ends with the clock, so a handle outliving its runtime
    // finds the clock gone and does nothing.
    std::weak_ptr<Clock> handle() const { return _handle; }

    int64_t now() const { return _now; }
    int64_t frameCount() const { return _frame; }
    static int64_t frameTime(int64_t frame) { return frame * 1000 / kFramesPerSecond; }
    int64_t nextFrameTime() const { return frameTime(_frame + 1); }

    // Moves time on by ms, running every callback that falls due on the way. Refused (and
    // logged) from inside those callbacks: a nested call would run frames inside a frame.
    void advance(int64_t ms);
    // Moves time to the next n frame boundaries.
    void advanceFrames(int64_t n = 1);

    // The "enterFrame" posts of one phase; game code listens to Phase::Frame.
    EventSource& frames(Phase phase = Phase::Frame);

    // A one-shot call after ms, never run once `life` (when given) has ended. The handle cancels
    // it; dropping the handle does not.
    class Call;
    std::shared_ptr<Call> callLater(int64_t ms, std::function<void()> fn,
                                    std::weak_ptr<const void> life = {});

    // Low level: used by Timer. Returns a ticket that unschedule() takes.
    using Ticket = std::pair<int64_t, uint64_t>;
    Ticket schedule(int64_t due, std::shared_ptr<ScheduledTask> task);
    void unschedule(const Ticket& ticket);
    std::size_t pendingCount() const { return _queue.size(); }

private:
    void runFrame();

    std::shared_ptr<Clock> _handle;  // owns a token of its own, points at this clock
    bool _advancing = false;
    int64_t _now = 0;
    int64_t _frame = 0;
    uint64_t _sequence = 0;
    std::map<Ticket, std::shared_ptr<ScheduledTask>> _queue;  // ordered by (due, scheduling order)
    EventSource _clipPhase, _framePhase, _tweenPhase;
};

class Clock::Call : public ScheduledTask, public std::enable_shared_from_this<Clock::Call> {
public:
    Call(std::weak_ptr<Clock> clock, std::function<void()> fn, CallbackOwner owner);
    void cancel();
    // Waiting for its time on a clock that still runs.
    bool pending() const { return _pending && !_clock.expired(); }
    void fire() override;

private:
    friend class Clock;
    std::weak_ptr<Clock> _clock;
    std::function<void()> _fn;
    CallbackOwner _owner;
    bool _pending = true;
    Ticket _ticket{};
};

}  // namespace platform
