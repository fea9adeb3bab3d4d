// The worker runs completions on its own thread after their delay; a driven clock makes the moment a
// completion lands depend only on the times the app advances to.
#include "sdk/analytics/ServiceWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace sdk {
namespace {

TEST(ServiceWorker, DrivenClockRunsTasksOnlyWhenTheirTimeIsReachedInDueOrder) {
    ServiceWorker worker(true);
    std::mutex mutex;
    std::vector<int> ran;
    std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<bool> onWorker{true};
    auto add = [&](int v) {
        return [&, v] {
            if (std::this_thread::get_id() == mainThread) onWorker = false;
            std::lock_guard lock(mutex);
            ran.push_back(v);
        };
    };
    worker.Post(0.5, add(2));
    worker.Post(0.0, add(1));
    worker.Post(0.5, add(3));  // same due time: posting order
    // Nothing runs until time is advanced, not even the task without delay.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    {
        std::lock_guard lock(mutex);
        EXPECT_TRUE(ran.empty());
    }
    worker.AdvanceTime(0.1);
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(ran, (std::vector<int>{1}));
    }
    worker.AdvanceTime(0.4);
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(ran.size(), 1u);
    }
    worker.AdvanceTime(0.5);
    std::lock_guard lock(mutex);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(onWorker);
}

TEST(ServiceWorker, TaskPostedByARunningTaskRunsInTheSameAdvance) {
    ServiceWorker worker(true);
    std::atomic<int> stage{0};
    worker.Post(0.0, [&] {
        stage = 1;
        worker.Post(0.0, [&] { stage = 2; });
    });
    worker.AdvanceTime(0.0);
    EXPECT_EQ(stage.load(), 2);
}

TEST(ServiceWorker, SteadyClockRunsAfterTheDelayAndStopDropsWhatIsLeft) {
    std::atomic<int> count{0};
    {
        ServiceWorker worker(false);
        worker.Post(0.0, [&] { ++count; });
        worker.Post(0.01, [&] { ++count; });
        worker.Post(3600.0, [&] { ++count; });
        const auto start = std::chrono::steady_clock::now();
        while (count.load() < 2 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
            worker.WaitIdle(std::chrono::milliseconds(50));
        }
        EXPECT_EQ(count.load(), 2);
        EXPECT_EQ(worker.Pending(), 1u);
    }  // joined here; the hour-long task never runs
    EXPECT_EQ(count.load(), 2);
}

}  // namespace
}  // namespace sdk
