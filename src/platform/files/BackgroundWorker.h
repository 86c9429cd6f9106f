#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// One thread that runs jobs in order, started on the first job. Destroying it drops the jobs not
// yet started and waits for the one running, so no job outlives its owner.
class BackgroundWorker {
public:
    using Job = std::function<void()>;

    BackgroundWorker() = default;
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;
    ~BackgroundWorker();

    void run(Job job);

private:
    void loop();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _jobs;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace platform
