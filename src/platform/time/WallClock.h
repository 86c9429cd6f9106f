#pragma once
#include <cstdint>
#include <functional>

namespace platform {

class Clock;

// Milliseconds since 1970. The system time by default; tests inject a fixed time, a source of
// their own, or make it follow the virtual clock. It may go backwards: readers must cope.
class WallClock {
public:
    int64_t nowMs() const;

    void useSystemTime();
    void set(int64_t ms);
    void setSource(std::function<int64_t()> source);
    // From now on reads base + (clock.now() - clock's time at this call).
    void followClock(const Clock& clock, int64_t baseMs);

private:
    std::function<int64_t()> _source;
};

}  // namespace platform
