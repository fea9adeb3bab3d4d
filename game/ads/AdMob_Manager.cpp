// The ad manager's shared part: the singleton, slot arrays sized from the active platform record, the
// stored consent, every request with the consent forwarded to the mediation adapters, the network's
// initialisation and the start-up that follows it, the pixel helpers and the mediation test suite.
#include "game/ads/AdMob_Manager.h"


#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadHandOff.h"
#include "engine/core/Scene.h"
#include "engine/io/Preferences.h"
#include "engine/io/Settings.h"
#include "game/ads/AdMobText.h"
#include "game/ads/AdNetworkSetup.h"
#include "game/core/SaveDataAside.h"
#include "game/platform/FirebaseAnalyticsManager.h"
#include "game/platform/FirebaseManager.h"
#include "game/platform/JarLoader.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/InterstitialAd.h"
#include "sdk/ads/RewardedAd.h"
#include "sdk/ads/RewardedInterstitialAd.h"

#include <exception>
#include <map>

namespace game {

using sdk::ads::AdRequest;
using sdk::ads::RequestConfiguration;

// The switch is tested in here, after the caller has put its text together, so a costly message is
// built even with logging off unless the caller tests debugLogging first, as Start does.
void AdMob_Manager::Debug(std::string_view text) const {
    if (debugLogging) engine::Log::Info("AdMob Debug - {}", text);
}

void AdMob_Manager::DebugError(std::string_view text) const {
    if (debugLogging) engine::Log::Error("AdMob Debug - {}", text);
}

// Without a hand-off, which is the case before Awake and in an inert manager, the action is
// dropped silently. Actions may capture a bare this because OnDestroy closes the hand-off while
// the manager still exists.
void AdMob_Manager::Queue(std::function<void()> action) const {
    if (_handOff) _handOff->Post(std::move(action));
}

// The category is copied into a string of its own, because the caller's view may no longer be
// valid when the main thread runs the action.
void AdMob_Manager::QueueFailureEvent(std::string_view category, int code) const {
    Queue([category = std::string(category), code] {
        FirebaseAnalyticsManager::LogEvent(category, "error", code);
    });
}

// The callback holds the shared gate and not the manager, so the network may keep it longer than
// the manager lives: the gate is still there to be asked, and OnDestroy has closed it. Forward(2,
// &AdMob_Manager::BannerAdClosed) yields a callback that ends in BannerAdClosed(2).
std::function<void()> AdMob_Manager::Forward(int slot, void (AdMob_Manager::*handler)(int)) const {
    return [gate = _gate, slot, handler] { gate->Run([&](AdMob_Manager& m) { (m.*handler)(slot); }); };
}

// With two ids in the list, slots 0 and 1 give a pointer, while -1 and 2 give null. The pointer
// leads into platformAdData itself, so it must not be kept across a change to that list.
const std::string* AdMob_Manager::AdUnitId(std::vector<std::string> PlatformAdData::*list, int slot) {
    const PlatformAdData* data = GetPlatformAdData();
    if (!data || slot < 0 || static_cast<std::size_t>(slot) >= (data->*list).size()) return nullptr;
    return &(data->*list)[static_cast<std::size_t>(slot)];
}

// The first record found is kept for good, so _runtimePlatform must be settled before the first
// call; a later change would have no effect. A null result is not remembered, and each further
// call asks GetActive again.
const PlatformAdData* AdMob_Manager::GetPlatformAdData() {
    if (!cachedPlatformDataRef) cachedPlatformDataRef = platformAdData.GetActive(_runtimePlatform);
    return cachedPlatformDataRef;
}

// Sets up everything the other methods lean on, in order: the claim on instance, the hand-off and
// gate, the network, the platform, then the slot arrays sized from that platform's record. Start
// comes after it and is what first lets the network call back.
void AdMob_Manager::Awake() {
    // A second manager would initialise the network again and load every slot twice.
    if (!instance.Claim(*this, engine::Duplicates::Ignore)) {
        // Start and OnDestroy both return early on this flag. OnDestroy has to, because an inert
        // manager never gets the gate and hand-off that it closes.
        _inert = true;
        return;
    }
    // It runs the wait screen and the adverts that cover the game, so it goes on under them (wherever
    // it sits; the ad layer marks the shipped object too).
    gameObject().SetRunsWhileCovered(true);
    _handOff = engine::MainThreadHandOff::Create(scene().mainThreadQueue());
    // The gate must exist before Start, which copies the pointer into its callbacks; a copy taken
    // earlier would be null.
    _gate = std::make_shared<CallbackGate<AdMob_Manager>>(*this);
    _network = scene().services().Get<sdk::ads::AdNetwork>();
    // A missing network is logged but does not end Awake: the arrays are still sized, so the slot
    // state can be read, and the code in this file tests _network before using it.
    if (!_network) engine::Log::Error("AdMob_Manager: the scene has no ad network, so no advert will load");
    if (const auto* settings = scene().services().Get<engine::Settings>()) {
        try {
            // When this throws, the assignment does not happen and the platform stays at its
            // default, Android.
            _runtimePlatform = RuntimePlatformFromSettings(*settings);
        } catch (const engine::SettingsError& e) {
            engine::Log::Error("AdMob_Manager: {}", e.what());
        }
    }

    const PlatformAdData* data = GetPlatformAdData();
    // Without a record for the platform every total is 0, so all slot arrays are empty and
    // AdUnitId gives null for any slot.
    const auto count = [data](const std::vector<std::string> PlatformAdData::*list) {
        return data ? static_cast<int>((data->*list).size()) : 0;
    };
    totalIntSlots = count(&PlatformAdData::interstitialId);
    totalBannerSlots = count(&PlatformAdData::bannerId);
    totalRewardSlots = count(&PlatformAdData::rewardId);
    totalRewardedIntSlots = count(&PlatformAdData::rewardedInterstitialId);

    const auto n = [](int total) { return static_cast<std::size_t>(total); };
    // The arrays are replaced whole, not resized, which must be over before the network can
    // notify: its handlers write these flags from other threads.
    for (auto* flags : {&intIsReady, &intIsLoading, &intIsVisible, &intWantedVisible})
        *flags = AtomicSlots<bool>(n(totalIntSlots));
    intAttemptedRetries = AtomicSlots<int>(n(totalIntSlots));
    // A null entry means that the slot has no advert object yet, and OnDestroy tests for it. The
    // handler ids below start at 0.
    adMobInterstitial.assign(n(totalIntSlots), nullptr);
    for (auto* ids : {&interstitialOnAdLoadedCallback, &interstitialOnAdOpeningCallback,
                      &interstitialOnAdClosedCallback, &interstitialOnAdFailedToLoadCallback})
        ids->assign(n(totalIntSlots), 0);

    for (auto* flags : {&bannerIsReady, &bannerIsLoading, &bannerIsVisible, &bannerWantedVisible})
        *flags = AtomicSlots<bool>(n(totalBannerSlots));
    bannerAttemptedRetries = AtomicSlots<int>(n(totalBannerSlots));
    adMobBanner.assign(n(totalBannerSlots), nullptr);
    for (auto* ids : {&bannerOnAdLoadedCallback, &bannerOnAdOpeningCallback, &bannerOnAdClosedCallback,
                      &bannerOnAdFailedToLoadCallback})
        ids->assign(n(totalBannerSlots), 0);
    // Size and anchor get placeholder values, and the two Set arrays start out false to mark them
    // as such.
    bannerInMemorySize.assign(n(totalBannerSlots), AdSize::Banner());
    bannerInMemoryPosition.assign(n(totalBannerSlots), BannerAnchor::Top);
    bannerInMemorySizeSet.assign(n(totalBannerSlots), false);
    bannerInMemoryPositionSet.assign(n(totalBannerSlots), false);

    for (auto* flags : {&rewardIsReady, &rewardIsLoading, &rewardIsVisible, &rewardWantedVisible})
        *flags = AtomicSlots<bool>(n(totalRewardSlots));
    rewardAttemptedRetries = AtomicSlots<int>(n(totalRewardSlots));
    adMobRewardedAd.assign(n(totalRewardSlots), nullptr);
    for (auto* ids : {&rewardOnAdLoadedCallback, &rewardOnAdOpeningCallback, &rewardOnAdClosedCallback,
                      &rewardOnUserEarnedRewardCallback, &rewardOnAdFailedToLoadCallback,
                      &rewardOnAdFailedToShowCallback})
        ids->assign(n(totalRewardSlots), 0);

    for (auto* flags :
         {&rewardedIntIsReady, &rewardedIntIsLoading, &rewardedIntIsVisible, &rewardedIntWantedVisible})
        *flags = AtomicSlots<bool>(n(totalRewardedIntSlots));
    rewardedIntAttemptedRetries = AtomicSlots<int>(n(totalRewardedIntSlots));
    adMobRewardedInterstitialAd.assign(n(totalRewardedIntSlots), nullptr);
    for (auto* ids : {&rewardedIntOnPresentFullscreenContent, &rewardedIntOnDismissFullscreenContent,
                      &rewardedIntOnAdFailedToPresentFullscreenContent})
        ids->assign(n(totalRewardedIntSlots), 0);

    scrDPI = static_cast<float>(JarLoader::GetDensity());
    // PxToDp divides by this value, so zero must not get through. At 160 a pixel and a dp are the
    // same length.
    if (scrDPI <= 0.0f) {
        engine::Log::Error("DPI checks failed! Falling back to default!");
        scrDPI = 160.0f;
    }
    ReadConsent();
}

// With no preferences in the scene, or no stored value for a key, the flag is false, so consent
// has to be given explicitly before it counts.
void AdMob_Manager::ReadConsent() {
    engine::Preferences* prefs = scene().services().Get<engine::Preferences>();
    if (!prefs) return;
    try {
        isGrantedPersonalisation =
            ReadFlag(*prefs, PREF_PERSONALISATION, "it reads as not granted").value_or(false);
        isMatureUser = ReadFlag(*prefs, PREF_MATURE, "it reads as not mature").value_or(false);
    } catch (const std::exception& e) {
        engine::Log::Error("AdMob_Manager: the consent flags cannot be read ({}); both read as not granted",
                           e.what());
    }
}

void AdMob_Manager::Start() {
    if (_inert) return;
    if (!enableAdMob) {
        engine::Log::Info("AdMob is not enabled, no adverts will be triggered!");
        return;
    }
    if (debugLogging) {
        if (const PlatformAdData* data = GetPlatformAdData()) {
            Debug("App ID: " + data->appId);
            Debug("Child Directed Treatment: " + AdText::Bool(data->tagForChildDirectedTreatment));
        }
    }
    // Subscribed before Initialize is called, because the completion may arrive on another thread
    // at any moment after that and would otherwise find no listener.
    _onInitializationComplete =
        OnInitializationComplete.Subscribe(*this, [gate = _gate](const InitializationStatus& status) {
            gate->Run([&](AdMob_Manager& m) { m.OnInitializationFinished(status); });
        });
    if (!_network) return;
    try {
        _network->Initialize(
            [](const InitializationStatus& status) { OnInitializationComplete.Raise(status); });
        // The id is kept so that OnDestroy can remove the handler. If Initialize throws, this step
        // is skipped and the id stays 0, which OnDestroy checks.
        _testSuiteDismissed = _network->testSuite().AddDismissedHandler(
            [gate = _gate] { gate->Run([](AdMob_Manager& m) { m.OnMediationTestSuiteClosed(); }); });
    } catch (const std::exception& e) {
        engine::Log::Error("AdMob_Manager: the ad network could not be initialised: {}", e.what());
    }
}

// The status is copied into the action because the reference may end with the notification.
// enableAdMob is tested again when the action runs, since it may have been switched off in the
// meantime.
void AdMob_Manager::OnInitializationFinished(const InitializationStatus& status) {
    // The network's thread: routines belong to the main thread.
    Queue([this, status] {
        if (enableAdMob) StartRoutine(DelayedInitialisationCompletion(status));
    });
}

// The status is taken by value because the routine suspends: a reference to the caller's object
// could be dead after the first wait.
engine::Routine AdMob_Manager::DelayedInitialisationCompletion(InitializationStatus status) {
    co_await engine::WaitFrames{15};
    Debug("AdMob Initialization Complete!");
    for (const sdk::ads::AdapterStatus& adapter : status.adapters()) {
        Debug("=======================================");
        Debug("AdMob Adapter: " + adapter.name());
        Debug(adapter.description());
        int counter = 0;
        // Each adapter is given at most five frames of its own, so three that stay NotReady hold
        // the start-up back by 15 frames. An adapter that is still not ready costs an error line
        // and does not stop the adverts from loading.
        while (adapter.state() == sdk::ads::AdapterState::NotReady && counter < 5) {
            co_await engine::NextFrame{};
            ++counter;
        }
        if (adapter.state() != sdk::ads::AdapterState::Ready) {
            engine::Log::Error("Waited {} frames but {} never became ready..", counter, adapter.name());
        } else {
            Debug("Waited " + std::to_string(counter) + " frames until " + adapter.name() + " was ready!");
        }
        if (debugLogging) engine::Log::Info("=======================================");
    }
    // Set before the event is raised, so that a listener of OnAdMobReady already finds the manager
    // initialised.
    isAdMobInitialized = true;
    if (_network) _network->SetIosAppPauseOnBackground(true);
    OnAdMobReady.Raise();
    // Slot 0 exists only when the list has an id, hence the test on the total here and for the
    // rewarded interstitials.
    if (totalRewardSlots > 0) LoadRewardAd(false, 0);
    if (totalRewardedIntSlots > 0) LoadRewardedInterstitialAd(false, 0);
    // A listener of OnAdMobReady may already have started a banner; the preload is then left out.
    if (!activeBannerIsLoading) PreloadBannerAd();
    PreloadInterstitialAd();
}

// A failed write is only logged. The setters still change the value in memory, so the choice holds
// for this session even if it is not stored.
void AdMob_Manager::StoreFlag(std::string_view key, bool value) {
    engine::Preferences* prefs = scene().services().Get<engine::Preferences>();
    if (!prefs) return;
    try {
        prefs->SetInt(key, value ? 1 : 0);
    } catch (const std::exception& e) {
        engine::Log::Error("AdMob_Manager: \"{}\" cannot be stored: {}", key, e.what());
    }
}

// Nothing is sent to the network here. The new choice reaches it and the adapters at the next
// GenerateAdRequest, while adverts already loaded keep the request they were made with.
void AdMob_Manager::SetPersonalisationGranted(bool isGranted) {
    StoreFlag(PREF_PERSONALISATION, isGranted);
    isGrantedPersonalisation = isGranted;
}

void AdMob_Manager::SetMatureUser(bool isMature) {
    StoreFlag(PREF_MATURE, isMature);
    isMatureUser = isMature;
}

void AdMob_Manager::LogInvalidSlot(int slot, std::string_view format, std::string_view list,
                                   std::string_view plural) {
    engine::Log::Error(
        "{} is an invalid {} ref id, increase the size of the {} array to increase how many {} can "
        "be loaded at once.",
        slot, format, list, plural);
}

void AdMob_Manager::LogFailure(std::string_view what, const LoadError& error) const {
    DebugError("Failed to load " + std::string(what) + " ad! " + error.message);
    DebugError("Error: " + error.ToString());
    DebugError("Mediation Response: " + error.MediationResponseText());
}

void AdMob_Manager::LogFailure(std::string_view what, const ShowError& error) const {
    DebugError("Failed to show " + std::string(what) + " ad! " + error.message);
    DebugError("Error: " + error.ToString());
}

// With the default limit of 5, counts 0 to 4 start a retry and 5 ends the series. The counter is
// passed on by reference into a routine that outlasts this call, so it must be one of the
// manager's own arrays, never a local.
void AdMob_Manager::AttemptRetry(AtomicSlots<int>& retries, int slot, std::string_view what,
                                 std::function<void()> load) {
    if (_network && _network->reachable() && retries[slot] < maxAutomaticAdLoadRetries)
        StartRoutine(RetryAfterBackOff(retries, slot, std::string(what), std::move(load)));
}

engine::Routine AdMob_Manager::RetryAfterBackOff(AtomicSlots<int>& retries, int slot, std::string what,
                                                 std::function<void()> load) {
    if (!enableAdMob) co_return;
    // With the default of 10 seconds and a count that starts at 0, the first retry has no delay
    // and the next ones wait 10, 20, 30 and 40 seconds.
    const float delay = timeBetweenAdLoadRetry * static_cast<float>(retries[slot]);
    Debug("Waiting " + AdText::Number(delay) + " seconds to retry " + what + " ad loading..");
    co_await engine::WaitSecondsRealtime{delay};
    // Counted after the wait, so the delay above is worked out from the retries already made. The
    // load then goes through the queue like any other network call.
    retries.Add(slot, 1);
    Queue(std::move(load));
}

AdRequest AdMob_Manager::GenerateAdRequest() {
    AdRequest::Builder request;
    RequestConfiguration::Builder configuration;
    const bool granted = isGrantedPersonalisation;
    // The extra is the inverse of the consent: "1" asks for adverts that are not personalised, so
    // a player who has not agreed sends "1".
    request.AddExtra("npa", granted ? "0" : "1");
    const PlatformAdData* data = GetPlatformAdData();
    if (enableTestMode) {
        // Test devices are set only in test mode. Without a platform record the simulator entry
        // stands alone.
        std::vector<std::string> devices{"SIMULATOR"};
        if (data) devices.insert(devices.end(), data->testDeviceIds.begin(), data->testDeviceIds.end());
        configuration.SetTestDeviceIds(std::move(devices));
    }
    if (_network) {
        try {
            _network->lumora().SetDataUseConsent(granted);
            // The game may run without a FirebaseManager; the adapter then gets an empty user id.
            const FirebaseManager* firebase = FirebaseManager::instance.Get();
            _network->parrowind().SetUserId(firebase ? firebase->persistantUserId() : std::string());
            _network->parrowind().SetTestMode(enableTestMode);
            // GDPR is declared to apply for every player, whatever the answer; only the consent
            // value beside it varies. The adapters take that value in different forms: a bool, "1"
            // or "0", and "true" or "false".
            _network->parrowind().SetGdprRequired(true);
            _network->parrowind().SetGdprConsent(granted ? "1" : "0");
            _network->quillfeed().SetPrivacyMetadata(sdk::ads::QuillfeedAdapter::kGdprConsentKey, granted);
            _network->tessmark().SetConsent(
                {{"gdpr_consent_available", granted ? "true" : "false"}, {"gdpr", "1"}});
            configuration.SetTagForChildDirectedTreatment(data && data->tagForChildDirectedTreatment
                                                              ? sdk::ads::ChildDirectedTag::True
                                                              : sdk::ads::ChildDirectedTag::False);
            _network->SetRequestConfiguration(configuration.Build());
        } catch (const std::exception& e) {
            engine::Log::Error("AdMob_Manager: the consent could not be forwarded to the network: {}",
                               e.what());
        }
    }
    return request.Build();
}

// At 320 dpi, 100 pixels are 100 * 160 / 320 = 50 dp.
float AdMob_Manager::PxToDp(float pixels) const {
    return pixels * 160.0f / scrDPI;
}

float AdMob_Manager::PxToPt(float pixels) {
    return GetPixelToPointFactor() * pixels;
}

// Measures the factor once by building a standard banner, which is 320 points wide, and reading
// its width in pixels. A view 960 pixels wide gives 320 / 960, a third of a point per pixel, so
// PxToPt(960) returns 320.
float AdMob_Manager::GetPixelToPointFactor() {
    if (pointScaleFactorSet) return cachedPointScaleFactor;
    const std::string* id = AdUnitId(&PlatformAdData::bannerId, 0);
    float width = 0.0f;
    if (_network) {
        sdk::ads::BannerView view(*_network, id ? *id : std::string(), AdSize::Banner(),
                                  BannerAnchor::TopLeft);
        width = view.GetWidthInPixels();
        // The view serves the measurement alone and is taken down at once, without ever being
        // loaded or shown here.
        view.Destroy();
    }
    if (width > 0.0f) {
        cachedPointScaleFactor = 320.0f / width;
    } else {
        engine::Log::Error(
            "AdMob_Manager: a banner view could not be measured; one point per pixel is assumed");
        cachedPointScaleFactor = 1.0f;
    }
    // Set after a failed measurement too, so the fallback of 1 also stays for the rest of this
    // manager's life.
    pointScaleFactorSet = true;
    return cachedPointScaleFactor;
}

// Both switches stay on after the suite is closed, so later requests are built in test mode as
// well. They are set before the action is queued because GenerateAdRequest reads enableTestMode
// when it runs.
void AdMob_Manager::ShowMediationTestSuite() {
    debugLogging = true;
    enableTestMode = true;
#ifdef NDEBUG
    engine::Log::Info(
        "If the mediation test suite says it is not running on the main thread, build the game as a "
        "development build or add this device to the list of test devices.");
#endif
    Queue([this] { DoShowMediationTestSuiteMainThread(); });
}

void AdMob_Manager::DoShowMediationTestSuiteMainThread() {
    if (!_network) return;
    // The request must be in place before Show. Generating it also applies the test device list
    // and the consent to the network.
    _network->testSuite().SetAdRequest(GenerateAdRequest());
    _network->testSuite().Show();
}

void AdMob_Manager::OnMediationTestSuiteClosed() {
    engine::Log::Info("Mediation test suite closed.");
}

void AdMob_Manager::OnDestroy() {
    if (_inert) return;
    // Nothing the network still reports reaches this manager from here on, nor anything queued for it.
    _gate->Close();
    // From here on Queue has no effect, which is why the adverts below are destroyed directly and
    // not through the queue.
    _handOff->Close();
    _onInitializationComplete.Release();
    _onInterstitialClosedWhileWaiting.Release();
    if (_network && _testSuiteDismissed) _network->testSuite().RemoveHandler(_testSuiteDismissed);
    // Done after the gate is closed, so a notification set off by Destroy no longer runs a handler
    // that would raise events or start a reload.
    for (auto& ad : adMobInterstitial)
        if (ad) ad->Destroy();
    for (auto& ad : adMobRewardedAd)
        if (ad) ad->Destroy();
    for (auto& ad : adMobRewardedInterstitialAd)
        if (ad) ad->Destroy();
    for (auto& view : adMobBanner)
        if (view) view->Destroy();
}

}  // namespace game
