// The worker runs its tasks one at a time in due order across its lanes, each lane on its own thread; a
// driven clock makes the sequence and the time each task sees depend only on the advances.
#include "sdk/common/Worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace sdk {
namespace {

enum class Lane : int { Network = 0, Ui = 1 };

WorkerOptions TwoLanes(bool driven, bool tasksSeeTheirDueTime = true) {
    return {.drivenClock = driven, .lanes = 2, .tasksSeeTheirDueTime = tasksSeeTheirDueTime, .name = "test"};
}

TEST(Worker, DrivenTasksRunInDueOrderAcrossLanesEachOnItsThread) {
    Worker worker(TwoLanes(true));
    std::mutex mutex;
    std::vector<int> order;
    std::vector<double> times;
    std::thread::id network, ui;
    auto task = [&](int v, std::thread::id* lane) {
        return [&, v, lane] {
            std::lock_guard lock(mutex);
            order.push_back(v);
            times.push_back(worker.Now());
            *lane = std::this_thread::get_id();
        };
    };
    worker.Post(Lane::Ui, 0.5, task(3, &ui));
    worker.Post(Lane::Network, 0.25, task(2, &network));
    worker.Post(Lane::Ui, 0.0, task(1, &ui));
    worker.Post(Lane::Network, 0.5, task(4, &network));  // same due time as 3: posting order
    worker.Post(Lane::Network, 2.0, task(5, &network));
    worker.AdvanceTime(1.0);
    std::lock_guard lock(mutex);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(times, (std::vector<double>{0.0, 0.25, 0.5, 0.5}));
    EXPECT_NE(network, ui);
    EXPECT_NE(network, std::this_thread::get_id());
    EXPECT_DOUBLE_EQ(worker.Now(), 1.0);
    EXPECT_EQ(worker.Pending(), 1u);
}

// Which time a task sees decides where a task it posts lands: from its own due time, or from the target.
TEST(Worker, ATaskPostedByATaskCountsItsDelayFromTheTimeItsPosterSaw) {
    for (const bool seeDueTime : {true, false}) {
        Worker worker(TwoLanes(true, seeDueTime));
        std::atomic<int> stage{0};
        std::atomic<double> seen{-1.0};
        worker.Post(0, 0.5, [&] {
            seen = worker.Now();
            worker.Post(1, 1.0, [&] { stage = 2; });
            stage = 1;
        });
        worker.AdvanceTime(2.0);
        EXPECT_DOUBLE_EQ(seen.load(), seeDueTime ? 0.5 : 2.0);
        EXPECT_EQ(stage.load(), seeDueTime ? 2 : 1) << "due at " << (seeDueTime ? 1.5 : 3.0);
        worker.AdvanceTime(3.0);
        EXPECT_EQ(stage.load(), 2);
    }
}

TEST(Worker, DrivenClockRunsNothingUntilAdvancedAndATaskMayNotAdvanceItself) {
    Worker worker({.drivenClock = true});
    std::atomic<int> stage{0};
    std::atomic<bool> refused{false};
    worker.Post(0.0, [&] {
        stage = 1;
        worker.Post(0.0, [&] { stage = 2; });
        try {
            worker.AdvanceTime(5.0);
        } catch (const std::logic_error&) {
            refused = true;
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(stage.load(), 0) << "not even a task without delay runs before time moves";
    worker.AdvanceTime(0.0);
    EXPECT_EQ(stage.load(), 2);
    EXPECT_TRUE(refused.load());
}

TEST(Worker, SteadyClockRunsAfterTheDelayAndStopDropsWhatIsLeft) {
    std::atomic<int> count{0};
    {
        Worker worker(TwoLanes(false));
        worker.Post(Lane::Network, 0.0, [&] { ++count; });
        worker.Post(Lane::Ui, 0.01, [&] { ++count; });
        worker.Post(Lane::Ui, 3600.0, [&] { ++count; });
        const auto start = std::chrono::steady_clock::now();
        while (count.load() < 2 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
            worker.WaitIdle(std::chrono::milliseconds(50));
        }
        EXPECT_EQ(count.load(), 2);
        EXPECT_EQ(worker.Pending(), 1u);
    }  // joined here; the hour-long task never runs
    EXPECT_EQ(count.load(), 2);
}

// A job runs on the worker and its result reaches the completion there, off the caller's thread.
TEST(Worker, AJobHandsItsResultToItsCompletionOnTheWorker) {
    Worker worker({.drivenClock = true});
    std::atomic<int> result{0};
    std::atomic<bool> offCaller{false};
    const auto caller = std::this_thread::get_id();
    worker.PostJob(
        0.1, [] { return 42; },
        [&](int value) {
            offCaller = std::this_thread::get_id() != caller;
            result = value;
        });
    worker.AdvanceTime(0.1);
    EXPECT_EQ(result.load(), 42);
    EXPECT_TRUE(offCaller.load());
}

}  // namespace
}  // namespace sdk
