// Loading banners: at an anchor or a custom position, reusing a slot's view when only its place changes
// and rebuilding it (10 frames after a forced destroy) when its size changes; the automatic banner of the
// settings; the network calls on a slot's view, always from the main-thread queue; the retries.
#include "game/ads/AdMob_Manager.h"

#include "engine/core/Log.h"
#include "game/ads/AdMobText.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/BannerView.h"

namespace game {

using AdText::Bool;

// True while the slot is loading, loaded or on screen. LoadBannerAd then reuses or rebuilds the
// view instead of starting a first load; a forced destroy clears all three flags, which sends the
// next load down the fresh path.
bool AdMob_Manager::BannerPending(int slot) const {
    return bannerIsLoading[slot] || bannerIsReady[slot] || bannerIsVisible[slot];
}

// Compares with the size that was asked for. A negative slot, one past the end, or one that has
// never been built gives false; the range tests must stay ahead of the indexing.
bool AdMob_Manager::BannerSizeMatches(int slot, const AdSize& size) const {
    const auto i = static_cast<std::size_t>(slot);
    return slot >= 0 && i < bannerInMemorySizeSet.size() && bannerInMemorySizeSet[i] &&
           bannerInMemorySize[i] == size;
}

// Makes the slot active, notes whether it should be seen, then takes one of three ways: a slot in
// use is moved or rebuilt, a free one is built and loaded, and before the network is ready only
// the preload settings change.
void AdMob_Manager::LoadBannerAd(AdSize adSize, BannerAnchor adPosition, bool displayImmediately,
                                 int bannerRefId) {
    if (!enableAdMob) return;
    const int n = bannerRefId;
    Debug("LoadBannerAd(" + adSize.ToString() + ", " + std::string(sdk::ads::ToString(adPosition)) + ", " +
          Bool(displayImmediately) + ", " + std::to_string(n) + ")");
    // Must come before the wish is stored: switching slots hides the banners and clears their
    // wanted flags, which would wipe out the request.
    if (n != activeBannerRefId) SetActiveBannerRefId(n);
    bannerWantedVisible.Set(n, displayImmediately);
    activeBannerWantedVisible = displayImmediately;
    // Asking to display ends every overlay level at once. Otherwise the show that follows loading
    // would only count one level down.
    if (displayImmediately) bannerOverlayDepth = 0;

    if (BannerPending(n)) {
        const auto i = static_cast<std::size_t>(n);
        if (BannerSizeMatches(n, adSize)) {
            if (!bannerInMemoryPositionSet[i] || bannerInMemoryPosition[i] != adPosition) {
                bannerInMemoryPosition[i] = adPosition;
                bannerInMemoryPositionSet[i] = true;
                if (isAdMobInitialized && adMobBanner[i]) adMobBanner[i]->SetPosition(adPosition);
            }
            // Switching to the slot clears its wish again, but ShowBannerAd(true) sets it back. If
            // the view is still loading, nothing is shown yet and BannerAdLoaded finishes the job.
            if (displayImmediately && !bannerIsVisible[n]) {
                SetActiveBannerRefId(n);
                ShowBannerAd(true);
            }
            return;
        }
        if (i < bannerInMemorySizeSet.size() && bannerInMemorySizeSet[i]) {
            const AdSize& held = bannerInMemorySize[i];
            // Height is printed first, so a 320 by 50 banner reads 50x320.
            Debug("Loaded banner size: " + std::to_string(held.height()) + "x" +
                  std::to_string(held.width()) + " does not match wanted: " +
                  std::to_string(adSize.height()) + "x" + std::to_string(adSize.width()));
        } else {
            Debug("Banner in memory size not set..");
        }
        // The routine destroys the active slot, which is this one thanks to the switch above.
        StartRoutine(ReloadBannerAd(adSize, adPosition, displayImmediately, n));
        return;
    }
    if (isAdMobInitialized) {
        bannerIsLoading.Set(n, true);
        activeBannerIsLoading = true;
        if (!SetupBannerAdCallbacks(adSize, adPosition, n)) return;
        // The request is made now and stored in the lambda; the view is looked up only when the
        // queued call runs.
        Queue([this, n, request = GenerateAdRequest()] { InternalLoadBanner(n, request); });
        return;
    }
    // Before the network is ready nothing loads: the request shapes the automatic banner instead.
    if (adSize == AdSize::SmartBanner()) {
        // A smart banner leaves the preload type alone and changes only where the automatic banner
        // goes.
        preloadBannerPosition = adPosition;
    } else {
        // NONE makes PreloadBannerAd return at once, so no automatic banner is loaded.
        preloadBannerType = BannerSizeType::NONE;
    }
}

// Takes no slot number and therefore works on slot 0.
void AdMob_Manager::LoadBannerAd(int width, int height, BannerAnchor adLayout, bool displayImmediately) {
    if (!enableAdMob) return;
    LoadBannerAd(AdSize(width, height), adLayout, displayImmediately, 0);
}

// Follows the same three ways as the anchored load, with an offset in place of an anchor.
void AdMob_Manager::LoadBannerAd(AdSize adSize, int xPos, int yPos, bool displayImmediately,
                                 int bannerRefId) {
    if (!enableAdMob) return;
    const int n = bannerRefId;
    Debug("LoadBannerAd(" + adSize.ToString() + ", " + std::to_string(xPos) + ", " + std::to_string(yPos) +
          ", " + Bool(displayImmediately) + ", " + std::to_string(n) + ")");
    if (n != activeBannerRefId) SetActiveBannerRefId(n);
    bannerWantedVisible.Set(n, displayImmediately);
    activeBannerWantedVisible = displayImmediately;
    if (displayImmediately) bannerOverlayDepth = 0;

    if (BannerPending(n)) {
        if (BannerSizeMatches(n, adSize)) {
            // The offset is not remembered, so there is nothing to compare it with and each call
            // queues a move.
            if (isAdMobInitialized)
                Queue([this, n, xPos, yPos] { InternalSetBannerPosition(n, xPos, yPos); });
            if (displayImmediately && !bannerIsVisible[n]) {
                SetActiveBannerRefId(n);
                ShowBannerAd(true);
            }
            return;
        }
        StartRoutine(ReloadBannerAd(adSize, xPos, yPos, displayImmediately, n));
        return;
    }
    if (isAdMobInitialized) {
        bannerIsLoading.Set(n, true);
        activeBannerIsLoading = true;
        if (!SetupBannerAdCallbacks(adSize, xPos, yPos, n)) return;
        Queue([this, n, request = GenerateAdRequest()] { InternalLoadBanner(n, request); });
        return;
    }
    if (adSize == AdSize::SmartBanner()) {
        // The preload settings hold an anchor only, so the offset is dropped and the top is used.
        preloadBannerPosition = BannerAnchor::Top;
    } else {
        preloadBannerType = BannerSizeType::NONE;
    }
}

void AdMob_Manager::LoadBannerAd(int width, int height, int xPos, int yPos, bool displayImmediately,
                                 int bannerRefId) {
    if (!enableAdMob) return;
    LoadBannerAd(AdSize(width, height), xPos, yPos, displayImmediately, bannerRefId);
}

// Needs no enableAdMob test of its own, as the load it calls begins with one.
void AdMob_Manager::LoadBannerAd(BannerSizeType adSize, BannerAnchor adPosition, bool displayImmediately,
                                 int bannerRefId) {
    LoadBannerAd(BannerSizeOf(adSize), adPosition, displayImmediately, bannerRefId);
}

void AdMob_Manager::LoadBannerAd(BannerSizeType adSize, int xPos, int yPos, bool displayImmediately,
                                 int bannerRefId) {
    LoadBannerAd(BannerSizeOf(adSize), xPos, yPos, displayImmediately, bannerRefId);
}

// Loads again with the slot's remembered size and anchor, and does nothing for a slot that has
// none. ShowBannerAd uses the forced form when the active banner is neither ready nor loading.
void AdMob_Manager::LoadBannerAd(bool displayImmediately, bool forcedInternalCall, int bannerRefId) {
    const int n = bannerRefId;
    const auto i = static_cast<std::size_t>(n);
    if (!enableAdMob || n < 0 || i >= bannerInMemorySizeSet.size() || !bannerInMemorySizeSet[i]) return;
    const AdSize size = bannerInMemorySize[i];
    const BannerAnchor anchor = bannerInMemoryPosition[i];
    if (!forcedInternalCall) {
        LoadBannerAd(size, anchor, displayImmediately, n);
        return;
    }
    // Loading with false keeps the overlay counter as it is, where true would reset it. The real
    // wish is written afterwards, since the inner call has just set it to false; BannerAdLoaded
    // reads it later.
    LoadBannerAd(size, anchor, false, n);
    bannerWantedVisible.Set(n, displayImmediately);
    if (n == activeBannerRefId) activeBannerWantedVisible = displayImmediately;
}

// The anchor is both where the view goes and what the slot remembers.
bool AdMob_Manager::SetupBannerAdCallbacks(AdSize adSize, BannerAnchor adPosition, int bannerRefId) {
    return BuildBannerView(adSize, adPosition, adPosition, bannerRefId);
}

bool AdMob_Manager::SetupBannerAdCallbacks(AdSize adSize, int xPos, int yPos, int bannerRefId) {
    // A banner at a custom position is remembered at the top-left anchor.
    return BuildBannerView(adSize, sdk::ads::BannerOffset{xPos, yPos}, BannerAnchor::TopLeft, bannerRefId);
}

// Puts a new, hidden and still unloaded view in the slot and returns true; the caller queues the
// load. Without an ad unit, a valid slot or a network it logs and returns false, leaving the old
// view in place.
bool AdMob_Manager::BuildBannerView(AdSize adSize, BannerPlacement placement, BannerAnchor remembered,
                                    int bannerRefId) {
    const int n = bannerRefId;
    const std::string* id = AdUnitId(&PlatformAdData::bannerId, n);
    if (!id || n >= totalBannerSlots || !_network) {
        LogInvalidSlot(n, "banner", "bannerId", "banners");
        return false;
    }
    const auto i = static_cast<std::size_t>(n);
    // Handlers go before the view is destroyed, so a late notification from it cannot change flags
    // that now describe its successor.
    if (auto& old = adMobBanner[i]) {
        RemoveBannerHandlers(n);
        old->Destroy();
    }
    // Only a smart banner is swapped for the adaptive size, and only with the setting on; other
    // sizes are built as given.
    const AdSize build = useCustomSmartBannerSize && adSize == AdSize::SmartBanner()
                             ? _network->CurrentOrientationAnchoredAdaptiveBannerSize(AdSize::kFullWidth)
                             : adSize;
    std::shared_ptr<sdk::ads::BannerView> view;
    if (const auto* anchor = std::get_if<BannerAnchor>(&placement)) {
        view = std::make_shared<sdk::ads::BannerView>(*_network, *id, build, *anchor);
    } else {
        const auto& offset = std::get<sdk::ads::BannerOffset>(placement);
        view = std::make_shared<sdk::ads::BannerView>(*_network, *id, build, offset.xDp, offset.yDp);
    }
    // Stays hidden until it has loaded and ShowBannerAd finds that it is wanted.
    view->Hide();
    bannerIsLoading.Set(n, true);
    bannerIsVisible.Set(n, false);
    bannerIsReady.Set(n, false);
    // The active copies are written without comparing slots, which relies on LoadBannerAd having
    // made this slot active.
    activeBannerIsVisible = false;
    activeBannerIsReady = false;
    activeBannerIsLoading = true;
    // The returned handles are kept per slot because RemoveBannerHandlers needs them to detach
    // this view later.
    bannerOnAdClosedCallback[i] = view->AddClosedHandler(Forward(n, &AdMob_Manager::BannerAdClosed));
    bannerOnAdLoadedCallback[i] = view->AddLoadedHandler(Forward(n, &AdMob_Manager::BannerAdLoaded));
    bannerOnAdOpeningCallback[i] = view->AddOpeningHandler(Forward(n, &AdMob_Manager::BannerAdVisible));
    bannerOnAdFailedToLoadCallback[i] =
        view->AddFailedToLoadHandler(Forward<LoadError>(n, &AdMob_Manager::BannerAdFailedToLoad));
    adMobBanner[i] = std::move(view);
    // Storing the adaptive size here would make the next smart banner request look like a size
    // change and force a rebuild.
    bannerInMemorySize[i] = adSize;  // as asked, before any adaptive replacement
    bannerInMemoryPosition[i] = remembered;
    bannerInMemorySizeSet[i] = true;
    bannerInMemoryPositionSet[i] = true;
    return true;
}

// Expects a valid slot that holds a view; neither is tested here, so callers check first.
void AdMob_Manager::RemoveBannerHandlers(int slot) {
    const auto i = static_cast<std::size_t>(slot);
    const auto& view = adMobBanner[i];
    view->RemoveHandler(bannerOnAdClosedCallback[i]);
    view->RemoveHandler(bannerOnAdLoadedCallback[i]);
    view->RemoveHandler(bannerOnAdOpeningCallback[i]);
    view->RemoveHandler(bannerOnAdFailedToLoadCallback[i]);
}

// Parameters are taken by value because the routine outlives the call that started it. The destroy
// clears the slot's flags and wish, and the final load sets the wish again.
engine::Routine AdMob_Manager::ReloadBannerAd(AdSize adSize, BannerAnchor adPosition, bool displayImmediately,
                                              int bannerRefId) {
    Debug("Reloading banner ad..");
    DestroyBannerAd(true);
    // The destroy may still be waiting in the queue, and it acts on whatever view the slot holds
    // when it runs. Building at once could let it hit the new view.
    co_await engine::WaitFrames{10};
    LoadBannerAd(adSize, adPosition, displayImmediately, bannerRefId);
}

engine::Routine AdMob_Manager::ReloadBannerAd(AdSize adSize, int xPos, int yPos, bool displayImmediately,
                                              int bannerRefId) {
    Debug("Reloading banner ad..");
    DestroyBannerAd(true);
    co_await engine::WaitFrames{10};
    LoadBannerAd(adSize, xPos, yPos, displayImmediately, bannerRefId);
}

void AdMob_Manager::PreloadBannerAd() {
    if (preloadBannerType == BannerSizeType::NONE) return;
    const AdSize size = BannerSizeOf(preloadBannerType);
    const bool smart = size == AdSize::SmartBanner();
    // With two or more slots a fixed-size banner goes to slot 1, leaving slot 0 for the smart one;
    // with a single slot both use slot 0.
    const int slot = totalBannerSlots >= 2 && !smart ? 1 : 0;
    // A banner a screen asked for before the network was ready shows as soon as it has loaded.
    const bool show = displayPreloadBannerImmediately || bannerWantedVisible[activeBannerRefId];
    LoadBannerAd(size, preloadBannerPosition, show, slot);
}

namespace {

// Gives null for a slot out of range or empty, so the calls below skip it. The pointer does not
// own the view and is used at once.
template <class View>
View* SlotView(const std::vector<std::shared_ptr<View>>& views, int slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= views.size()) return nullptr;
    return views[static_cast<std::size_t>(slot)].get();
}

}  // namespace

