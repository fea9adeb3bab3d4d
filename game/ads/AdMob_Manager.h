#pragma once
// The one component through which the game shows adverts: it drives the ad network (sdk/ads) for
// interstitials, rewarded adverts, rewarded interstitials and banners, each format with one slot per
// configured ad unit id, builds every request with the player's consent, retries failed loads and puts
// up the interstitial wait screen. The rest of the game reaches it through `instance` and its static
// events.
//
// Threads: the operations run on the main thread. The network notifies on its own threads; the
// notification handlers write the slot flags and counters there at once (atomics), and hand the public
// events, the analytics calls and every follow-up (show, hide, reload, retry) to the main thread in the
// order the notifications came. Every call that makes the network load, show, hide or destroy an advert
// goes through the same main-thread queue. Split by format: AdMob_Manager.cpp (settings, consent,
// start-up, helpers), AdMobInterstitial.cpp, AdMobRewarded.cpp, AdMobRewardedInterstitial.cpp,
// AdMobBanner*.cpp.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SingletonSlot.h"
#include "engine/core/Subscription.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"
#include "game/ads/AdFormatNotifications.h"
#include "game/ads/AdMobTypes.h"
#include "game/ads/AdSlots.h"
#include "sdk/ads/AdRequest.h"
#include "sdk/ads/AdSize.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/ads/AdapterStatus.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class MainThreadHandOff;
}  // namespace engine

namespace sdk::ads {
class AdNetwork;
class BannerView;
class InterstitialAd;
class RewardedAd;
class RewardedInterstitialAd;
}  // namespace sdk::ads

namespace game {

class AdMob_Manager : public engine::Component {
  public:
    using AdSize = sdk::ads::AdSize;
    using BannerAnchor = sdk::ads::BannerAnchor;
    using LoadError = sdk::ads::LoadError;
    using ShowError = sdk::ads::ShowError;
    using Reward = sdk::ads::Reward;
    using InitializationStatus = sdk::ads::InitializationStatus;
    using HandlerId = sdk::ads::HandlerId;

    // The first manager awoken; a later one stays in the scene and does nothing. Main thread.
    static inline engine::SingletonSlot<AdMob_Manager> instance;

    static constexpr std::string_view PREF_PERSONALISATION = "personalisation_granted";
    static constexpr std::string_view PREF_MATURE = "mature_user";

    // --- Scene values ---
    bool enableAdMob = true;
    // Verbose "AdMob Debug - " lines; the notification handlers read it on the network's threads.
    std::atomic<bool> debugLogging{false};
    bool enableTestMode = false;
    PlatformData platformAdData;
    BannerSizeType preloadBannerType = BannerSizeType::NONE;
    bool displayPreloadBannerImmediately = false;
    BannerAnchor preloadBannerPosition = BannerAnchor::Bottom;
    bool useInterstitialWaitScreen = true;
    engine::Weak<engine::GameObject> interstitialWaitScreen;
    float interstitialWaitTime = 1.0f;
    float timeBetweenAdLoadRetry = 10.0f;
    int maxAutomaticAdLoadRetries = 5;
    bool useCustomSmartBannerSize = false;

    // --- Events: raised on the main thread, in the order the network's notifications came ---
    static inline engine::Event<> OnInterstitialAdReady;
    static inline engine::Event<> OnInterstitialAdShown;
    static inline engine::Event<> OnInterstitialAdClosed;
    static inline engine::Event<const LoadError&> OnInterstitialAdFailedToLoad;
    static inline engine::Event<> OnBannerAdReady;
    static inline engine::Event<> OnBannerAdShown;
    static inline engine::Event<> OnBannerAdClosed;
    static inline engine::Event<const LoadError&> OnBannerAdFailedToLoad;
    static inline engine::Event<> OnRewardAdReady;
    static inline engine::Event<> OnRewardAdShown;
    static inline engine::Event<const Reward&> OnRewardAdRewarded;
    static inline engine::Event<> OnRewardAdClosed;
    static inline engine::Event<const ShowError&> OnRewardAdFailedToShow;
    static inline engine::Event<const LoadError&> OnRewardAdFailedToLoad;
    static inline engine::Event<> OnRewardedInterstitialAdReady;
    static inline engine::Event<> OnRewardedInterstitialAdShown;
    static inline engine::Event<const Reward&> OnRewardedInterstitialAdRewarded;
    static inline engine::Event<> OnRewardedInterstitialAdClosed;
    static inline engine::Event<const ShowError&> OnRewardedInterstitialAdFailedToShow;
    static inline engine::Event<const LoadError&> OnRewardedInterstitialAdFailedToLoad;
    // Raised on the network's thread when it has initialised; what the manager hands it as completion.
    static inline engine::Event<const InitializationStatus&> OnInitializationComplete;
    // Main thread: the start-up has marked the manager initialised, before the first adverts load.
    static inline engine::Event<> OnAdMobReady;

