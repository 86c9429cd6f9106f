#pragma once
#include <chrono>
#include <functional>

#include "platform/core/MainThreadQueue.h"

namespace testing_support {

// Drains completions as local workers post them until `done` holds; false when the (generous)
// limit passes first. Waits on the queue's condition variable, never by sleeping.
inline bool drainUntil(platform::MainThreadQueue& queue, const std::function<bool()>& done,
                       std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        queue.drain();
        if (done()) return true;
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero()) return false;
        queue.waitForWork(std::chrono::duration_cast<std::chrono::milliseconds>(left) +
                          std::chrono::milliseconds(1));
    }
}

}  // namespace testing_support
