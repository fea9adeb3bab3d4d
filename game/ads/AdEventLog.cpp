/*
 * Records the ad manager's static events as numbered text entries. The constructor subscribes to
 * each event through Watch, whose handler picks a Detail overload for the event's arguments and
 * passes the text to Add. One mutex guards the entries and both counters, so events and readers
 * may come from different threads.
 */
#include "game/ads/AdEventLog.h"

#include "game/ads/AdMob_Manager.h"

namespace game {
namespace {

using M = AdMob_Manager;

// Chosen for events without arguments, where the pack in Watch expands to nothing.
std::string Detail() {
    return {};
}
std::string Detail(const sdk::ads::LoadError& e) {
    return e.ToString();
}
std::string Detail(const sdk::ads::ShowError& e) {
    return e.ToString();
}
std::string Detail(const sdk::ads::Reward& r) {
    return std::to_string(r.amount) + " " + r.type;
}

}  // namespace

template <class... Args>
void AdEventLog::Watch(engine::Event<Args...>& event, const char* name) {
    // The handler keeps the name pointer, not a copy, so pass string literals. subscriptions_ is
    // the last member and so is destroyed first, while the mutex and entries still exist.
    subscriptions_.push_back(
        event.SubscribeScoped([this, name](Args... args) { Add(name, Detail(args...)); }));
}

AdEventLog::AdEventLog(std::size_t capacity) : capacity_(capacity) {
    Watch(M::OnInterstitialAdReady, "OnInterstitialAdReady");
    Watch(M::OnInterstitialAdShown, "OnInterstitialAdShown");
    Watch(M::OnInterstitialAdClosed, "OnInterstitialAdClosed");
    Watch(M::OnInterstitialAdFailedToLoad, "OnInterstitialAdFailedToLoad");
    Watch(M::OnBannerAdReady, "OnBannerAdReady");
    Watch(M::OnBannerAdShown, "OnBannerAdShown");
    Watch(M::OnBannerAdClosed, "OnBannerAdClosed");
    Watch(M::OnBannerAdFailedToLoad, "OnBannerAdFailedToLoad");
    Watch(M::OnRewardAdReady, "OnRewardAdReady");
    Watch(M::OnRewardAdShown, "OnRewardAdShown");
    Watch(M::OnRewardAdRewarded, "OnRewardAdRewarded");
    Watch(M::OnRewardAdClosed, "OnRewardAdClosed");
    Watch(M::OnRewardAdFailedToShow, "OnRewardAdFailedToShow");
    Watch(M::OnRewardAdFailedToLoad, "OnRewardAdFailedToLoad");
    Watch(M::OnRewardedInterstitialAdReady, "OnRewardedInterstitialAdReady");
    Watch(M::OnRewardedInterstitialAdShown, "OnRewardedInterstitialAdShown");
    Watch(M::OnRewardedInterstitialAdRewarded, "OnRewardedInterstitialAdRewarded");
    Watch(M::OnRewardedInterstitialAdClosed, "OnRewardedInterstitialAdClosed");
    Watch(M::OnRewardedInterstitialAdFailedToShow, "OnRewardedInterstitialAdFailedToShow");
    Watch(M::OnRewardedInterstitialAdFailedToLoad, "OnRewardedInterstitialAdFailedToLoad");
    Watch(M::OnAdMobReady, "OnAdMobReady");
}

void AdEventLog::Add(const char* name, std::string detail) {
    std::lock_guard lock(mutex_);
    // Numbers come from total_, not from the deque's size, so they keep rising after old entries
    // drop out: at capacity 200, event 201 pushes out number 1.
    entries_.push_back(Entry{++total_, name, std::move(detail)});
    if (entries_.size() > capacity_) entries_.pop_front();
}

std::vector<AdEventLog::Entry> AdEventLog::Entries() const {
    std::lock_guard lock(mutex_);
    return {entries_.begin(), entries_.end()};
}

std::vector<std::string> AdEventLog::TakeNames() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const Entry& e : entries_) {
        // Entries already pushed out are missed: 250 events since the last call at capacity 200
        // give 200 names, and taken_ still moves to the newest.
        if (e.seq > taken_) names.push_back(e.name);
    }
    taken_ = total_;
    return names;
}

std::uint64_t AdEventLog::total() const {
    std::lock_guard lock(mutex_);
    return total_;
}

}  // namespace game
