// The main-thread queue keeps FIFO order across threads and defers actions enqueued while draining.
#include "engine/core/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace engine {
namespace {

// Checks the order in which queued actions run, first on one thread, then with four workers
// filling the queue while the test thread drains it. Drain returns how many actions it ran.
TEST(MainThreadQueue, DrainsInOrderAndDefersActionsEnqueuedWhileDraining) {
    MainThreadQueue q;
    std::vector<int> order;
    q.Enqueue([&] { order.push_back(1); });
    q.Enqueue([&] {
        order.push_back(2);
        q.Enqueue([&] { order.push_back(3); });
    });
    EXPECT_EQ(q.Drain(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(q.Drain(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(MainThreadQueue, ActionsFromWorkerThreadsAllArriveInPerThreadOrder) {
    MainThreadQueue q;
    std::vector<std::pair<int, int>> seen;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&q, &seen, t] {
            // The workers only enqueue; seen is changed by the actions, which run inside Drain on
            // the test thread, so it needs no lock.
            for (int i = 0; i < 200; ++i) q.Enqueue([&seen, t, i] { seen.emplace_back(t, i); });
        });
    }
    while (seen.size() < 800) q.Drain();
    for (auto& w : workers) w.join();
    // Starting at -1 lets index 0 pass the strict comparison. Threads may interleave freely.
    int last[4] = {-1, -1, -1, -1};
    for (auto [t, i] : seen) {
        EXPECT_GT(i, last[t]);
        last[t] = i;
    }
}

}  // namespace
}  // namespace engine
