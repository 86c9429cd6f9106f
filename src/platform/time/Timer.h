#pragma once
#include <cstdint>
#include <memory>

#include "platform/events/EventSource.h"
#include "platform/time/Clock.h"

namespace platform {

// A repeating timer on the virtual clock. Posts "timer" each period and "timerComplete" after
// the last of repeatCount ticks (0 repeats for ever). A running timer is kept alive by the clock.
// Stopping and starting again begins a fresh period. Once its clock has ended it does nothing.
class Timer : public Object, public EventSource {
public:
    static inline const std::string kTimer = "timer";
    static inline const std::string kTimerComplete = "timerComplete";

    static std::shared_ptr<Timer> create(Clock& clock, int64_t delayMs, int repeatCount = 0);
    // On the current runtime's clock.
    static std::shared_ptr<Timer> create(int64_t delayMs, int repeatCount = 0);

    Timer(Clock& clock, int64_t delayMs, int repeatCount);
    ~Timer() override;

    void start();
    void stop();
    // Stops and sets the count back to zero.
    void reset();

    bool running() const { return _running && !_clock.expired(); }
    int currentCount() const { return _count; }
    int repeatCount() const { return _repeatCount; }
    void setRepeatCount(int count) { _repeatCount = count; }
    int64_t delay() const { return _delay; }
    // A running timer restarts its period with the new delay.
    void setDelay(int64_t delayMs);

private:
    class Tick;
    void tick(uint64_t generation);
    void scheduleNext(int64_t due);
    void cancelScheduled();

    std::weak_ptr<Clock> _clock;
    int64_t _delay;
    int _repeatCount;
    int _count = 0;
    bool _running = false;
    bool _scheduled = false;
    uint64_t _generation = 0;
    Clock::Ticket _ticket{};
};

}  // namespace platform
