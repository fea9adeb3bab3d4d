// The ad network and the analytics service calling the game back from their own threads, in bulk: load,
// show, reward and close notifications of the manager's adverts on a steady-clock network, messaging
// tokens and messages through the service's worker, while the main thread runs frames and hands the
// notifications over, and then while the receiving managers are destroyed. Run under ThreadSanitizer
// (the tsan preset) and AddressSanitizer: a callback into a dead manager shows there.
#include "AdsFixture.h"

#include "game/platform/FirebaseManager.h"
#include "game/platform/FirebaseMessagingManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace game {
namespace {

using testing::AdsScene;
using testing::M;

constexpr int kMessengers = 4;  // threads that hand the service tokens and messages
constexpr int kHosts = 2;       // threads that end the full-screen adverts as a user would
constexpr int kPerMessenger = 2500;
constexpr std::size_t kAdNotificationsFirst = 300;
constexpr int kMaxFirstFrames = 1000000;  // bounds the wait for them, should the adverts stop

AdsScene MakeScene() {
    return AdsScene({
        .settings = {"analytics.memoryCapacity=100000"},
        .network =
            [](sdk::ads::AdNetworkConfig& config) {
                // Real threads on real time: every load fills at once and a full-screen advert ends
                // itself a moment after it opens, unless a host thread ends it first.
                config.drivenClock = false;
                config.mode = sdk::ads::LoadMode::Random;
                config.seed = 7;
                config.memoryCapacity = 100000;
                config.defaultBehaviour.minLatencySeconds = 0.0;
                config.defaultBehaviour.maxLatencySeconds = 0.0;
                config.defaultBehaviour.durationSeconds = 0.002;
                config.defaultBehaviour.showEnd = sdk::ads::ShowEnd::WatchToEnd;
            },
    });
}

std::size_t Count(const std::vector<std::string>& names, const char* name) {
    return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
}

std::size_t MessagingEvents(const AdsScene& s) {
    const auto names = s.AnalyticsEvents();
    return Count(names, "messaging_token") + Count(names, "messaging_message");
}

TEST(CallbackStress, NotificationsFromSeveralThreadsWhileTheReceiversRunAndGo) {
    AdsScene s = MakeScene();
    ASSERT_TRUE(s.StartInitialised());
    ASSERT_TRUE(s.RunUntil([] { return FirebaseManager::IsInitialised(); }));
    ASSERT_NE(FirebaseManager::instance.Get()->messagingManager(), nullptr);
    sdk::MessagingClient& messaging = s.analytics->messaging();

    std::atomic<int> framesRun{0};
    std::atomic<int> phase{0};      // 1: the first half is sent; 2: the managers are being destroyed
    std::atomic<int> sentFirst{0};  // messengers done with their first half
    std::atomic<int> sent{0};
    std::atomic<bool> stopHosts{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kMessengers; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerMessenger; ++i) {
                if (i == kPerMessenger / 2) {
                    ++sentFirst;
                    while (phase.load() < 1) std::this_thread::yield();
                }
                // One a frame, so deliveries and frames overlap; at full speed once the receivers go.
                while (framesRun.load() < i && phase.load() < 2) std::this_thread::yield();
                const std::string id = std::to_string(t) + "-" + std::to_string(i);
                if (i % 2 == 0) {
                    messaging.DeliverToken("token-" + id);
                } else {
                    messaging.DeliverMessage({.from = "sender-" + id, .messageId = id});
                }
                ++sent;
            }
        });
    }
    for (int t = 0; t < kHosts; ++t) {
        threads.emplace_back([&] {
            while (!stopHosts.load()) {
                s.network->FinishFullScreen();
                s.network->CloseFullScreen();
                std::this_thread::yield();
            }
        });
    }

    // The main thread shows a ready advert whenever none is up, as the game would (one at a time: a show
    // runs from the next frame's queue), so loads, opens, rewards and closes keep coming, and runs the
    // hand-overs.
    M* manager = s.manager;
    int lastShow = -2;
    int next = 0;  // interstitial 0, interstitial 1, rewarded, in turn
    const auto frame = [&] {
        if (manager && framesRun.load() - lastShow >= 2 && !s.network->FullScreenOnTop()) {
            for (int k = 0; k < 3; ++k, next = (next + 1) % 3) {
                if (next < 2 && manager->intIsReady[next]) {
                    manager->ShowInterstitialAd(false, next);
                } else if (next == 2 && manager->rewardIsReady[0]) {
                    manager->ShowRewardAd(0);
                } else {
                    continue;
                }
                lastShow = framesRun.load();
                next = (next + 1) % 3;
                break;
            }
        }
        s.Frames(1);
        ++framesRun;
    };
    // The adverts' cycle goes at the network's own pace (each show lasts a few milliseconds of real time):
    // the first half also waits for a few hundred of its notifications.
    const auto adNotifications = [&s] { return s.Count(sdk::ads::AdCallKind::Notification); };
    while (sentFirst.load() < kMessengers ||
           (adNotifications() < kAdNotificationsFirst && framesRun.load() < kMaxFirstFrames)) {
        frame();
    }
    EXPECT_GE(adNotifications(), kAdNotificationsFirst) << "the adverts keep loading, opening and closing";
    const std::size_t firstHalf = kMessengers * kPerMessenger / 2;
    EXPECT_TRUE(s.RunUntil([&] { return MessagingEvents(s) == firstHalf; }, 2000))
        << "every token and message sent while the messaging manager lives reaches it, got "
        << MessagingEvents(s) << " of " << firstHalf;
    phase = 1;

    // Half way through the second half, the receivers go: the ad manager with its adverts, and the
    // analytics bootstrap with the messaging manager.
    while (sent.load() < kMessengers * kPerMessenger * 3 / 4) frame();
    phase = 2;
    s.scene.Destroy(*s.scene.Find("AdManager"));
    s.scene.Destroy(*s.scene.Find("Firebase"));
    manager = nullptr;
    s.manager = nullptr;
    frame();
    const std::size_t atTeardown = MessagingEvents(s);
    for (int i = 0; i < 200; ++i) frame();

    for (int t = 0; t < kMessengers; ++t) threads[static_cast<std::size_t>(t)].join();
    stopHosts = true;
    for (auto& thread : threads) {
        if (thread.joinable()) thread.join();
    }
    s.analytics->WaitIdle();
    for (int i = 0; i < 10; ++i) frame();

    EXPECT_EQ(MessagingEvents(s), atTeardown) << "nothing reaches a destroyed messaging manager";
    EXPECT_GE(atTeardown, firstHalf);
    EXPECT_TRUE(s.network->Adverts().empty()) << "the manager's adverts went with it";
    // 10000 messaging notifications and the adverts' own: the figure the stress promises.
    const std::size_t total = kMessengers * kPerMessenger + adNotifications();
    EXPECT_GE(total, 10000u + kAdNotificationsFirst);
    RecordProperty("notifications", static_cast<int>(total));
    RecordProperty("frames", framesRun.load());
}

}  // namespace
}  // namespace game
