// Destroying an advert or the whole network while notifications are in flight never calls into freed
// objects: an advert may destroy and replace itself from its own handler, nothing is delivered after a
// destroy, adverts outliving their network do nothing, and a stress run from several threads stays clean
// under ThreadSanitizer.
#include "sdk/ads/AdNetwork.h"

#include "AdTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace sdk::ads {
namespace {

using namespace test;

TEST(AdShutdown, AnAdvertDestroysAndReplacesItselfFromItsClosedHandler) {
    AdNetworkConfig config = test::Scripted();
    config.mode = LoadMode::Random;
    config.defaultBehaviour.minLatencySeconds = 0.0;
    config.defaultBehaviour.maxLatencySeconds = 0.0;
    AdNetwork network(config);
    Events events;
    std::unique_ptr<InterstitialAd> slot = std::make_unique<InterstitialAd>(network, "inter-1");
    std::unique_ptr<InterstitialAd> next;
    slot->AddLoadedHandler([&] { events.Add("loaded 1"); });
    slot->AddClosedHandler([&] {
        // What the game's ad manager does on the network's thread: drop the old object, load a new one.
        slot.reset();
        next = std::make_unique<InterstitialAd>(network, "inter-1");
        next->AddLoadedHandler([&] { events.Add("loaded 2"); });
        next->Load(AdRequest{});
    });
    slot->AddClosedHandler([&] { events.Add("second closed handler"); });  // its advert is gone by then
    slot->Load(AdRequest{});
    network.AdvanceTime(0.0);
    slot->Show();
    network.AdvanceTime(3.0);
    ASSERT_TRUE(network.CloseFullScreen());
    network.AdvanceTime(3.0);
    EXPECT_EQ(events.Get(), (Strings{"loaded 1", "loaded 2"}));
    EXPECT_EQ(slot, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->IsLoaded());
    EXPECT_EQ(network.Adverts().size(), 1u);
}

TEST(AdShutdown, NothingArrivesAfterADestroyAndAdvertsOutlivingTheNetworkDoNothing) {
    Events events;
    auto network = std::make_unique<AdNetwork>(test::Scripted());
    network->SetOutcomes(AdFormat::Rewarded, {test::Outcome(ScriptedOutcome::Kind::Fill, 1.0),
                                              test::Outcome(ScriptedOutcome::Kind::Fill, 1.0)});
    RewardedAd destroyed(*network, "reward-1");
    RewardedAd survivor(*network, "reward-1");
    test::Watch(destroyed, events);
    test::Watch(survivor, events);
    destroyed.Load(AdRequest{});
    survivor.Load(AdRequest{});
    destroyed.Destroy();
    EXPECT_EQ(destroyed.AddLoadedHandler([] {}), 0u);
    network->AdvanceTime(0.5);
    network.reset();  // the survivor's completion is still in flight: dropped
    survivor.Load(AdRequest{});
    survivor.Show();
    EXPECT_FALSE(survivor.IsLoaded());
    survivor.Destroy();
    EXPECT_TRUE(events.Get().empty());
}

// Several app threads create, load, show and destroy adverts (each keeps a window of live ones and
// destroys the oldest) while the network's threads deliver their notifications and the host ends
// full-screen adverts; the network goes while loads are in flight and some adverts outlive it.
TEST(AdShutdown, StressFromSeveralThreadsWithDestructionInFlight) {
    constexpr int kThreads = 4;
    constexpr int kAdvertsPerThread = 750;
    constexpr std::size_t kWindow = 32;
    AdNetworkConfig config;
    config.seed = 11;
    config.defaultBehaviour.fillRate = 0.7;
    config.defaultBehaviour.errorRate = 0.5;
    config.defaultBehaviour.minLatencySeconds = 0.0;
    config.defaultBehaviour.maxLatencySeconds = 0.0;
    config.defaultBehaviour.durationSeconds = 0.001;
    config.defaultBehaviour.showEnd = ShowEnd::WatchToEnd;
    config.initDelaySeconds = 0.0;
    auto network = std::make_unique<AdNetwork>(config);
    network->Initialize([](const InitializationStatus&) {});

    std::atomic<int> notifications{0};
    std::atomic<bool> hostDone{false};
    std::deque<std::unique_ptr<Advert>> live[kThreads];

    std::thread host([&] {
        while (!hostDone.load()) {
            network->FinishFullScreen();
            network->CloseFullScreen();
            (void)network->OnScreen();
            std::this_thread::yield();
        }
    });
    std::vector<std::thread> app;
    for (int t = 0; t < kThreads; ++t) {
        app.emplace_back([&, t] {
            std::mt19937 random(static_cast<unsigned>(t));
            const auto count = [&notifications] { ++notifications; };
            const auto countError = [&notifications](const auto&) { ++notifications; };
            for (int i = 0; i < kAdvertsPerThread; ++i) {
                std::unique_ptr<Advert> ad;
                switch (random() % 3) {
                    case 0: {
                        auto inter = std::make_unique<InterstitialAd>(*network, "inter");
                        // A handler may use its own advert: its destruction waits for the handler. This one
                        // lingers, so destructions on the app threads land while it runs.
                        inter->AddLoadedHandler([&notifications, raw = inter.get()] {
                            ++notifications;
                            for (int k = 0; k < 8; ++k) {
                                std::this_thread::yield();
                                if (raw->adUnitId() != "inter") ADD_FAILURE();
                            }
                            raw->Show();
                        });
                        inter->AddClosedHandler(count);
                        inter->AddFailedToShowHandler(countError);
                        inter->Load(AdRequest{});
                        ad = std::move(inter);
                        break;
                    }
                    case 1: {
                        auto rewarded = std::make_unique<RewardedAd>(*network, "reward");
                        rewarded->AddLoadedHandler(count);
                        rewarded->AddUserEarnedRewardHandler(countError);
                        rewarded->AddFailedToLoadHandler(countError);
                        rewarded->Load(AdRequest{});
                        ad = std::move(rewarded);
                        break;
                    }
                    default: {
                        auto banner = std::make_unique<BannerView>(*network, "banner", AdSize::Banner(),
                                                                   BannerAnchor::Top);
                        banner->AddOpeningHandler(count);
                        banner->AddClosedHandler(count);
                        banner->Load(AdRequest{});
                        if (random() % 2) banner->Hide();
                        ad = std::move(banner);
                        break;
                    }
                }
                if (const auto fate = random() % 8; fate < 2) {
                    // Destroyed at once, or a moment later while its notifications are likely under way.
                    for (unsigned k = 0; k < fate * 4; ++k) std::this_thread::yield();
                    continue;
                }
                live[t].push_back(std::move(ad));
                if (live[t].size() > kWindow) live[t].pop_front();
                // Now and then let the network catch up, so most adverts see their notifications.
                if (i % kWindow == 0) network->WaitIdle(std::chrono::seconds(1));
            }
        });
    }
    for (auto& thread : app) thread.join();
    hostDone = true;
    host.join();
    network.reset();  // the windows' adverts outlive it
    for (auto& list : live) list.clear();
    EXPECT_GT(notifications.load(), 0);
}

}  // namespace
}  // namespace sdk::ads