    // --- Slots: read by anyone, written by the manager (the flags also by its notification handlers) ---
    int totalIntSlots = 0;
    int totalBannerSlots = 0;
    int totalRewardSlots = 0;
    int totalRewardedIntSlots = 0;

    AtomicSlots<bool> intIsReady, intIsLoading, intIsVisible, intWantedVisible;
    AtomicSlots<int> intAttemptedRetries;
    std::vector<std::shared_ptr<sdk::ads::InterstitialAd>> adMobInterstitial;
    std::vector<HandlerId> interstitialOnAdLoadedCallback, interstitialOnAdOpeningCallback,
        interstitialOnAdClosedCallback, interstitialOnAdFailedToLoadCallback;

    AtomicSlots<bool> bannerIsReady, bannerIsLoading, bannerIsVisible, bannerWantedVisible;
    AtomicSlots<int> bannerAttemptedRetries;
    std::vector<std::shared_ptr<sdk::ads::BannerView>> adMobBanner;
    std::vector<HandlerId> bannerOnAdLoadedCallback, bannerOnAdOpeningCallback, bannerOnAdClosedCallback,
        bannerOnAdFailedToLoadCallback;

    AtomicSlots<bool> rewardIsReady, rewardIsLoading, rewardIsVisible, rewardWantedVisible;
    AtomicSlots<int> rewardAttemptedRetries;
    std::vector<std::shared_ptr<sdk::ads::RewardedAd>> adMobRewardedAd;
    std::vector<HandlerId> rewardOnAdLoadedCallback, rewardOnAdOpeningCallback, rewardOnAdClosedCallback,
        rewardOnUserEarnedRewardCallback, rewardOnAdFailedToLoadCallback, rewardOnAdFailedToShowCallback;

    AtomicSlots<bool> rewardedIntIsReady, rewardedIntIsLoading, rewardedIntIsVisible,
        rewardedIntWantedVisible;
    AtomicSlots<int> rewardedIntAttemptedRetries;
    std::vector<std::shared_ptr<sdk::ads::RewardedInterstitialAd>> adMobRewardedInterstitialAd;
    std::vector<HandlerId> rewardedIntOnPresentFullscreenContent, rewardedIntOnDismissFullscreenContent,
        rewardedIntOnAdFailedToPresentFullscreenContent;

    // Banners: the slot that show and hide act on, the copies of its flags, the overlay counter and the
    // size and anchor each slot's view was last built with.
    std::atomic<int> activeBannerRefId{0};
    std::atomic<bool> activeBannerIsReady{false}, activeBannerIsLoading{false}, activeBannerIsVisible{false},
        activeBannerWantedVisible{false};
    bool bannerPrevState = false;
    int bannerOverlayDepth = 0;
    std::vector<AdSize> bannerInMemorySize;
    std::vector<BannerAnchor> bannerInMemoryPosition;
    std::vector<bool> bannerInMemorySizeSet, bannerInMemoryPositionSet;

    // True while the interstitial wait screen is up.
    bool isIntLoadingScreenActive = false;
    // Set once the start-up after the network's initialisation has completed; never reset.
    std::atomic<bool> isAdMobInitialized{false};
    bool isGrantedPersonalisation = false;
    bool isMatureUser = false;
    // Screen density in dots per inch, for PxToDp.
    float scrDPI = 160.0f;
    float cachedPointScaleFactor = 1.0f;
    bool pointScaleFactorSet = false;
    const PlatformAdData* cachedPlatformDataRef = nullptr;

