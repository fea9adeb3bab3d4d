// The network's two worker lanes run their tasks one at a time in due order across both, each on its own
// thread; a driven clock makes the sequence and the time each task sees depend only on the advances.
#include "sdk/ads/AdDispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace sdk::ads::detail {
namespace {

TEST(AdDispatcher, DrivenTasksRunInDueOrderAcrossLanesEachOnItsThread) {
    AdDispatcher dispatcher(true);
    // Tasks write to the lists from two worker threads and the test reads them on a third, so each
    // access takes this lock.
    std::mutex mutex;
    std::vector<int> order;
    std::vector<double> times;
    std::thread::id network, ui;
    // The value and the lane pointer are captured by copy because they are parameters, gone once
    // the factory returns. The shared lists and the dispatcher are captured by reference and
    // outlive the tasks.
    auto task = [&](int v, std::thread::id* lane) {
        return [&, v, lane] {
            std::lock_guard lock(mutex);
            order.push_back(v);
            times.push_back(dispatcher.Now());
            *lane = std::this_thread::get_id();
        };
    };
    // Tasks are posted out of order on purpose, so the numbers give the expected running order and
    // not the posting order.
    dispatcher.Post(Lane::Ui, 0.5, task(3, &ui));
    dispatcher.Post(Lane::Network, 0.25, task(2, &network));
    dispatcher.Post(Lane::Ui, 0.0, task(1, &ui));
    dispatcher.Post(Lane::Network, 0.5, task(4, &network));  // same due time as 3: posting order
    dispatcher.Post(Lane::Network, 2.0, task(5, &network));
    dispatcher.AdvanceTime(1.0);
    std::lock_guard lock(mutex);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    // Each task sees its own due time as the current time, not the 1.0 that the advance is heading
    // for.
    EXPECT_EQ(times, (std::vector<double>{0.0, 0.25, 0.5, 0.5}));
    EXPECT_NE(network, ui);
    EXPECT_NE(network, std::this_thread::get_id());
    EXPECT_DOUBLE_EQ(dispatcher.Now(), 1.0);
    EXPECT_EQ(dispatcher.Pending(), 1u);
}

TEST(AdDispatcher, ATaskPostedByATaskRunsInTheSameAdvanceAndMayNotAdvanceItself) {
    AdDispatcher dispatcher(true);
    std::atomic<int> stage{0};
    std::atomic<bool> refused{false};
    dispatcher.Post(Lane::Network, 0.0, [&] {
        stage = 1;
        // Posted at time 0 and due at 0.1, exactly where the advance ends. It must still run, so
        // the end of an advance is inclusive and work added on the way is picked up.
        dispatcher.Post(Lane::Ui, 0.1, [&] { stage = 2; });
        try {
            dispatcher.AdvanceTime(5.0);
        } catch (const std::logic_error&) {
            refused = true;
        }
    });
    dispatcher.AdvanceTime(0.1);
    EXPECT_EQ(stage.load(), 2);
    EXPECT_TRUE(refused.load());
}

TEST(AdDispatcher, SteadyClockRunsAfterTheDelayAndStopDropsWhatIsLeft) {
    // Declared outside the block so that it is still there to read after the dispatcher has been
    // destroyed.
    std::atomic<int> count{0};
    {
        AdDispatcher dispatcher(false);
        dispatcher.Post(Lane::Network, 0.0, [&] { ++count; });
        dispatcher.Post(Lane::Ui, 0.01, [&] { ++count; });
        dispatcher.Post(Lane::Ui, 3600.0, [&] { ++count; });
        const auto start = std::chrono::steady_clock::now();
        // The hour-long task keeps the dispatcher from becoming idle, so the loop watches the
        // counter instead. The 5 s limit turns a lost task into a failed check, not a hang.
        while (count.load() < 2 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
            dispatcher.WaitIdle(std::chrono::milliseconds(50));
        }
        EXPECT_EQ(count.load(), 2);
        EXPECT_EQ(dispatcher.Pending(), 1u);
    }
    // Leaving the block destroyed the dispatcher, which neither ran the remaining task nor waited
    // an hour for it.
    EXPECT_EQ(count.load(), 2);
}

}  // namespace
}  // namespace sdk::ads::detail
