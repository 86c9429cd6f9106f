/*
 * Passes jobs from the calling threads to one thread through a queue guarded by a mutex, with a
 * condition variable to wake it.
 */
#include "platform/files/BackgroundWorker.h"

#include <utility>

namespace platform {

BackgroundWorker::~BackgroundWorker() {
    // Outlives the lock, so the dropped jobs and what they captured are destroyed with the mutex
    // free and the thread joined.
    std::deque<Job> dropped;
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        dropped.swap(_jobs);
    }
    _wake.notify_all();
    if (_thread.joinable()) _thread.join();
}

void BackgroundWorker::run(Job job) {
    {
        std::lock_guard lock(_mutex);
        if (_stopping) return;
        _jobs.push_back(std::move(job));
        if (!_thread.joinable()) _thread = std::thread([this] { loop(); });
    }
    _wake.notify_one();
}

void BackgroundWorker::loop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            if (_stopping) return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        // Runs with the mutex free, so a job may queue another one.
        job();
    }
}

}  // namespace platform
