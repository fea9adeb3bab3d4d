#pragma once
// Local stand-in for the outside ad network SDK with its four mediation adapters. One object is the SDK:
// initialisation with a per-adapter status, the global request configuration, the adapters' consent
// setters, the iOS-only app-pause flag and the mediation test suite; the advert classes (InterstitialAd,
// RewardedAd, RewardedInterstitialAd, BannerView) are created on it.
//
// Notifications arrive on the network's worker threads (see sdk::Worker); the app hands them to its
// main thread. How loads end is set per ad unit id (AdNetworkConfig), scripted for tests or seeded
// random for play. The host reads the on-screen model (OnScreen) to draw it and drives what only a user
// would do: finish or close the full-screen advert, close the test suite. Every call and notification
// is recorded (Calls).

#include "sdk/ads/AdCallRecorder.h"
#include "sdk/ads/AdNetworkConfig.h"
#include "sdk/ads/AdRequest.h"
#include "sdk/ads/AdSize.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/ads/AdapterStatus.h"
#include "sdk/ads/HostView.h"
#include "sdk/ads/LoadOutcome.h"
#include "sdk/ads/MediationAdapters.h"
#include "sdk/ads/MediationTestSuite.h"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace sdk::ads {

namespace detail {
class NetworkCore;
}

class AdNetwork {
  public:
    using InitializationCallback = std::function<void(const InitializationStatus& status)>;

    // Throws std::invalid_argument for a bad config, naming the field.
    explicit AdNetwork(AdNetworkConfig config = {});
    // Joins the worker threads first (waiting for a notification under way): completions not yet
    // delivered are dropped, none runs afterwards. Adverts may outlive it; they then do nothing. Not from
    // inside a notification.
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // The SDK's global calls; any thread.
    // Starts the adapters (each ready after its configured delay, or never) and calls done on the network
    // lane after the configured delay with every adapter's status. Each call completes; the adapters
    // start once.
    void Initialize(InitializationCallback done);
    // Applies to every load asked from now on.
    void SetRequestConfiguration(RequestConfiguration config);
    RequestConfiguration requestConfiguration() const;
    // Whether the SDK pauses the app while a full-screen advert is up; it takes effect on iOS only (the
    // record says whether it applies).
    void SetIosAppPauseOnBackground(bool pause);
    bool iosAppPauseOnBackground() const;
    MediationAdapter& adapter(AdapterId id);
    LumoraAdapter& lumora();
    ParrowindAdapter& parrowind();
    QuillfeedAdapter& quillfeed();
    TessmarkAdapter& tessmark();
    MediationTestSuite& testSuite() { return *testSuite_; }
    // The anchored adaptive banner size for the screen's current orientation at widthDp
    // (AdSize::kFullWidth: the screen's width).
    AdSize CurrentOrientationAnchoredAdaptiveBannerSize(int widthDp) const;

    // The screen banners are laid out on; the host sets it (throws std::invalid_argument for sizes or dpi
    // of 0 or less).
    void SetScreen(ScreenMetrics screen);
    ScreenMetrics screen() const;

    // Host and automation controls; any thread.
    // What is on screen now, for the host to draw.
    ScreenState OnScreen() const;
    // Whether a full-screen advert is up: on a phone, an activity over the app's. Cheap enough for every
    // frame (OnScreen copies the whole model).
    bool FullScreenOnTop() const;
    // The adverts the app holds, in creation order.
    std::vector<AdvertSummary> Adverts() const;
    // The user watches the full-screen advert to the end: a rewarded one reports its reward (unless its
    // countdown did already), then it closes. False when none is showing.
    bool FinishFullScreen();
    // The user closes it now: no reward before the countdown ends. False when none is showing or an
    // interstitial's close button is not there yet.
    bool CloseFullScreen();
    // The user leaves the test suite: the dismissed handlers run. False when it is not open.
    bool CloseTestSuite();
    // Unreachable: every load asked from now on fails with a network error (scripted outcomes wait).
    void SetReachable(bool reachable);
    bool reachable() const;
    void SetLoadMode(LoadMode mode);
    LoadMode loadMode() const;
    // Replaces or extends the scripted outcomes of a format; loads waiting for one take them in order.
    void SetOutcomes(AdFormat format, std::vector<ScriptedOutcome> outcomes);
    void AddOutcomes(AdFormat format, std::vector<ScriptedOutcome> outcomes);
    std::size_t QueuedOutcomes(AdFormat format) const;
    // Releases the held loads of the format: each completes its latency from now. Returns how many.
    std::size_t ReleaseHeld(AdFormat format);
    // Loads of the format not completed yet (waiting, held or in flight).
    std::size_t PendingLoads(AdFormat format) const;
    // Applies to loads and shows asked from now on. Throws std::invalid_argument for bad values.
    void SetAdUnitBehaviour(const std::string& adUnitId, AdUnitBehaviour behaviour);

    // Driven clock: moves network time on and returns once every notification due by then was delivered.
    // Call once per frame from the main thread; not from inside a notification.
    void AdvanceTime(double nowSeconds);
    // Delivers (driven) or waits for (steady) every notification due now. False on timeout.
    bool WaitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    double Now() const;
    bool drivenClock() const;

    // What the network was told and reported, oldest first (the newest memoryCapacity entries).
    std::vector<AdCall> Calls() const;
    const AdCallRecorder& recorder() const;

  private:
    friend class Advert;
    friend class RewardedInterstitialAd;

    std::shared_ptr<detail::NetworkCore> core_;
    std::unique_ptr<MediationTestSuite> testSuite_;
};

}  // namespace sdk::ads
