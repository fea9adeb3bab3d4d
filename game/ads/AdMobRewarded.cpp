// Rewarded adverts: a new network object per load with its six handlers, a show that loads first when
// nothing is ready, the reward passed on before the close of the same advert, the reload 5 s after a
// close and the retries with their back-off.
#include "game/ads/AdMob_Manager.h"

#include "engine/core/Log.h"
#include "game/ads/AdMobText.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/RewardedAd.h"

namespace game {

using AdText::Bool;

// Runs rewarded adverts through a cycle of load, show, reward, close and delayed reload, with four
// flags per slot recording where it stands. A show of a slot that isn't ready only marks it wanted
// and makes sure a load is under way; the loaded notification then performs the show. Network
// notifications arrive through handlers bound to the slot number and go through the shared
// notification code, which queues the events and follow-ups. Failures to load and to show both
// clear the ready flag and lead to a retry.
void AdMob_Manager::LoadRewardAd(bool displayImmediately) {
    if (displayImmediately) {
        LoadRewardAd(true, 0);
        return;
    }
    for (int slot = 0; slot < totalRewardSlots; ++slot) LoadRewardAd(false, slot);
}

// Starts a load only when the slot is idle. For a busy slot, asking for display becomes a show: a
// ready advert is shown, while one still loading is marked wanted through the forced overload.
void AdMob_Manager::LoadRewardAd(bool displayImmediately, int rewardRefId) {
    if (!enableAdMob || !isAdMobInitialized || totalRewardSlots <= 0) return;
    const int n = rewardRefId;
    Debug("LoadRewardAd(" + Bool(displayImmediately) + ")");
    if (rewardIsLoading[n] || rewardIsReady[n] || rewardIsVisible[n]) {
        Debug("Reward ad already pending/ready!");
        if (displayImmediately) {
            Debug("Reward ad load wanted force show, so showing reward ad now!");
            ShowRewardAd(n);
        }
        return;
    }
    Debug("Reward ad loading!");
    // Has to succeed before the loading flag is set, since a refused slot would otherwise count as
    // busy with no notification to free it.
    if (!SetupRewardAdCallbacks(n)) return;
    rewardIsLoading.Set(n, true);
    rewardWantedVisible.Set(n, displayImmediately);
    Queue([ad = adMobRewardedAd[static_cast<std::size_t>(n)], request = GenerateAdRequest()] {
        ad->Load(request);
    });
}

// Stops early when the slot has no advert id or an empty one, so such a slot never reaches the
// plain load or its error log.
void AdMob_Manager::LoadRewardAd(bool displayImmediately, int rewardRefId, bool forcedInternalCall) {
    const std::string* id = AdUnitId(&PlatformAdData::rewardId, rewardRefId);
    if (!enableAdMob || !isAdMobInitialized || !id || id->empty() || totalRewardSlots <= 0) return;
    if (!forcedInternalCall) {
        LoadRewardAd(displayImmediately, rewardRefId);
        return;
    }
    // A slot already loading is marked wanted without another show being asked.
    LoadRewardAd(false, rewardRefId);
    // Written last because a new load has just set it to false. For a show of an idle slot the
    // flag goes true, false, true, and the loaded notification finds true.
    rewardWantedVisible.Set(rewardRefId, displayImmediately);
}

// Builds a new advert for the slot and keeps a handle for each handler. On failure the slot's
// current advert and handles are left as they were.
bool AdMob_Manager::SetupRewardAdCallbacks(int rewardRefId) {
    const int n = rewardRefId;
    const std::string* id = AdUnitId(&PlatformAdData::rewardId, n);
    if (!id || n >= totalRewardSlots || !_network) {
        LogInvalidSlot(n, "reward", "rewardId", "reward adverts");
        return false;
    }
    const auto i = static_cast<std::size_t>(n);
    // The slot's earlier advert is let go: dropping it drops its handlers.
    auto ad = std::make_shared<sdk::ads::RewardedAd>(*_network, *id);
    rewardOnAdClosedCallback[i] = ad->AddClosedHandler(Forward(n, &AdMob_Manager::RewardAdClosed));
    rewardOnAdLoadedCallback[i] = ad->AddLoadedHandler(Forward(n, &AdMob_Manager::RewardAdLoaded));
    rewardOnAdOpeningCallback[i] = ad->AddOpeningHandler(Forward(n, &AdMob_Manager::RewardAdVisible));
    rewardOnUserEarnedRewardCallback[i] =
        ad->AddUserEarnedRewardHandler(Forward<Reward>(n, &AdMob_Manager::RewardAdRewarded));
    rewardOnAdFailedToLoadCallback[i] =
        ad->AddFailedToLoadHandler(Forward<LoadError>(n, &AdMob_Manager::RewardAdFailedToLoad));
    rewardOnAdFailedToShowCallback[i] =
        ad->AddFailedToShowHandler(Forward<ShowError>(n, &AdMob_Manager::RewardAdFailedToShow));
    // Stored with its handlers already attached, and the caller queues the load only afterwards,
    // so no result can arrive unheard.
    adMobRewardedAd[i] = std::move(ad);
    return true;
}

// Safe to repeat: a visible advert is not shown again, and a slot still loading is not loaded
// twice.
void AdMob_Manager::ShowRewardAd(int rewardRefId) {
    if (!enableAdMob || !isAdMobInitialized || totalRewardSlots <= 0) return;
    const int n = rewardRefId;
    Debug("ShowRewardAd()");
    rewardWantedVisible.Set(n, true);
    if (rewardIsVisible[n]) return;
    if (!rewardIsReady[n]) {
        // The forced overload is needed here. The plain one would send a loading slot straight
        // back to this method, and the calls would never end.
        LoadRewardAd(true, n, true);
        return;
    }
    if (n < totalRewardSlots) {
        if (auto ad = adMobRewardedAd[static_cast<std::size_t>(n)]) Queue([ad] { ad->Show(); });
    }
}

// Destroys the advert within the call instead of through the queue. The object remains in the
// slot, but with the ready flag cleared the next show loads a new one.
void AdMob_Manager::DestroyRewardAd(int rewardRefId) {
    const int n = rewardRefId;
    rewardWantedVisible.Set(n, false);
    rewardIsVisible.Set(n, false);
    rewardIsLoading.Set(n, false);
    rewardIsReady.Set(n, false);
    Debug("DestroyRewardAd()");
    if (n >= 0 && n < totalRewardSlots) {
        if (auto& ad = adMobRewardedAd[static_cast<std::size_t>(n)]) ad->Destroy();
    }
}

void AdMob_Manager::DestroyRewardAd() {
    for (int slot = 0; slot < totalRewardSlots; ++slot) DestroyRewardAd(slot);
}

// Preloads slot 0 only, whereas LoadRewardAd(false) goes through every slot.
void AdMob_Manager::PreloadRewardAd() {
    if (totalRewardSlots > 0) LoadRewardAd(false, 0);
}

using M = AdMob_Manager;

// A close clears the loading flag as well as the visible one, so a leftover loading mark cannot
// block the reload. The follow-up runs from the queue, which puts the start of the coroutine on
// the main thread.
const AdFormatNotifications M::kRewardNotifications{
    .slots = {&M::rewardIsReady, &M::rewardIsLoading, &M::rewardIsVisible, &M::rewardWantedVisible,
              &M::rewardAttemptedRetries},
    .title = "Reward",
    .events = {&OnRewardAdReady, &OnRewardAdShown, &OnRewardAdClosed, &OnRewardAdRewarded},
    .failedToLoad = {"reward", &OnRewardAdFailedToLoad, "reward_ad_load_failed"},
    .failedToShow = {"reward", &OnRewardAdFailedToShow, "reward_ad_show_failed"},
    .closeEndsLoading = true,
    .afterLoaded = {.ifWanted = [](M& m, int slot) { m.ShowRewardAd(slot); }},
    // Wanted visible is left as it was.
    .afterClosed =
        AdFormatNotifications::Always([](M& m, int slot) { m.StartRoutine(m.DelayedRewardAdReload(slot)); }),
    .retry = [](M& m, int slot) { m.AttemptRewardAdRetry(slot); },
};

void M::RewardAdLoaded(int slot) {
    NotifyLoaded(kRewardNotifications, slot);
}

void M::RewardAdVisible(int slot) {
    NotifyVisible(kRewardNotifications, slot);
}

// The slot is not used: earning a reward raises the event and changes no flags. The close that
// follows updates the slot.
void M::RewardAdRewarded(const Reward& reward, int) {
    NotifyRewarded(kRewardNotifications, reward);
}

void M::RewardAdClosed(int slot) {
    NotifyClosed(kRewardNotifications, slot);
}

// Treated like a failed load: ready and loading are cleared, so the queued retry finds the slot
// free to load again.
void M::RewardAdFailedToShow(const ShowError& error, int slot) {
    NotifyFailedToShow(kRewardNotifications, error, slot);
}

void M::RewardAdFailedToLoad(const LoadError& error, int slot) {
    NotifyFailedToLoad(kRewardNotifications, error, slot);
}

// The wanted flag is read when the retry runs, not when the failure was reported.
void AdMob_Manager::AttemptRewardAdRetry(int slot) {
    // The overload without a slot: slot 0 shown when wanted, otherwise every slot without showing.
    AttemptRetry(rewardAttemptedRetries, slot, "reward",
                 [this, slot] { LoadRewardAd(rewardWantedVisible[slot]); });
}

// Waits without blocking the caller. If the slot was loaded again during the 5 s, the busy check
// keeps a second request from starting.
engine::Routine AdMob_Manager::DelayedRewardAdReload(int slot) {
    co_await engine::WaitSecondsRealtime{5.0f};
    LoadRewardAd(false, slot, true);
}

}  // namespace game
