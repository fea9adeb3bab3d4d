// Showing, hiding and destroying banners: one active slot at a time, the overlay counter that lets a
// full-screen element hide the banner and later restore it to what it was, and the notification
// handlers of the banner views.
#include "game/ads/AdMob_Manager.h"

#include "game/ads/AdMobText.h"
#include "sdk/ads/BannerView.h"

namespace game {

using AdText::Bool;

// Keeps one banner slot active and copies its state into the activeBanner fields, which the other
// methods must update along with the slot flags. Shows and hides change the flags at once, but
// leave the work on the views to the queue. Overlay hides are counted, and the show that brings
// the count back to zero restores the wanted state the first hide found. Switching slots hides
// first and copies the flags afterwards, so the copies already reflect the hide. Network
// notifications enter through the handlers at the end, which apply the banner's table of flags,
// events and follow-up actions.
void AdMob_Manager::SetActiveBannerRefId(int bannerRefId) {
    HideBannerAd(false);
    activeBannerRefId = bannerRefId;
    activeBannerIsReady = bannerIsReady[bannerRefId];
    activeBannerIsLoading = bannerIsLoading[bannerRefId];
    activeBannerIsVisible = bannerIsVisible[bannerRefId];
    activeBannerWantedVisible = bannerWantedVisible[bannerRefId];
}

void AdMob_Manager::ShowBannerAd(bool forceShow) {
    if (!enableAdMob) return;
    Debug("ShowBannerAd(" + Bool(forceShow) + ")");
    const int s = activeBannerRefId;
    if (bannerOverlayDepth <= 0 || forceShow) {
        bannerWantedVisible.Set(s, true);
        bannerOverlayDepth = 0;
        activeBannerWantedVisible = true;
    } else {
        // An overlay goes: the banner comes back only when the last one has gone.
        Debug("bannerOverlayDepth was " + std::to_string(bannerOverlayDepth));
        // Two overlay hides over a wanted banner leave a depth of 2 and a saved state of true. The
        // first plain show makes it 1 and returns; the second makes it 0, restores true and goes
        // on to show the banner.
        --bannerOverlayDepth;
        if (bannerOverlayDepth > 0) return;
        Debug("bannerOverlayDepth is now " + std::to_string(bannerOverlayDepth) +
              " setting wanted visible state to " + Bool(bannerPrevState));
        bannerWantedVisible.Set(s, bannerPrevState);
        activeBannerWantedVisible = bannerPrevState;
        Debug("Banner wanted set to prev state: " + Bool(bannerPrevState));
    }
    // A restored state of false ends here. A banner an overlay hid passes, because the hide also
    // cleared its visible flag.
    if (!bannerWantedVisible[s] || bannerIsVisible[s]) return;
    if (!bannerIsReady[s]) {
        if (!bannerIsLoading[s]) {
            LoadBannerAd(true, true, s);
        } else {
            // Nothing more is needed: the wanted flag set above is what the loaded notification
            // reads when it chooses between showing and hiding.
            Debug("Banner already loading, now we wait..");
        }
        return;
    }
    // The slot is read when the queue runs, so a switch of the active slot made before then
    // decides which banner appears.
    if (isAdMobInitialized) Queue([this] { InternalShowBanner(activeBannerRefId); });
}

void AdMob_Manager::ShowBannerAd(int bannerRefId, bool forceShow) {
    SetActiveBannerRefId(bannerRefId);
    ShowBannerAd(forceShow);
}

// Hides the banners of every slot, not just the active one. Without isOverlay the counter and the
// saved state stay untouched.
void AdMob_Manager::HideBannerAd(bool isOverlay) {
    Debug("HideBannerAd(" + Bool(isOverlay) + ")");
    if (isOverlay) {
        // Only the first level saves the state. The loop below clears the wanted flag, so a second
        // level would save false over the value to restore.
        if (bannerOverlayDepth == 0) bannerPrevState = bannerWantedVisible[activeBannerRefId];
        ++bannerOverlayDepth;
    }
    Debug("bannerOverlayDepth is now " + std::to_string(bannerOverlayDepth));
    for (int i = 0; i < totalBannerSlots; ++i) {
        if (!bannerWantedVisible[i] && !bannerIsVisible[i]) continue;
        bannerWantedVisible.Set(i, false);
        bannerIsVisible.Set(i, false);
        if (adMobBanner[static_cast<std::size_t>(i)] && isAdMobInitialized)
            Queue([this, i] { InternalHideBanner(i); });
    }
    activeBannerIsVisible = false;
    activeBannerWantedVisible = false;
}

// Touches the counter only when the slot is the active one, so an overlay hide of another slot
// needs no matching show.
void AdMob_Manager::HideBannerAd(int bannerRefId, bool isOverlay) {
    const int n = bannerRefId;
    Debug("HideBannerAd(" + std::to_string(n) + ", " + Bool(isOverlay) + ")");
    const bool active = n == activeBannerRefId;
    if (isOverlay && active) {
        if (bannerOverlayDepth == 0) bannerPrevState = bannerWantedVisible[n];
        ++bannerOverlayDepth;
    }
    Debug("bannerOverlayDepth is now " + std::to_string(bannerOverlayDepth));
    bannerWantedVisible.Set(n, false);
    bannerIsVisible.Set(n, false);
    if (active) {
        activeBannerIsVisible = false;
        activeBannerWantedVisible = false;
    }
    if (n >= 0 && n < totalBannerSlots && adMobBanner[static_cast<std::size_t>(n)] && isAdMobInitialized)
        Queue([this, n] { InternalHideBanner(n); });
}

// Without force, a slot that has a view is merely hidden: its ready flag stays set and a later
// show needs no new load. With force, or when there is no view, all four flags and their active
// copies are cleared.
void AdMob_Manager::DestroyBannerAd(bool forceDestroy) {
    Debug("DestroyBannerAd(" + Bool(forceDestroy) + ")");
    const int s = activeBannerRefId;
    const bool hasView = s >= 0 && s < totalBannerSlots && adMobBanner[static_cast<std::size_t>(s)];
    if (forceDestroy || !hasView) {
        bannerWantedVisible.Set(s, false);
        bannerIsLoading.Set(s, false);
        bannerIsReady.Set(s, false);
        bannerIsVisible.Set(s, false);
        activeBannerWantedVisible = false;
        activeBannerIsLoading = false;
        activeBannerIsReady = false;
        activeBannerIsVisible = false;
    }
    if (!hasView) return;
    if (forceDestroy) {
        // The slot keeps its remembered size and anchor, and the view until the next build replaces it.
        RemoveBannerHandlers(s);
        if (isAdMobInitialized) Queue([this] { InternalDestroyBanner(activeBannerRefId); });
        return;
    }
    HideBannerAd(false);
}

void AdMob_Manager::DestroyBannerAd(int bannerRefId, bool forceDestroy) {
    SetActiveBannerRefId(bannerRefId);
    DestroyBannerAd(forceDestroy);
}

using M = AdMob_Manager;

namespace {

// With an overlay up this counts as the end of one overlay level.
void ShowWantedBanner(M& m, int slot) {
    // The switch clears the wanted flag that led here. With no overlay up, the show that follows
    // sets it again.
    m.SetActiveBannerRefId(slot);
    m.ShowBannerAd(false);
}

void HideUnwantedBanner(M& m, int slot) {
    m.HideBannerAd(slot, false);
}

}  // namespace

// A banner hidden while it was loading is no longer wanted, so its loaded notification hides it
// again. Closing leaves the ready flag set, so a banner still wanted can be shown again without a
// load.
const AdFormatNotifications M::kBannerNotifications{
    .slots = {&M::bannerIsReady, &M::bannerIsLoading, &M::bannerIsVisible, &M::bannerWantedVisible,
              &M::bannerAttemptedRetries},
    .active = {&M::activeBannerIsReady, &M::activeBannerIsLoading, &M::activeBannerIsVisible},
    .title = "Banner",
    .events = {&OnBannerAdReady, &OnBannerAdShown, &OnBannerAdClosed},
    .failedToLoad = {"banner", &OnBannerAdFailedToLoad, "banner_ad_load_failed"},
    .closeLogged = false,
    .closeEndsReady = false,
    .afterLoaded = {ShowWantedBanner, HideUnwantedBanner},
    .afterVisible = {.otherwise = HideUnwantedBanner},
    .afterClosed = {.ifWanted = ShowWantedBanner},
    .retry = [](M& m, int slot) { m.AttemptBannerAdRetry(slot); },
};

void M::BannerAdLoaded(int slot) {
    NotifyLoaded(kBannerNotifications, slot);
}

void M::BannerAdVisible(int slot) {
    NotifyVisible(kBannerNotifications, slot);
}

void M::BannerAdClosed(int slot) {
    NotifyClosed(kBannerNotifications, slot);
}

void M::BannerAdFailedToLoad(const LoadError& error, int slot) {
    NotifyFailedToLoad(kBannerNotifications, error, slot);
}

}  // namespace game
