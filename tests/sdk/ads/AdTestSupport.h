#pragma once
// Shared by the ad network tests: a driven, scripted network and a thread-safe log of the notifications
// an advert reported, with the threads they arrived on.

#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/InterstitialAd.h"
#include "sdk/ads/RewardedAd.h"
#include "sdk/ads/RewardedInterstitialAd.h"

#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace sdk::ads::test {

inline AdNetworkConfig Scripted() {
    AdNetworkConfig config;
    config.mode = LoadMode::Scripted;
    config.drivenClock = true;
    config.screen = ScreenMetrics{1080, 1920, 480.0f};
    return config;
}

inline ScriptedOutcome Outcome(ScriptedOutcome::Kind kind, double latency = 0.0) {
    ScriptedOutcome o;
    o.kind = kind;
    o.latencySeconds = latency;
    return o;
}

class Events {
  public:
    void Add(std::string event) {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
        threads_.insert(std::this_thread::get_id());
    }
    std::vector<std::string> Get() const {
        std::lock_guard lock(mutex_);
        return events_;
    }
    // Whether every notification came on a thread other than the caller's.
    bool NoneOn(std::thread::id thread) const {
        std::lock_guard lock(mutex_);
        return !threads_.contains(thread);
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        events_.clear();
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> events_;
    std::set<std::thread::id> threads_;
};

// Registers a handler for every notification the advert's format has, each adding its name to events
// ("failed_to_load 3 No fill.", "reward coins 10" ...).
template <typename Ad>
void Watch(Ad& ad, Events& events) {
    if constexpr (requires { ad.AddLoadedHandler(nullptr); }) {
        ad.AddLoadedHandler([&events] { events.Add("loaded"); });
        ad.AddFailedToLoadHandler([&events](const LoadError& e) {
            events.Add("failed_to_load " + std::to_string(e.code) + " " + e.message);
        });
    }
    if constexpr (requires { ad.AddOpeningHandler(nullptr); }) {
        ad.AddOpeningHandler([&events] { events.Add("opening"); });
        ad.AddClosedHandler([&events] { events.Add("closed"); });
    } else {
        ad.AddPresentedHandler([&events] { events.Add("opening"); });
        ad.AddDismissedHandler([&events] { events.Add("closed"); });
    }
    if constexpr (requires { ad.AddFailedToShowHandler(nullptr); }) {
        ad.AddFailedToShowHandler(
            [&events](const ShowError& e) { events.Add("failed_to_show " + std::to_string(e.code)); });
    }
    if constexpr (requires { ad.AddUserEarnedRewardHandler(nullptr); }) {
        ad.AddUserEarnedRewardHandler(
            [&events](const Reward& r) { events.Add("reward " + r.type + " " + std::to_string(r.amount)); });
    }
}

using Strings = std::vector<std::string>;

}  // namespace sdk::ads::test
