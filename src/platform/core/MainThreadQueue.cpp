/*
 * Hands tasks from posting threads to the draining one; the mutex guards only the list and is not
 * held while a task runs.
 */
#include "platform/core/MainThreadQueue.h"

#include <utility>

namespace platform {

namespace {
// An expired pointer still differs in ownership order from an empty one, which tells a dead owner
// from no owner.
bool isTracked(const std::weak_ptr<const void>& life) {
    std::weak_ptr<const void> none;
    return life.owner_before(none) || none.owner_before(life);
}
}  // namespace

void MainThreadQueue::post(Task task, std::weak_ptr<const void> life) {
    if (!task) return;
    const bool tracked = isTracked(life);
    {
        std::lock_guard lock(_mutex);
        _entries.push_back(Entry{std::move(task), std::move(life), tracked});
    }
    _posted.notify_all();
}

std::size_t MainThreadQueue::drain() {
    std::deque<Entry> batch;
    {
        std::lock_guard lock(_mutex);
        // Taking the whole list lets tasks post without deadlock and leaves what they post for the
        // next drain.
        batch.swap(_entries);
    }
    std::size_t ran = 0;
    for (auto& entry : batch) {
        std::shared_ptr<const void> keep;
        if (entry.tracked && !(keep = entry.life.lock())) continue;  // its owner is gone
        entry.task();
        ++ran;
    }
    return ran;
}

bool MainThreadQueue::waitForWork(std::chrono::milliseconds limit) {
    std::unique_lock lock(_mutex);
    return _posted.wait_for(lock, limit, [this] { return !_entries.empty(); });
}

std::size_t MainThreadQueue::size() const {
    std::lock_guard lock(_mutex);
    return _entries.size();
}

}  // namespace platform
