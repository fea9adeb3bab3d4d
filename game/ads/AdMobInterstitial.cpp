// Interstitials: every slot preloaded once the network is ready, a show that loads first when nothing
// is ready, the wait screen that comes before the advert (at most 3 s after the show was asked), cancel,
// the reload as soon as an advert closes and the retries with their back-off.
#include "game/ads/AdMob_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ads/AdMobText.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/InterstitialAd.h"

namespace game {

using AdText::Bool;

// Loads, shows and closes interstitials slot by slot, with the slot's flags deciding whether a
// request becomes a load, a show or nothing. Asking to show a slot that isn't ready marks it
// wanted and loads it, and the loaded notification then shows it if it is still wanted. The show
// goes straight to the queue, or through a coroutine that hides the banner, puts up the wait
// screen and ends when the advert closes or the time is up. A close starts the slot's next load,
// and a failure leads to a retry. Loads and shows do nothing until adverts are enabled and
// initialised.
void AdMob_Manager::LoadInterstitialAd(bool displayImmediately, bool useWaitScreen) {
    if (displayImmediately) {
        LoadInterstitialAd(true, useWaitScreen, 0);
        return;
    }
    for (int slot = 0; slot < totalIntSlots; ++slot) LoadInterstitialAd(false, true, slot);
}

// Starts a load only for a slot that is not loading, ready or visible. A busy slot is handed to
// the show when display was asked for, and otherwise left alone, so repeated preloads are
// harmless.
void AdMob_Manager::LoadInterstitialAd(bool displayImmediately, bool useWaitScreen, int interstitialRefId) {
    if (!enableAdMob || !isAdMobInitialized) return;
    const int n = interstitialRefId;
    Debug("LoadInterstitialAd(" + Bool(displayImmediately) + ", " + Bool(useWaitScreen) + ")");
    if (intIsLoading[n] || intIsReady[n] || intIsVisible[n]) {
        if (displayImmediately) ShowInterstitialAd(useWaitScreen, n);
        return;
    }
    // Comes before the flags are set: a refused slot must not be marked loading, as no
    // notification would ever clear it.
    if (!SetupInterstitialAdCallbacks(n)) return;
    intIsLoading.Set(n, true);
    intWantedVisible.Set(n, displayImmediately);
    // The lambda holds its own reference to the advert, so the load reaches this object even if
    // the slot has been given another by then.
    Queue([ad = adMobInterstitial[static_cast<std::size_t>(n)], request = GenerateAdRequest()] {
        ad->Load(request);
    });
}

// When forced, loads without display and then records the wish to display in the wanted flag
// alone. The show uses this path because the plain overload hands a busy slot back to the show,
// and the two would call each other without end while the slot was loading.
void AdMob_Manager::LoadInterstitialAd(bool displayImmediately, bool useWaitScreen, int interstitialRefId,
                                       bool forcedInternalCall) {
    if (!enableAdMob || !isAdMobInitialized) return;
    if (!forcedInternalCall) {
        LoadInterstitialAd(displayImmediately, useWaitScreen, interstitialRefId);
        return;
    }
    LoadInterstitialAd(false, useWaitScreen, interstitialRefId);
    // Must follow the load, which writes false into the same flag when it starts a new request.
    intWantedVisible.Set(interstitialRefId, displayImmediately);
}

bool AdMob_Manager::SetupInterstitialAdCallbacks(int interstitialRefId) {
    const int n = interstitialRefId;
    const std::string* id = AdUnitId(&PlatformAdData::interstitialId, n);
    if (!id || n >= totalIntSlots || !_network) {
        LogInvalidSlot(n, "interstitial", "interstitialId", "interstitials");
        return false;
    }
    const auto i = static_cast<std::size_t>(n);
    // The old handlers are removed before the advert is destroyed, so its late notifications
    // cannot change flags that now describe the new advert. The handles were kept per slot for
    // this purpose.
    if (auto& old = adMobInterstitial[i]) {
        old->RemoveHandler(interstitialOnAdClosedCallback[i]);
        old->RemoveHandler(interstitialOnAdLoadedCallback[i]);
        old->RemoveHandler(interstitialOnAdOpeningCallback[i]);
        old->RemoveHandler(interstitialOnAdFailedToLoadCallback[i]);
        old->Destroy();
    }
    auto ad = std::make_shared<sdk::ads::InterstitialAd>(*_network, *id);
    interstitialOnAdClosedCallback[i] =
        ad->AddClosedHandler(Forward(n, &AdMob_Manager::InterstitialAdClosed));
    interstitialOnAdLoadedCallback[i] =
        ad->AddLoadedHandler(Forward(n, &AdMob_Manager::InterstitialAdLoaded));
    interstitialOnAdOpeningCallback[i] =
        ad->AddOpeningHandler(Forward(n, &AdMob_Manager::InterstitialAdVisible));
    interstitialOnAdFailedToLoadCallback[i] =
        ad->AddFailedToLoadHandler(Forward<LoadError>(n, &AdMob_Manager::InterstitialAdFailedToLoad));
    adMobInterstitial[i] = std::move(ad);
    return true;
}

void AdMob_Manager::ShowInterstitialAd(bool useWaitScreen, int interstitialRefId) {
    if (!enableAdMob || !isAdMobInitialized) return;
    const int n = interstitialRefId;
    Debug("ShowInterstitialAd(" + Bool(useWaitScreen) + ")");
    // Set before the checks, so that a slot still loading is shown by its loaded notification.
    intWantedVisible.Set(n, true);
    if (intIsVisible[n]) return;
    if (!intIsReady[n]) {
        LoadInterstitialAd(true, useWaitScreen, n, true);
        return;
    }
    // Both the caller's option and the manager's setting must be on. If the screen object is
    // missing, the error is logged and the advert is shown without a delay.
    if (useWaitScreen && useInterstitialWaitScreen) {
        if (interstitialWaitScreen) {
            StartRoutine(ShowInterstitialAdAfterDelay(n));
            return;
        }
        engine::Log::Error(
            "The interstitial wait screen is enabled but no interstitialWaitScreen object was set, so the "
            "interstitial will not be delayed!");
    }
    if (n < totalIntSlots) {
        if (auto ad = adMobInterstitial[static_cast<std::size_t>(n)]) Queue([ad] { ad->Show(); });
    }
}

engine::Routine AdMob_Manager::ShowInterstitialAdAfterDelay(int interstitialRefId) {
    if (!enableAdMob || !isAdMobInitialized) co_return;
    // Adds one overlay level, which HideInterstitialLoadingScreen takes off again with its plain
    // show. The two must stay paired or the banner would not come back.
    HideBannerAd(true);
    co_await engine::NextFrame{};
    if (engine::GameObject* screen = interstitialWaitScreen.Get()) screen->SetActive(true);
    isIntLoadingScreenActive = true;
    co_await engine::WaitSecondsRealtime{interstitialWaitTime};
    // Subscribed before the show is queued, so the close of this advert cannot be missed.
    _onInterstitialClosedWhileWaiting =
        OnInterstitialAdClosed.Subscribe(*this, &AdMob_Manager::HideInterstitialLoadingScreen);
    if (interstitialRefId >= 0 && interstitialRefId < totalIntSlots) {
        if (auto ad = adMobInterstitial[static_cast<std::size_t>(interstitialRefId)])
            Queue([ad] { ad->Show(); });
    }
    // The wait screen stays until the advert closes, but never much more than 3 s after the show.
    float elapsed = 0.0f;
    // Ends normally when the close event clears the flag. The count starts after the initial wait:
    // with frames of 0.5 s, elapsed reaches 3.0 after six of them and the next check gives up.
    while (isIntLoadingScreenActive) {
        if (elapsed >= 3.0f) {
            CancelInterstitialAd(interstitialRefId);
            HideInterstitialLoadingScreen();
            co_return;
        }
        co_await engine::NextFrame{};
        elapsed += time().unscaledDeltaTime();
    }
}

// Called by the close event or by the timeout. The subscription is released first, so a close that
// follows a timeout does not come here again and take a second overlay level off the banner.
void AdMob_Manager::HideInterstitialLoadingScreen() {
    _onInterstitialClosedWhileWaiting.Release();
    if (engine::GameObject* screen = interstitialWaitScreen.Get()) screen->SetActive(false);
    ShowBannerAd(false);
    isIntLoadingScreenActive = false;
}

// Only clears the wish to display. A load under way carries on and its advert becomes ready
// without being shown.
void AdMob_Manager::CancelInterstitialAd(int interstitialRefId) {
    intWantedVisible.Set(interstitialRefId, false);
    Debug("Got request to cancel interstitial..");
}

void AdMob_Manager::CancelInterstitialAd() {
    for (int slot = 0; slot < totalIntSlots; ++slot) CancelInterstitialAd(slot);
}

// Clears the flags at once and queues the destruction. The object stays in the slot until the next
// setup replaces it.
void AdMob_Manager::DestroyInterstitialAd(int interstitialRefId) {
    const int n = interstitialRefId;
    intWantedVisible.Set(n, false);
    intIsReady.Set(n, false);
    intIsVisible.Set(n, false);
    intIsLoading.Set(n, false);
    Debug("DestroyInterstitialAd()");
    if (n >= 0 && n < totalIntSlots) {
        if (auto ad = adMobInterstitial[static_cast<std::size_t>(n)]) Queue([ad] { ad->Destroy(); });
    }
}

void AdMob_Manager::DestroyInterstitialAd() {
    for (int slot = 0; slot < totalIntSlots; ++slot) DestroyInterstitialAd(slot);
}

void AdMob_Manager::PreloadInterstitialAd() {
    for (int slot = 0; slot < totalIntSlots; ++slot) LoadInterstitialAd(false, true, slot);
}

using M = AdMob_Manager;

// The closed event is queued before the reload, so a waiting loading screen is taken down first.
// No active copies are named, so only the slot flags change.
const AdFormatNotifications M::kInterstitialNotifications{
    .slots = {&M::intIsReady, &M::intIsLoading, &M::intIsVisible, &M::intWantedVisible,
              &M::intAttemptedRetries},
    .title = "Interstitial",
    .events = {&OnInterstitialAdReady, &OnInterstitialAdShown, &OnInterstitialAdClosed},
    .failedToLoad = {"interstitial", &OnInterstitialAdFailedToLoad, "interstitial_ad_load_failed"},
    // Shown with the wait-screen option, whatever the request that loaded it said.
    .afterLoaded = {.ifWanted = [](M& m, int slot) { m.ShowInterstitialAd(true, slot); }},
    // The next advert starts loading at once, not wanted.
    .afterClosed =
        AdFormatNotifications::Always([](M& m, int slot) { m.LoadInterstitialAd(false, true, slot); }),
    .retry = [](M& m, int slot) { m.AttemptInterstitialAdRetry(slot); },
};

void M::InterstitialAdLoaded(int slot) {
    NotifyLoaded(kInterstitialNotifications, slot);
}

void M::InterstitialAdVisible(int slot) {
    NotifyVisible(kInterstitialNotifications, slot);
}

void M::InterstitialAdClosed(int slot) {
    NotifyClosed(kInterstitialNotifications, slot);
}

void M::InterstitialAdFailedToLoad(const LoadError& error, int slot) {
    NotifyFailedToLoad(kInterstitialNotifications, error, slot);
}

// The wanted flag is read when the retry runs, so a cancel made in the meantime turns it into a
// load without display.
void AdMob_Manager::AttemptInterstitialAdRetry(int slot) {
    AttemptRetry(intAttemptedRetries, slot, "interstitial",
                 [this, slot] { LoadInterstitialAd(intWantedVisible[slot], true, slot); });
}

}  // namespace game
