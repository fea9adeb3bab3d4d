// Events: order, removal by token and by callable, changes from handlers and from other threads, and
// handlers tied to their subscriber's life.
#include "engine/core/Event.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <memory>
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

// A manager listening to a static event: one keeps the handle as a member, one forgets to unsubscribe.
Event<int> g_scores;
std::vector<std::string> g_heard;

class ScoreListener : public Component {
  public:
    explicit ScoreListener(bool keepHandle) : keepHandle_(keepHandle) {}
    void Awake() override {
        if (keepHandle_) {
            handle_ = g_scores.Subscribe(*this, &ScoreListener::OnScore);
        } else {
            g_scores.Subscribe(this, &ScoreListener::OnScore);
        }
    }
    void OnScore(int v) { g_heard.push_back(gameObject().name() + " " + std::to_string(v)); }

  private:
    bool keepHandle_;
    Subscription handle_;
};

TEST(EventOwners, ADestroyedComponentIsNeverCalledWhetherOrNotItUnsubscribed) {
    g_heard.clear();
    {
        Scene scene;
        scene.CreateObject("kept").AddComponent<ScoreListener>(true);
        GameObject& forgot = scene.CreateObject("forgot");
        forgot.AddComponent<ScoreListener>(false);
        scene.Start();
        g_scores.Raise(1);
        EXPECT_EQ(g_heard, (std::vector<std::string>{"kept 1", "forgot 1"}));

        scene.Destroy(forgot);
        scene.RunFrame();
        g_scores.Raise(2);
        EXPECT_EQ(g_heard.back(), "kept 2");
        EXPECT_EQ(g_scores.Count(), 1u) << "the forgotten handler no longer counts";
    }
    g_scores.Raise(3);  // both freed with their scene: ASan would see a call into either
    EXPECT_EQ(g_heard.size(), 3u);
    EXPECT_EQ(g_scores.Count(), 0u);
}

// Anything with a life can own a handler; here one is freed by an earlier handler of the same raise.
struct SubscriberProbe : Lifetime {
    void On(int v) { got.push_back(v); }
    std::vector<int> got;
    Subscription handle;
};

TEST(EventOwners, AnOwnerFreedByAnEarlierHandlerIsSkippedInTheSameRaise) {
    Event<int> e;
    auto victim = std::make_unique<SubscriberProbe>();
    SubscriberProbe killer;
    killer.handle = e.Subscribe(killer, [&](int v) {
        killer.got.push_back(v);
        victim.reset();
    });
    int victimCalls = 0;
    // Held outside the owner, so only the owner's end can stop the call.
    const Subscription victimHandle = e.Subscribe(*victim, [&](int) { ++victimCalls; });
    // A member function, never unsubscribed: calling it would write into freed memory.
    e.Subscribe(victim.get(), &SubscriberProbe::On);
    e.Raise(7);
    EXPECT_EQ(killer.got, std::vector<int>{7});
    EXPECT_EQ(victimCalls, 0);
    EXPECT_EQ(e.Count(), 1u);
}

TEST(EventOwners, ReleasingTheHandleUnsubscribesAndTheHandleMayOutliveTheEvent) {
    auto e = std::make_unique<Event<>>();
    int calls = 0;
    {
        const Subscription scoped = e->SubscribeScoped([&] { ++calls; });
        e->Raise();
    }
    EXPECT_EQ(e->Count(), 0u) << "destroying the handle unsubscribed";

    Subscription moved;
    Subscription once = e->SubscribeScoped([&] {
        ++calls;
        EXPECT_TRUE(moved.Release()) << "a handler may release its own handle";
    });
    moved = std::move(once);  // the subscription goes with the handle
    EXPECT_FALSE(once.held());
    e->Raise();
    e->Raise();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(moved.Release()) << "already released from inside the handler";

    Subscription replaced = e->SubscribeScoped([&] { calls += 10; });
    replaced = e->SubscribeScoped([&] { calls += 100; });  // assigning releases the old one
    e->Raise();
    EXPECT_EQ(calls, 102);

    e.reset();
    EXPECT_FALSE(replaced.Release()) << "the event is gone: nothing to do";
}

TEST(EventOwners, HandlesMadeAndReleasedOnOtherThreadsWhileTheEventIsRaised) {
    Event<> e;
    std::atomic<bool> stop{false};
    std::atomic<int> calls{0};
    std::thread raiser([&] {
        while (!stop.load()) e.Raise();
    });
    std::vector<std::thread> workers;
    for (int t = 0; t < 3; ++t) {
        workers.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                SubscriberProbe owner;
                owner.handle = e.Subscribe(owner, [&] { calls.fetch_add(1); });
                const Subscription scoped = e.SubscribeScoped([&] { calls.fetch_add(1); });
            }
        });
    }
    for (auto& w : workers) w.join();
    stop = true;
    raiser.join();
    EXPECT_EQ(e.Count(), 0u);
}

}  // namespace
}  // namespace engine