    // --- Configuration, consent and start-up (AdMob_Manager.cpp) ---
    const PlatformAdData* GetPlatformAdData();
    void SetPersonalisationGranted(bool isGranted);
    bool IsPersonalisationGranted() const { return isGrantedPersonalisation; }
    void SetMatureUser(bool isMature);
    bool IsMatureUser() const { return isMatureUser; }
    // The request of a load, with the "npa" extra; forwards the consent to the four mediation adapters and
    // applies the request configuration (test devices, child-directed tag) to the network.
    sdk::ads::AdRequest GenerateAdRequest();
    float PxToDp(float pixels) const;
    float PxToPt(float pixels);
    float GetPixelToPointFactor();
    void ShowMediationTestSuite();
    void DoShowMediationTestSuiteMainThread();
    // The network's threads.
    void OnInitializationFinished(const InitializationStatus& status);
    void OnMediationTestSuiteClosed();

    // --- Interstitials (AdMobInterstitial.cpp) ---
    void LoadInterstitialAd(bool displayImmediately, bool useWaitScreen);
    void LoadInterstitialAd(bool displayImmediately, bool useWaitScreen, int interstitialRefId);
    void LoadInterstitialAd(bool displayImmediately, bool useWaitScreen, int interstitialRefId,
                            bool forcedInternalCall);
    void ShowInterstitialAd(bool useWaitScreen, int interstitialRefId);
    void HideInterstitialLoadingScreen();
    void CancelInterstitialAd(int interstitialRefId);
    void CancelInterstitialAd();
    void DestroyInterstitialAd(int interstitialRefId);
    void DestroyInterstitialAd();
    void PreloadInterstitialAd();
    // Notification handlers (the network's threads).
    void InterstitialAdLoaded(int slot);
    void InterstitialAdVisible(int slot);
    void InterstitialAdClosed(int slot);
    void InterstitialAdFailedToLoad(const LoadError& error, int slot);

    // --- Rewarded adverts (AdMobRewarded.cpp) ---
    void LoadRewardAd(bool displayImmediately);
    void LoadRewardAd(bool displayImmediately, int rewardRefId);
    void LoadRewardAd(bool displayImmediately, int rewardRefId, bool forcedInternalCall);
    void ShowRewardAd(int rewardRefId);
    void DestroyRewardAd(int rewardRefId);
    void DestroyRewardAd();
    void PreloadRewardAd();
    void RewardAdLoaded(int slot);
    void RewardAdVisible(int slot);
    void RewardAdRewarded(const Reward& reward, int slot);
    void RewardAdClosed(int slot);
    void RewardAdFailedToShow(const ShowError& error, int slot);
    void RewardAdFailedToLoad(const LoadError& error, int slot);

    // --- Rewarded interstitials (AdMobRewardedInterstitial.cpp) ---
    void LoadRewardedInterstitialAd(bool displayImmediately, int rewardIntRefId);
    void LoadRewardedInterstitialAd(bool displayImmediately, int rewardIntRefId, bool forcedInternalCall);
    void ShowRewardedInterstitialAd(int rewardIntRefId);
    void DestroyRewardedInterstitialAd(int rewardIntRefId);
    void DestroyRewardedInterstitialAd();
    void PreloadRewardedInterstitialAd();
    // The network's load completion: exactly one of ad and error is set.
    void RewardedInterstitialAdCallback(std::shared_ptr<sdk::ads::RewardedInterstitialAd> ad,
                                        const std::optional<LoadError>& error, int slot);
    void RewardedInterstitialAdLoaded(const std::shared_ptr<sdk::ads::RewardedInterstitialAd>& ad, int slot);
    void RewardedInterstitialAdVisible(int slot);
    void RewardedInterstitialAdClosed(int slot);
    void RewardedInterstitialAdFailedToShow(const ShowError& error, int slot);
    void RewardedInterstitialAdFailedToLoad(const LoadError& error, int slot);
    void RewardedInterstitialAdRewarded(const Reward& reward, int slot);