// This and the four calls below find the view by slot when they run, so a view replaced while the
// call was queued gets it instead of the old one.
void AdMob_Manager::InternalLoadBanner(int bannerRefId, const sdk::ads::AdRequest& request) {
    if (auto* view = SlotView(adMobBanner, bannerRefId)) view->Load(request);
}

void AdMob_Manager::InternalSetBannerPosition(int bannerRefId, int xPos, int yPos) {
    if (auto* view = SlotView(adMobBanner, bannerRefId)) view->SetPosition(xPos, yPos);
}

void AdMob_Manager::InternalShowBanner(int bannerRefId) {
    if (auto* view = SlotView(adMobBanner, bannerRefId)) view->Show();
}

void AdMob_Manager::InternalHideBanner(int bannerRefId) {
    if (auto* view = SlotView(adMobBanner, bannerRefId)) view->Hide();
}

void AdMob_Manager::InternalDestroyBanner(int bannerRefId) {
    if (auto* view = SlotView(adMobBanner, bannerRefId)) view->Destroy();
}

// Tries are counted per slot and go back to zero in BannerAdLoaded. Size, anchor and wish are read
// when the retry runs, not when the load failed.
void AdMob_Manager::AttemptBannerAdRetry(int slot) {
    // The anchored load with the slot's remembered size and anchor, when it has both.
    AttemptRetry(bannerAttemptedRetries, slot, "banner", [this, slot] {
        const auto i = static_cast<std::size_t>(slot);
        if (slot < 0 || i >= bannerInMemorySizeSet.size() || !bannerInMemorySizeSet[i] ||
            !bannerInMemoryPositionSet[i])
            return;
        LoadBannerAd(bannerInMemorySize[i], bannerInMemoryPosition[i], bannerWantedVisible[slot], slot);
    });
}

}  // namespace game
