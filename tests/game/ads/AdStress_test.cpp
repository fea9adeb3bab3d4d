// The notification handlers from several threads at once, as the network's threads would call them,
// while the main thread runs frames that read the flags, raise the events and run the follow-ups; then
// the scene is torn down while the threads go on. Run under ThreadSanitizer (the tsan preset).
#include "AdsFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace game {
namespace {

using testing::AdsScene;
using testing::M;

// One notification of each kind a slot can get, by index.
void Notify(M& m, int kind, int slot) {
    sdk::ads::LoadError loadError;
    loadError.code = sdk::ads::kLoadErrorNoFill;
    loadError.message = "No fill.";
    sdk::ads::ShowError showError;
    showError.message = "Internal.";
    switch (kind % 16) {
        case 0:
            m.InterstitialAdLoaded(slot);
            break;
        case 1:
            m.InterstitialAdVisible(slot);
            break;
        case 2:
            m.InterstitialAdClosed(slot);
            break;
        case 3:
            m.InterstitialAdFailedToLoad(loadError, slot);
            break;
        case 4:
            m.RewardAdLoaded(0);
            break;
        case 5:
            m.RewardAdVisible(0);
            break;
        case 6:
            m.RewardAdRewarded(sdk::ads::Reward{"coins", 10}, 0);
            break;
        case 7:
            m.RewardAdClosed(0);
            break;
        case 8:
            m.RewardAdFailedToShow(showError, 0);
            break;
        case 9:
            m.RewardAdFailedToLoad(loadError, 0);
            break;
        case 10:
            m.BannerAdLoaded(slot);
            break;
        case 11:
            m.BannerAdVisible(slot);
            break;
        case 12:
            m.BannerAdClosed(slot);
            break;
        case 13:
            m.BannerAdFailedToLoad(loadError, slot);
            break;
        case 14:
            m.RewardedInterstitialAdVisible(0);
            break;
        default:
            m.RewardedInterstitialAdClosed(0);
            break;
    }
}

TEST(AdStress, NotificationsFromSeveralThreadsDuringFramesAndAfterTheSceneIsGone) {
    auto s = std::make_unique<AdsScene>();
    ASSERT_TRUE(s->StartInitialised());
    s->Outcomes(sdk::ads::AdFormat::Interstitial, {"fill", "fill", "fill"});
    s->Outcomes(sdk::ads::AdFormat::Banner, {"fill", "fill"});
    const std::shared_ptr<const CallbackGate<M>> gate = s->manager->notificationGate();

    constexpr int kThreads = 4;
    constexpr int kBefore = 2000;  // notifications per thread while the scene runs
    constexpr int kAfter = 500;    // and once it is gone
    std::atomic<bool> tornDown{false};
    std::atomic<int> reached{0};
    std::atomic<int> threadsDone{0};
    std::atomic<int> framesRun{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            const auto notify = [&](int i) {
                gate->Run([&](M& m) {
                    Notify(m, i + t, i % 2);
                    (void)(m.intIsReady[0] || m.bannerIsVisible[1] || m.rewardIsLoading[0]);
                    ++reached;
                });
            };
            for (int i = 0; i < kBefore; ++i) {
                // Spread over frames, so notifications and frames overlap.
                while (framesRun < i / 100) std::this_thread::yield();
                notify(i);
            }
            ++threadsDone;
            while (!tornDown) std::this_thread::yield();
            for (int i = 0; i < kAfter; ++i) notify(i);
        });
    }
    // The main thread reads what the threads write, frame after frame, and runs what they hand over.
    while (threadsDone < kThreads) {
        s->Frames(1);
        ++framesRun;
        (void)(s->manager->intIsLoading[1] || s->manager->activeBannerIsVisible ||
               s->manager->rewardIsReady[0]);
    }
    s->Frames(10);
    s.reset();
    const int atTeardown = reached.load();
    tornDown = true;
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(atTeardown, kThreads * kBefore);
    EXPECT_EQ(reached.load(), atTeardown);  // nothing reached the manager once it was gone
}

}  // namespace
}  // namespace game