    // --- Banners (AdMobBannerLoad.cpp, AdMobBannerShow.cpp) ---
    void LoadBannerAd(AdSize adSize, BannerAnchor adPosition, bool displayImmediately, int bannerRefId);
    void LoadBannerAd(int width, int height, BannerAnchor adLayout, bool displayImmediately);
    void LoadBannerAd(AdSize adSize, int xPos, int yPos, bool displayImmediately, int bannerRefId);
    void LoadBannerAd(int width, int height, int xPos, int yPos, bool displayImmediately, int bannerRefId);
    // The standard sizes by name, as scene data gives them.
    void LoadBannerAd(BannerSizeType adSize, BannerAnchor adPosition, bool displayImmediately,
                      int bannerRefId);
    void LoadBannerAd(BannerSizeType adSize, int xPos, int yPos, bool displayImmediately, int bannerRefId);
    // Reloads the slot with its remembered size and anchor.
    void LoadBannerAd(bool displayImmediately, bool forcedInternalCall, int bannerRefId);
    void PreloadBannerAd();
    void SetActiveBannerRefId(int bannerRefId);
    void ShowBannerAd(bool forceShow);
    void ShowBannerAd(int bannerRefId, bool forceShow);
    void HideBannerAd(bool isOverlay);
    void HideBannerAd(int bannerRefId, bool isOverlay);
    void DestroyBannerAd(bool forceDestroy);
    void DestroyBannerAd(int bannerRefId, bool forceDestroy);
    void BannerAdLoaded(int slot);
    void BannerAdVisible(int slot);
    void BannerAdClosed(int slot);
    void BannerAdFailedToLoad(const LoadError& error, int slot);

