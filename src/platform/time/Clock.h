#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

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
// due timers and delayed calls (in the order they were scheduled), then the frame, whose phases
// run clips, then the "enterFrame" listeners, then tweens.
class Clock {
public:
    static constexpr int kFramesPerSecond = 60;
    enum class Phase { Clips, Frame, Tweens };
    static inline const std::string kEnterFrame = "enterFrame";

    Clock() = default;
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    int64_t now() const { return _now; }
    int64_t frameCount() const { return _frame; }
    static int64_t frameTime(int64_t frame) { return frame * 1000 / kFramesPerSecond; }
    int64_t nextFrameTime() const { return frameTime(_frame + 1); }

    // Moves time on by ms, running every callback that falls due on the way.
    void advance(int64_t ms);
    // Moves time to the next n frame boundaries.
    void advanceFrames(int64_t n = 1);

    // The "enterFrame" posts of one phase; game code listens to Phase::Frame.
    EventSource& frames(Phase phase = Phase::Frame);

    // A one-shot call after ms. The handle cancels it; dropping the handle does not.
    class Call;
    std::shared_ptr<Call> callLater(int64_t ms, std::function<void()> fn, std::weak_ptr<const void> life = {});

    // Low level: used by Timer. Returns a ticket that unschedule() takes.
    using Ticket = std::pair<int64_t, uint64_t>;
    Ticket schedule(int64_t due, std::shared_ptr<ScheduledTask> task);
    void unschedule(const Ticket& ticket);
    std::size_t pendingCount() const { return _queue.size(); }

private:
    void runFrame();

    int64_t _now = 0;
    int64_t _frame = 0;
    uint64_t _sequence = 0;
    std::map<Ticket, std::shared_ptr<ScheduledTask>> _queue;  // ordered by (due, scheduling order)
    EventSource _clipPhase, _framePhase, _tweenPhase;
};

class Clock::Call : public ScheduledTask, public std::enable_shared_from_this<Clock::Call> {
public:
    Call(Clock& clock, std::function<void()> fn, std::weak_ptr<const void> life, bool tracked);
    void cancel();
    bool pending() const { return _pending; }
    void fire() override;

private:
    friend class Clock;
    Clock& _clock;
    std::function<void()> _fn;
    std::weak_ptr<const void> _life;
    bool _tracked;
    bool _pending = true;
    Ticket _ticket{};
};

}  // namespace platform
