/*
 * Tells the time in milliseconds from the system clock, or from a replacement source when one is
 * set.
 */
#include "platform/time/WallClock.h"

#include <chrono>

#include "platform/time/Clock.h"

namespace platform {

int64_t WallClock::nowMs() const {
    if (_source) return _source();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void WallClock::useSystemTime() { _source = nullptr; }

void WallClock::set(int64_t ms) {
    _source = [ms] { return ms; };
}

void WallClock::setSource(std::function<int64_t()> source) { _source = std::move(source); }

// With base 10000 and a clock at 500 now, a clock at 750 reads 10250. Only a pointer is kept, so
// the clock must outlive this source.
void WallClock::followClock(const Clock& clock, int64_t baseMs) {
    const int64_t start = clock.now();
    const Clock* c = &clock;
    _source = [c, start, baseMs] { return baseMs + (c->now() - start); };
}

}  // namespace platform
