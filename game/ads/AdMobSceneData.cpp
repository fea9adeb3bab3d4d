/*
 * Builds the table through which scene data, invoke and inspect reach the ad manager by name: one
 * writable property, then read-only state, then operations grouped by advert format. Describe
 * fills the type description it is given with small getters and member function pointers, and none
 * of the manager's own logic runs while it does so. Flags and Value make the getters for state
 * held in atomics, which the notification handlers may be writing on the network's threads during
 * a read. Other settings that scene data may write are listed by CD_FIELDS in the class.
 */
#include "game/ads/AdMob_Manager.h"

#include "engine/scenedata/ComponentType.h"

// The manager's face to scene data, invoke and inspect: its many read-only values and operations keep
// their own file.

namespace game {
namespace {

using M = AdMob_Manager;
using Anchor = sdk::ads::BannerAnchor;

// Takes a pointer to one of the manager's slot arrays and returns a getter for it. V is deduced
// from the member, so the same template serves the bool flags such as intIsReady and the int
// counters such as intAttemptedRetries.
template <class V>
auto Flags(AtomicSlots<V> M::*slots) {
    // The lambda captures the member pointer by value and receives the manager at each call, so a
    // getter can be registered before a manager exists. The array is looked up anew on every read,
    // which is how the sized arrays that Awake assigns later are the ones seen.
    return [slots](const M& m) { return (m.*slots).Snapshot(); };
}

// The counterpart of Flags for a single atomic member, such as isAdMobInitialized or the
// activeBanner copies. Plain members need a lambda of their own in Describe, because this
// parameter type matches std::atomic members alone.
template <class V>
auto Value(std::atomic<V> M::*value) {
    // The load is required: a std::atomic cannot be copied, so returning the member itself by
    // value would not compile.
    return [value](const M& m) { return (m.*value).load(); };
}

}  // namespace

CD_REGISTER_COMPONENT(AdMob_Manager);

// Chains calls that each pair a public name with a getter or a member function. The strings are
// the contract with scene data: changing one still compiles but breaks whatever refers to the old
// name. An overloaded method needs a static_cast to its exact signature, since its bare address is
// ambiguous, and a distinct name per overload: LoadRewardAd with (bool) keeps its name, (bool,
// int) becomes LoadRewardAdInSlot and (bool, int, bool) becomes LoadRewardAdInSlotForced.
void AdMob_Manager::Describe(engine::ComponentType<AdMob_Manager>& type) {
    // debugLogging is atomic and absent from CD_FIELDS, so its getter and setter are spelled out.
    // The setter's assignment is an atomic store, and a handler on a network thread may see the
    // switch change between two of its log lines.
    type.Property(
        "debugLogging", [](const M& m) { return m.debugLogging.load(); },
        [](M& m, bool on) { m.debugLogging = on; });

    // Part of the state the rest of the game reads (inspect shows it; scene data cannot set it).
    type.ReadOnly("isAdMobInitialized", Value(&M::isAdMobInitialized))
        .ReadOnly("isGrantedPersonalisation", [](const M& m) { return m.isGrantedPersonalisation; })
        .ReadOnly("isMatureUser", [](const M& m) { return m.isMatureUser; })
        .ReadOnly("scrDPI", [](const M& m) { return m.scrDPI; })
        .ReadOnly("cachedPointScaleFactor", [](const M& m) { return m.cachedPointScaleFactor; })
        .ReadOnly("pointScaleFactorSet", [](const M& m) { return m.pointScaleFactorSet; })
        .ReadOnly("isIntLoadingScreenActive", [](const M& m) { return m.isIntLoadingScreenActive; })
        .ReadOnly("totalIntSlots", [](const M& m) { return m.totalIntSlots; })
        .ReadOnly("totalBannerSlots", [](const M& m) { return m.totalBannerSlots; })
        .ReadOnly("totalRewardSlots", [](const M& m) { return m.totalRewardSlots; })
        .ReadOnly("totalRewardedIntSlots", [](const M& m) { return m.totalRewardedIntSlots; })
        .ReadOnly("intIsReady", Flags(&M::intIsReady))
        .ReadOnly("intIsLoading", Flags(&M::intIsLoading))
        .ReadOnly("intIsVisible", Flags(&M::intIsVisible))
        .ReadOnly("intWantedVisible", Flags(&M::intWantedVisible))
        .ReadOnly("intAttemptedRetries", Flags(&M::intAttemptedRetries))
        .ReadOnly("bannerIsReady", Flags(&M::bannerIsReady))
        .ReadOnly("bannerIsLoading", Flags(&M::bannerIsLoading))
        .ReadOnly("bannerIsVisible", Flags(&M::bannerIsVisible))
        .ReadOnly("bannerWantedVisible", Flags(&M::bannerWantedVisible))
        .ReadOnly("bannerAttemptedRetries", Flags(&M::bannerAttemptedRetries))
        .ReadOnly("rewardIsReady", Flags(&M::rewardIsReady))
        .ReadOnly("rewardIsLoading", Flags(&M::rewardIsLoading))
        .ReadOnly("rewardIsVisible", Flags(&M::rewardIsVisible))
        .ReadOnly("rewardWantedVisible", Flags(&M::rewardWantedVisible))
        .ReadOnly("rewardAttemptedRetries", Flags(&M::rewardAttemptedRetries))
        .ReadOnly("rewardedIntIsReady", Flags(&M::rewardedIntIsReady))
        .ReadOnly("rewardedIntIsLoading", Flags(&M::rewardedIntIsLoading))
        .ReadOnly("rewardedIntIsVisible", Flags(&M::rewardedIntIsVisible))
        .ReadOnly("rewardedIntWantedVisible", Flags(&M::rewardedIntWantedVisible))
        .ReadOnly("rewardedIntAttemptedRetries", Flags(&M::rewardedIntAttemptedRetries))
        .ReadOnly("activeBannerRefId", Value(&M::activeBannerRefId))
        .ReadOnly("activeBannerIsReady", Value(&M::activeBannerIsReady))
        .ReadOnly("activeBannerIsLoading", Value(&M::activeBannerIsLoading))
        .ReadOnly("activeBannerIsVisible", Value(&M::activeBannerIsVisible))
        .ReadOnly("activeBannerWantedVisible", Value(&M::activeBannerWantedVisible))
        .ReadOnly("bannerPrevState", [](const M& m) { return m.bannerPrevState; })
        .ReadOnly("bannerOverlayDepth", [](const M& m) { return m.bannerOverlayDepth; })
        .ReadOnly("bannerInMemorySize",
                  [](const M& m) {
                      // AdSize is handed out as text, one string per slot in slot order, so entry
                      // 2 belongs to banner slot 2. Awake fills the array with the standard banner
                      // size, so that size alone does not show that one was remembered;
                      // bannerInMemorySizeSet starts out false beside it.
                      std::vector<std::string> sizes;
                      // Before Awake, or with no banner ids configured, there is nothing to walk
                      // and the result is an empty list.
                      for (const auto& size : m.bannerInMemorySize) sizes.push_back(size.ToString());
                      // The list is built afresh for each read, so one already returned does not
                      // change when a slot is later given another size.
                      return sizes;
                  })
        .ReadOnly("bannerInMemoryPosition", [](const M& m) { return m.bannerInMemoryPosition; })
        .ReadOnly("bannerInMemorySizeSet", [](const M& m) { return m.bannerInMemorySizeSet; })
        .ReadOnly("bannerInMemoryPositionSet", [](const M& m) { return m.bannerInMemoryPositionSet; });

    // Configuration, consent and start-up.
    type.Operation("SetPersonalisationGranted", &M::SetPersonalisationGranted)
        .Operation("IsPersonalisationGranted", &M::IsPersonalisationGranted)
        .Operation("SetMatureUser", &M::SetMatureUser)
        .Operation("IsMatureUser", &M::IsMatureUser)
        .Operation("PxToDp", &M::PxToDp)
        .Operation("PxToPt", &M::PxToPt)
        .Operation("GetPixelToPointFactor", &M::GetPixelToPointFactor)
        .Operation("ShowMediationTestSuite", &M::ShowMediationTestSuite)
        .Operation("DoShowMediationTestSuiteMainThread", &M::DoShowMediationTestSuiteMainThread);

    // Interstitials. Overloads that scene data tells apart by name: "...InSlot" takes the slot.
    type.Operation("LoadInterstitialAd", static_cast<void (M::*)(bool, bool)>(&M::LoadInterstitialAd))
        .Operation("LoadInterstitialAdInSlot",
                   static_cast<void (M::*)(bool, bool, int)>(&M::LoadInterstitialAd))
        .Operation("LoadInterstitialAdInSlotForced",
                   static_cast<void (M::*)(bool, bool, int, bool)>(&M::LoadInterstitialAd))
        .Operation("ShowInterstitialAd", &M::ShowInterstitialAd)
        .Operation("HideInterstitialLoadingScreen", &M::HideInterstitialLoadingScreen)
        .Operation("CancelInterstitialAd", static_cast<void (M::*)()>(&M::CancelInterstitialAd))
        .Operation("CancelInterstitialAdInSlot", static_cast<void (M::*)(int)>(&M::CancelInterstitialAd))
        .Operation("DestroyInterstitialAd", static_cast<void (M::*)()>(&M::DestroyInterstitialAd))
        .Operation("DestroyInterstitialAdInSlot", static_cast<void (M::*)(int)>(&M::DestroyInterstitialAd))
        .Operation("PreloadInterstitialAd", &M::PreloadInterstitialAd);

    // Rewarded adverts and rewarded interstitials.
    type.Operation("LoadRewardAd", static_cast<void (M::*)(bool)>(&M::LoadRewardAd))
        .Operation("LoadRewardAdInSlot", static_cast<void (M::*)(bool, int)>(&M::LoadRewardAd))
        .Operation("LoadRewardAdInSlotForced", static_cast<void (M::*)(bool, int, bool)>(&M::LoadRewardAd))
        .Operation("ShowRewardAd", &M::ShowRewardAd)
        .Operation("DestroyRewardAd", static_cast<void (M::*)()>(&M::DestroyRewardAd))
        .Operation("DestroyRewardAdInSlot", static_cast<void (M::*)(int)>(&M::DestroyRewardAd))
        .Operation("PreloadRewardAd", &M::PreloadRewardAd)
        .Operation("LoadRewardedInterstitialAd",
                   static_cast<void (M::*)(bool, int)>(&M::LoadRewardedInterstitialAd))
        .Operation("LoadRewardedInterstitialAdForced",
                   static_cast<void (M::*)(bool, int, bool)>(&M::LoadRewardedInterstitialAd))
        .Operation("ShowRewardedInterstitialAd", &M::ShowRewardedInterstitialAd)
        .Operation("DestroyRewardedInterstitialAd",
                   static_cast<void (M::*)()>(&M::DestroyRewardedInterstitialAd))
        .Operation("DestroyRewardedInterstitialAdInSlot",
                   static_cast<void (M::*)(int)>(&M::DestroyRewardedInterstitialAd))
        .Operation("PreloadRewardedInterstitialAd", &M::PreloadRewardedInterstitialAd);

    // Banners: sizes by BannerSizeType name, anchors by the network's names ("Top", "Bottom", ...).
    type.Operation("LoadBannerAd",
                   static_cast<void (M::*)(BannerSizeType, Anchor, bool, int)>(&M::LoadBannerAd))
        .Operation("LoadBannerAdOfSize", static_cast<void (M::*)(int, int, Anchor, bool)>(&M::LoadBannerAd))
        .Operation("LoadBannerAdAtPosition",
                   static_cast<void (M::*)(BannerSizeType, int, int, bool, int)>(&M::LoadBannerAd))
        .Operation("LoadBannerAdOfSizeAtPosition",
                   static_cast<void (M::*)(int, int, int, int, bool, int)>(&M::LoadBannerAd))
        .Operation("LoadBannerAdFromMemory", static_cast<void (M::*)(bool, bool, int)>(&M::LoadBannerAd))
        .Operation("PreloadBannerAd", &M::PreloadBannerAd)
        .Operation("SetActiveBannerRefId", &M::SetActiveBannerRefId)
        .Operation("ShowBannerAd", static_cast<void (M::*)(bool)>(&M::ShowBannerAd))
        .Operation("ShowBannerAdInSlot", static_cast<void (M::*)(int, bool)>(&M::ShowBannerAd))
        .Operation("HideBannerAd", static_cast<void (M::*)(bool)>(&M::HideBannerAd))
        .Operation("HideBannerAdInSlot", static_cast<void (M::*)(int, bool)>(&M::HideBannerAd))
        .Operation("DestroyBannerAd", static_cast<void (M::*)(bool)>(&M::DestroyBannerAd))
        .Operation("DestroyBannerAdInSlot", static_cast<void (M::*)(int, bool)>(&M::DestroyBannerAd));
}

}  // namespace game