    // The network the manager drives (from the scene's services), or null.
    sdk::ads::AdNetwork* network() const { return _network; }
    // The platform whose record the manager uses (the setting "platform.os").
    RuntimePlatform runtimePlatform() const { return _runtimePlatform; }
    // What the network's callbacks go through: the handlers above run only while this manager lives.
    std::shared_ptr<const CallbackGate<AdMob_Manager>> notificationGate() const { return _gate; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // What scene data, invoke and inspect reach beyond CD_FIELDS (AdMobSceneData.cpp).
    static void Describe(engine::ComponentType<AdMob_Manager>& type);
    CD_FIELDS(AdMob_Manager, enableAdMob, enableTestMode, platformAdData, preloadBannerType,
              displayPreloadBannerImmediately, preloadBannerPosition, useInterstitialWaitScreen,
              interstitialWaitScreen, interstitialWaitTime, timeBetweenAdLoadRetry, maxAutomaticAdLoadRetries,
              useCustomSmartBannerSize)

  private:
    // Verbose lines, while debugLogging is on.
    void Debug(std::string_view text) const;
    void DebugError(std::string_view text) const;
    // Runs action on the main thread at the next drain of its queue, unless the manager is gone by then.
    void Queue(std::function<void()> action) const;
    // The ad unit id of a slot of the active record's list, or null outside it.
    const std::string* AdUnitId(std::vector<std::string> PlatformAdData::*list, int slot);
    // The analytics facade, on the main thread.
    void QueueFailureEvent(std::string_view category, int code) const;
    // Handlers for the network: each runs the manager's handler through the gate, with the slot.
    std::function<void()> Forward(int slot, void (AdMob_Manager::*handler)(int)) const;
    template <class Payload>
    std::function<void(const Payload&)> Forward(int slot,
                                                void (AdMob_Manager::*handler)(const Payload&, int)) const {
        return [gate = _gate, slot, handler](const Payload& payload) {
            gate->Run([&](AdMob_Manager& m) { (m.*handler)(payload, slot); });
        };
    }
    void ReadConsent();
    // Stores a consent flag as 1 or 0 (written by the store at its next save).
    void StoreFlag(std::string_view key, bool value);
    // "<slot> is an invalid <format> ref id, increase the size of the <list> array to increase how many
    // <plural> can be loaded at once."
    static void LogInvalidSlot(int slot, std::string_view format, std::string_view list,
                               std::string_view plural);
    // The error lines of a failure, with debug logging on: "Failed to load <what> ad! ..." and its
    // mediation response, or "Failed to show <what> ad! ...".
    void LogFailure(std::string_view what, const LoadError& error) const;
    void LogFailure(std::string_view what, const ShowError& error) const;

    // The notification handlers of every format, written once over its description
    // (AdMobNotifications.cpp). They run on the network's threads: they write the slot's flags there and
    // queue the rest (events, analytics, follow-ups, retries) for the main thread.
    static const AdFormatNotifications kInterstitialNotifications, kRewardNotifications,
        kRewardedInterstitialNotifications, kBannerNotifications;
    void NotifyLoaded(const AdFormatNotifications& format, int slot);
    void NotifyVisible(const AdFormatNotifications& format, int slot);
    void NotifyClosed(const AdFormatNotifications& format, int slot);
    void NotifyRewarded(const AdFormatNotifications& format, const Reward& reward);
    void NotifyFailedToLoad(const AdFormatNotifications& format, const LoadError& error, int slot);
    void NotifyFailedToShow(const AdFormatNotifications& format, const ShowError& error, int slot);
    template <class Error>
    void NotifyFailure(const AdFormatNotifications& format,
                       const AdFormatNotifications::Failure<Error>& failure, const Error& error, int slot);
    void SetSlotFlag(AdFormatNotifications::Flags flags, AdFormatNotifications::Mirror mirror, int slot,
                     bool value);
    void QueueFollowUp(const AdFormatNotifications& format, const AdFormatNotifications::FollowUp& followUp,
                       int slot);
    // A failed slot's retry: started when the network is reachable and retries are left; it waits
    // timeBetweenAdLoadRetry times the retries made (real time), counts one more and queues load.
    void AttemptRetry(AtomicSlots<int>& retries, int slot, std::string_view what, std::function<void()> load);
    engine::Routine RetryAfterBackOff(AtomicSlots<int>& retries, int slot, std::string what,
                                      std::function<void()> load);
    engine::Routine DelayedInitialisationCompletion(InitializationStatus status);

    // Interstitials.
    bool SetupInterstitialAdCallbacks(int interstitialRefId);
    engine::Routine ShowInterstitialAdAfterDelay(int interstitialRefId);
    void AttemptInterstitialAdRetry(int slot);

    // Rewarded adverts and rewarded interstitials.
    bool SetupRewardAdCallbacks(int rewardRefId);
    void AttemptRewardAdRetry(int slot);
    engine::Routine DelayedRewardAdReload(int slot);
    void RegisterRewardedInterstitialHandlers(int slot);
    void AttemptRewardedInterstitialAdRetry(int slot);
    engine::Routine DelayedRewardedInterstitialAdReload(int slot);

    // Banners.
    using BannerPlacement = sdk::ads::BannerPlacement;
    bool SetupBannerAdCallbacks(AdSize adSize, BannerAnchor adPosition, int bannerRefId);
    bool SetupBannerAdCallbacks(AdSize adSize, int xPos, int yPos, int bannerRefId);
    // Builds the slot's view hidden, registers its handlers and remembers the size and anchor.
    bool BuildBannerView(AdSize adSize, BannerPlacement placement, BannerAnchor remembered, int bannerRefId);
    engine::Routine ReloadBannerAd(AdSize adSize, BannerAnchor adPosition, bool displayImmediately,
                                   int bannerRefId);
    engine::Routine ReloadBannerAd(AdSize adSize, int xPos, int yPos, bool displayImmediately,
                                   int bannerRefId);
    // Whether the slot is loading, ready or visible.
    bool BannerPending(int slot) const;
    bool BannerSizeMatches(int slot, const AdSize& size) const;
    void RemoveBannerHandlers(int slot);
    void InternalLoadBanner(int bannerRefId, const sdk::ads::AdRequest& request);
    void InternalSetBannerPosition(int bannerRefId, int xPos, int yPos);
    void InternalShowBanner(int bannerRefId);
    void InternalHideBanner(int bannerRefId);
    void InternalDestroyBanner(int bannerRefId);
    void AttemptBannerAdRetry(int slot);

    bool _inert = false;  // a later manager: does nothing
    sdk::ads::AdNetwork* _network = nullptr;
    RuntimePlatform _runtimePlatform = RuntimePlatform::Android;
    std::shared_ptr<engine::MainThreadHandOff> _handOff;
    std::shared_ptr<CallbackGate<AdMob_Manager>> _gate;
    engine::Subscription _onInitializationComplete;
    engine::Subscription _onInterstitialClosedWhileWaiting;
    HandlerId _testSuiteDismissed = 0;
};

}  // namespace game
