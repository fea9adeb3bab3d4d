// Events: order, removal by token and by callable, changes from handlers and from other threads.
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace engine {
namespace {

std::vector<int> g_seen;
void FreeHandler(int v) {
    g_seen.push_back(v * 10);
}

struct Listener {
    void On(int v) { got.push_back(v); }
    std::vector<int> got;
};

TEST(Event, RaisesInSubscriptionOrderAndUnsubscribesEachWay) {
    g_seen.clear();
    Event<int> e;
    e.Raise(1);  // nothing when empty
    Listener listener;
    const auto token = e.Subscribe([](int v) { g_seen.push_back(v); });
    e.Subscribe(&FreeHandler);
    e.Subscribe(&listener, &Listener::On);
    e.Raise(2);
    EXPECT_EQ(g_seen, (std::vector<int>{2, 20}));
    EXPECT_EQ(listener.got, std::vector<int>{2});

    EXPECT_TRUE(e.Unsubscribe(token));
    EXPECT_TRUE(e.Unsubscribe(&FreeHandler));
    EXPECT_TRUE(e.Unsubscribe(&listener, &Listener::On));
    EXPECT_FALSE(e.Unsubscribe(&FreeHandler)) << "already gone";
    e.Raise(3);
    EXPECT_EQ(e.Count(), 0u);
    EXPECT_EQ(g_seen.size(), 2u);
}

TEST(Event, HandlersMayChangeTheListWhileItIsRaised) {
    Event<> e;
    std::vector<char> calls;
    EventToken second = 0;
    e.Subscribe([&] {
        calls.push_back('a');
        e.Unsubscribe(second);                       // removed before its turn: not called
        e.Subscribe([&] { calls.push_back('c'); });  // added: called from the next raise
    });
    second = e.Subscribe([&] { calls.push_back('b'); });
    e.Raise();
    EXPECT_EQ(calls, std::vector<char>{'a'});
    calls.clear();
    e.Raise();
    EXPECT_EQ(calls, (std::vector<char>{'a', 'c'}));
}

TEST(Event, SubscribingFromManyThreadsLosesNothing) {
    Event<> e;
    std::atomic<int> count{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 250; ++i) {
                const auto token = e.Subscribe([&] { count.fetch_add(1); });
                if (i % 2) e.Unsubscribe(token);
                e.Raise();
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(e.Count(), 500u);
    count = 0;
    e.Raise();
    EXPECT_EQ(count.load(), 500);
}

}  // namespace
}  // namespace engine
