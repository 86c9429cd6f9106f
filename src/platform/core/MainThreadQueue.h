#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/core/Object.h"

namespace platform {

// Completions posted by worker threads (file reads, HTTP), run on the game thread when the loop
// drains the queue once per step, so game code never sees another thread.
class MainThreadQueue : public Object {
public:
    using Task = std::function<void()>;

    // Any thread. `life` tracks the owner of the task: once it is gone the task is skipped.
    void post(Task task, std::weak_ptr<const void> life = {});

    // Game thread: runs the tasks posted before this call, in posting order. Tasks they post wait
    // for the next drain. Returns how many ran.
    std::size_t drain();

    // Blocks until something is posted or the limit passes; true when work is waiting.
    // For shutdown and tests that wait on a local worker.
    bool waitForWork(std::chrono::milliseconds limit);

    std::size_t size() const;

private:
    struct Entry {
        Task task;
        std::weak_ptr<const void> life;
        bool tracked;
    };

    mutable std::mutex _mutex;
    std::condition_variable _posted;
    std::deque<Entry> _entries;
};

}  // namespace platform
