/*
 * Checks a queue that takes tasks from any thread and runs them on the thread that calls drain().
 * The tests cover posting order, tasks posted while draining, tasks whose owner has died, and
 * waking a waiting thread.
 */
#include "platform/core/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using platform::MainThreadQueue;

TEST(MainThreadQueue, RunsWorkersTasksOnTheDrainingThreadInPostingOrder) {
    auto queue = platform::make<MainThreadQueue>();
    constexpr int kWorkers = 4;
    constexpr int kTasks = 200;
    std::vector<std::vector<int>> seen(kWorkers);
    // Neither this nor seen needs a lock, though four threads post: the tasks that write to them
    // run on the draining thread.
    std::vector<std::thread::id> ranOn;
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 0; i < kTasks; ++i) {
                // w and i are copied, since the loop variables are gone by the time the task runs.
                queue->post([&, w, i] {
                    seen[w].push_back(i);
                    ranOn.push_back(std::this_thread::get_id());
                });
            }
        });
    }
    for (auto& worker : workers) worker.join();
    EXPECT_TRUE(ranOn.empty()) << "nothing runs before the drain";

    EXPECT_EQ(queue->drain(), static_cast<std::size_t>(kWorkers * kTasks));
    // Order is checked for each worker by itself; how the four mix depends on the scheduler.
    for (int w = 0; w < kWorkers; ++w) {
        ASSERT_EQ(seen[w].size(), static_cast<std::size_t>(kTasks));
        for (int i = 0; i < kTasks; ++i) EXPECT_EQ(seen[w][i], i);
    }
    for (auto id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(MainThreadQueue, TaskPostedDuringADrainWaitsForTheNext) {
    auto queue = platform::make<MainThreadQueue>();
    int second = 0;
    // If the inner task ran in the same drain, a task that posts itself again would keep that
    // drain from ending.
    queue->post([&] { queue->post([&] { ++second; }); });
    EXPECT_EQ(queue->drain(), 1u);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(queue->size(), 1u);
    EXPECT_EQ(queue->drain(), 1u);
    EXPECT_EQ(second, 1);
}

TEST(MainThreadQueue, SkipsTasksWhoseOwnerIsGone) {
    auto queue = platform::make<MainThreadQueue>();
    auto owner = std::make_shared<int>(0);
    auto gone = std::make_shared<int>(0);
    int ran = 0;
    queue->post([&] { ran += 1; }, owner);
    queue->post([&] { ran += 10; }, gone);
    queue->post([&] { ran += 100; });
    // Drops the last reference here, so the queue must not hold the owner alive. The skipped task
    // isn't counted either: 1 + 100 = 101 from two tasks.
    gone.reset();
    EXPECT_EQ(queue->drain(), 2u);
    EXPECT_EQ(ran, 101);
}

TEST(MainThreadQueue, WaitForWorkWakesOnAPostFromAnotherThread) {
    auto queue = platform::make<MainThreadQueue>();
    EXPECT_FALSE(queue->waitForWork(std::chrono::milliseconds(1)));
    std::thread worker([&] { queue->post([] {}); });
    // The 20 seconds are a limit, not a delay. The post may also come before the wait begins, and
    // that must give true as well.
    EXPECT_TRUE(queue->waitForWork(std::chrono::seconds(20)));
    worker.join();
    EXPECT_EQ(queue->drain(), 1u);
}

}  // namespace
