// Rewarded interstitials: loaded through the network's static load, which hands back a ready advert
// (kept in the slot, its three handlers registered after the loaded handler ran) or the load error; the
// reward comes through the show's callback. Reload 5 s after a close, retries with their back-off.
#include "game/ads/AdMob_Manager.h"

#include "engine/core/Log.h"
#include "game/ads/AdMobText.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/RewardedInterstitialAd.h"

namespace game {

using AdText::Bool;
using sdk::ads::RewardedInterstitialAd;

// Loads rewarded interstitials with a static network call, so a slot holds no new advert until a
// load has succeeded. The completion queues the storing of the advert and the registering of its
// handlers, and only then reports it loaded, so that the event and the show are queued behind the
// storing. A show of a slot that isn't ready marks it wanted and loads it. The reward comes
// through a callback passed to the show, the other notifications through the registered handlers.
// A close leads to a reload after a delay, a failure to a retry.
void AdMob_Manager::LoadRewardedInterstitialAd(bool displayImmediately, int rewardIntRefId) {
    if (!enableAdMob || !isAdMobInitialized || totalRewardedIntSlots <= 0) return;
    const int n = rewardIntRefId;
    Debug("LoadRewardedInterstitialAd(" + Bool(displayImmediately) + ")");
    // One request per slot at a time. With display asked for, a ready advert is shown and a
    // loading one is marked wanted; without it, nothing changes.
    if (rewardedIntIsLoading[n] || rewardedIntIsReady[n] || rewardedIntIsVisible[n]) {
        Debug("Rewarded Interstitial ad already pending/ready!");
        if (displayImmediately) {
            Debug("Rewarded interstitial ad wanted force show, so showing rewarded interstitial ad now!");
            ShowRewardedInterstitialAd(n);
        }
        return;
    }
    const std::string* id = AdUnitId(&PlatformAdData::rewardedInterstitialId, n);
    // Checked before the loading flag is set, so a refused slot is not left looking busy.
    if (!id || n >= totalRewardedIntSlots || !_network) {
        LogInvalidSlot(n, "rewarded interstitial", "rewardedInterstitialId", "rewarded interstitials");
        return;
    }
    Debug("Rewarded Interstitial ad loading!");
    rewardedIntIsLoading.Set(n, true);
    rewardedIntWantedVisible.Set(n, displayImmediately);
    // The id and the request are copied and the network is held by the lambda, because the load
    // runs after this method has returned. The manager itself is not captured: the completion
    // reaches it through the gate.
    Queue([network = _network, id = *id, request = GenerateAdRequest(), gate = _gate, n] {
        RewardedInterstitialAd::Load(
            *network, id, request,
            [gate, n](std::shared_ptr<RewardedInterstitialAd> ad, const std::optional<LoadError>& error) {
                // The inner lambda refers to the completion's own parameters, so it has to run
                // before the completion returns.
                gate->Run([&](AdMob_Manager& m) { m.RewardedInterstitialAdCallback(ad, error, n); });
            });
    });
}

// When forced, records the wish to display without asking for a show, which keeps the show and the
// load from calling each other endlessly while the slot is loading. A slot without an advert id,
// or with an empty one, is skipped.
void AdMob_Manager::LoadRewardedInterstitialAd(bool displayImmediately, int rewardIntRefId,
                                               bool forcedInternalCall) {
    const std::string* id = AdUnitId(&PlatformAdData::rewardedInterstitialId, rewardIntRefId);
    if (!enableAdMob || !isAdMobInitialized || !id || id->empty() || totalRewardedIntSlots <= 0) return;
    if (!forcedInternalCall) {
        LoadRewardedInterstitialAd(displayImmediately, rewardIntRefId);
        return;
    }
    LoadRewardedInterstitialAd(false, rewardIntRefId);
    // Comes after the load, which resets the flag to false when it starts a new request.
    rewardedIntWantedVisible.Set(rewardIntRefId, displayImmediately);
}

void AdMob_Manager::RewardedInterstitialAdCallback(std::shared_ptr<RewardedInterstitialAd> ad,
                                                   const std::optional<LoadError>& error, int slot) {
    // A completion with neither an advert nor an error also counts as a failure, reported with a
    // default LoadError. Past this point the advert is not null.
    if (error || !ad) {
        RewardedInterstitialAdFailedToLoad(error.value_or(LoadError{}), slot);
        return;
    }
    // The slot's objects belong to the main thread: the advert is stored there, before the loaded
    // handler's event and show (queued after it) run.
    Queue([this, ad, slot] {
        if (slot < 0 || slot >= totalRewardedIntSlots) return;
        adMobRewardedInterstitialAd[static_cast<std::size_t>(slot)] = ad;
        RegisterRewardedInterstitialHandlers(slot);
    });
    // Sets the ready flag at once, possibly before the action queued above has run. The slot can
    // therefore be ready for a moment while its advert is not yet stored.
    RewardedInterstitialAdLoaded(ad, slot);
}

// Expects the advert to be in the slot already and not null, as the completion ensures. The
// handles are kept per slot, so those of the next advert take the place of these.
void AdMob_Manager::RegisterRewardedInterstitialHandlers(int slot) {
    const auto i = static_cast<std::size_t>(slot);
    const auto& ad = adMobRewardedInterstitialAd[i];
    rewardedIntOnPresentFullscreenContent[i] =
        ad->AddPresentedHandler(Forward(slot, &AdMob_Manager::RewardedInterstitialAdVisible));
    rewardedIntOnDismissFullscreenContent[i] =
        ad->AddDismissedHandler(Forward(slot, &AdMob_Manager::RewardedInterstitialAdClosed));
    rewardedIntOnAdFailedToPresentFullscreenContent[i] = ad->AddFailedToPresentHandler(
        Forward<ShowError>(slot, &AdMob_Manager::RewardedInterstitialAdFailedToShow));
}

void AdMob_Manager::ShowRewardedInterstitialAd(int rewardIntRefId) {
    if (!enableAdMob || !isAdMobInitialized || totalRewardedIntSlots <= 0) return;
    const int n = rewardIntRefId;
    Debug("ShowRewardedInterstitialAd()");
    rewardedIntWantedVisible.Set(n, true);
    if (rewardedIntIsVisible[n]) return;
    if (!rewardedIntIsReady[n]) {
        // Uses the forced overload, because the plain one would call this method again for a slot
        // that is still loading.
        LoadRewardedInterstitialAd(true, n, true);
        return;
    }
    // The lambda below indexes the slot array directly, so a slot past the end has to be turned
    // away here.
    if (n >= totalRewardedIntSlots) return;
    // Looked up when the queue runs: a just-loaded advert is stored by an action queued before this one.
    Queue([this, n] {
        // An empty slot is passed over without a show. The reward callback is bound to the slot
        // and handed over with each show, so it is not among the registered handlers.
        if (const auto& ad = adMobRewardedInterstitialAd[static_cast<std::size_t>(n)])
            ad->Show(Forward<Reward>(n, &AdMob_Manager::RewardedInterstitialAdRewarded));
    });
}

// The flags are cleared even if the slot holds no advert. The advert is picked now and destroyed
// from the queue, so one stored in the meantime is not the one destroyed.
void AdMob_Manager::DestroyRewardedInterstitialAd(int rewardIntRefId) {
    const int n = rewardIntRefId;
    rewardedIntWantedVisible.Set(n, false);
    rewardedIntIsVisible.Set(n, false);
    rewardedIntIsLoading.Set(n, false);
    rewardedIntIsReady.Set(n, false);
    Debug("DestroyRewardedInterstitialAd()");
    if (n < 0 || n >= totalRewardedIntSlots) return;
    if (auto ad = adMobRewardedInterstitialAd[static_cast<std::size_t>(n)]) Queue([ad] { ad->Destroy(); });
}

void AdMob_Manager::DestroyRewardedInterstitialAd() {
    for (int slot = 0; slot < totalRewardedIntSlots; ++slot) DestroyRewardedInterstitialAd(slot);
}

// Preloads slot 0 only. The load checks for itself whether adverts are initialised and the slot is
// idle.
void AdMob_Manager::PreloadRewardedInterstitialAd() {
    if (totalRewardedIntSlots > 0) LoadRewardedInterstitialAd(false, 0);
}

using M = AdMob_Manager;

// Loading is cleared on close, so the delayed reload is not refused because of it. A loaded advert
// is shown only if wanted; otherwise it stays ready for a later show.
const AdFormatNotifications M::kRewardedInterstitialNotifications{
    .slots = {&M::rewardedIntIsReady, &M::rewardedIntIsLoading, &M::rewardedIntIsVisible,
              &M::rewardedIntWantedVisible, &M::rewardedIntAttemptedRetries},
    .title = "Rewarded Interstitial",
    .events = {&OnRewardedInterstitialAdReady, &OnRewardedInterstitialAdShown,
               &OnRewardedInterstitialAdClosed, &OnRewardedInterstitialAdRewarded},
    // Its load failures are logged and counted as the rewarded adverts' are.
    .failedToLoad = {"reward", &OnRewardedInterstitialAdFailedToLoad, "reward_ad_load_failed"},
    .failedToShow = {"rewarded interstitial", &OnRewardedInterstitialAdFailedToShow, "reward_ad_show_failed"},
    .closeEndsLoading = true,
    .afterLoaded = {.ifWanted = [](M& m, int slot) { m.ShowRewardedInterstitialAd(slot); }},
    .afterClosed = AdFormatNotifications::Always(
        [](M& m, int slot) { m.StartRoutine(m.DelayedRewardedInterstitialAdReload(slot)); }),
    .retry = [](M& m, int slot) { m.AttemptRewardedInterstitialAdRetry(slot); },
};

// The advert itself is kept by the load completion.
void M::RewardedInterstitialAdLoaded(const std::shared_ptr<RewardedInterstitialAd>&, int slot) {
    NotifyLoaded(kRewardedInterstitialNotifications, slot);
}

// While the visible flag is set, loads for the slot are refused and a further show returns early.
void M::RewardedInterstitialAdVisible(int slot) {
    NotifyVisible(kRewardedInterstitialNotifications, slot);
}

// Reached through the callback given to the show. The slot is ignored, since a reward changes no
// flags.
void M::RewardedInterstitialAdRewarded(const Reward& reward, int) {
    NotifyRewarded(kRewardedInterstitialNotifications, reward);
}

void M::RewardedInterstitialAdClosed(int slot) {
    NotifyClosed(kRewardedInterstitialNotifications, slot);
}

// Clears ready and loading, so that the retry requests a new advert instead of finding this one
// still ready.
void M::RewardedInterstitialAdFailedToShow(const ShowError& error, int slot) {
    NotifyFailedToShow(kRewardedInterstitialNotifications, error, slot);
}

void M::RewardedInterstitialAdFailedToLoad(const LoadError& error, int slot) {
    NotifyFailedToLoad(kRewardedInterstitialNotifications, error, slot);
}

// Retries the slot that failed. The wanted flag is read when the retry runs, so a destroy in the
// meantime leaves a load without display.
void AdMob_Manager::AttemptRewardedInterstitialAdRetry(int slot) {
    AttemptRetry(rewardedIntAttemptedRetries, slot, "rewarded interstitial",
                 [this, slot] { LoadRewardedInterstitialAd(rewardedIntWantedVisible[slot], slot); });
}

// The forced path passes over a slot without an advert id and loads with display off, so the new
// advert waits until it is asked for.
engine::Routine AdMob_Manager::DelayedRewardedInterstitialAdReload(int slot) {
    co_await engine::WaitSecondsRealtime{5.0f};
    LoadRewardedInterstitialAd(false, slot, true);
}

}  // namespace game
