#pragma once
#include <cstddef>
#include <ostream>

#include "platform/core/Runtime.h"
#include "platform/events/EventSource.h"

namespace testing_support {

// What a runtime still runs or hears: timer ticks and calls scheduled on the clock, live tweens
// and delayed calls, and subscriptions on a bus and on the stage. Taken before a screen is made
// and after its teardown, equal counts show it left nothing behind.
struct Leftovers {
    std::size_t scheduled = 0;
    std::size_t tweens = 0;
    std::size_t busListeners = 0;
    std::size_t stageListeners = 0;

    static Leftovers of(platform::Runtime& runtime, const platform::EventSource& bus) {
        return {runtime.clock().pendingCount(), runtime.tweens().tweenCount(), bus.listenerCount(),
                runtime.stage().listenerCount()};
    }
    bool operator==(const Leftovers&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Leftovers& l) {
        return out << "{scheduled " << l.scheduled << ", tweens " << l.tweens << ", bus " << l.busListeners
                   << ", stage " << l.stageListeners << "}";
    }
};

}  // namespace testing_support
