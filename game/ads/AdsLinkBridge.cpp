/*
 * Passes each AdsLink call straight on to one manager and repeats two of the manager's rewarded
 * events on AdsLink. The manager is held by reference and must outlive the bridge. The event
 * subscriptions are members, so they end with the bridge.
 */
#include "game/ads/AdsLinkBridge.h"

#include "game/ads/AdMob_Manager.h"

namespace game {

AdsLinkBridge::AdsLinkBridge(AdMob_Manager& manager) : manager_(manager) {
    // The reward itself is dropped here, because the AdsLink event carries no arguments.
    rewarded_ = AdMob_Manager::OnRewardAdRewarded.SubscribeScoped(
        [](const AdMob_Manager::Reward&) { AdsLink::OnRewardAdRewarded(); });
    closed_ = AdMob_Manager::OnRewardAdClosed.SubscribeScoped([] { AdsLink::OnRewardAdClosed(); });
    AdsLink::Use(this);
}

AdsLinkBridge::~AdsLinkBridge() {
    // Clears the registration only if it is still this bridge's. If a second bridge has registered
    // since, destroying the first must not disconnect the second.
    if (AdsLink::instance() == this) AdsLink::Use(nullptr);
}

bool AdsLinkBridge::rewardIsReady(int slot) const {
    return manager_.rewardIsReady[slot];
}
bool AdsLinkBridge::intIsReady(int slot) const {
    return manager_.intIsReady[slot];
}
bool AdsLinkBridge::intIsLoading(int slot) const {
    return manager_.intIsLoading[slot];
}
bool AdsLinkBridge::intWantedVisible(int slot) const {
    return manager_.intWantedVisible[slot];
}
bool AdsLinkBridge::isGrantedPersonalisation() const {
    return manager_.IsPersonalisationGranted();
}

void AdsLinkBridge::ShowRewardAd(int slot) {
    manager_.ShowRewardAd(slot);
}
void AdsLinkBridge::DestroyRewardAd() {
    manager_.DestroyRewardAd();
}
void AdsLinkBridge::LoadRewardAd(bool displayImmediately) {
    manager_.LoadRewardAd(displayImmediately);
}
void AdsLinkBridge::LoadInterstitialAd(bool displayImmediately, bool useWaitScreen) {
    manager_.LoadInterstitialAd(displayImmediately, useWaitScreen);
}
void AdsLinkBridge::CancelInterstitialAd() {
    manager_.CancelInterstitialAd();
}
void AdsLinkBridge::DestroyBannerAd(bool forceDestroy) {
    manager_.DestroyBannerAd(forceDestroy);
}
void AdsLinkBridge::HideBannerAd(bool isOverlay) {
    manager_.HideBannerAd(isOverlay);
}

}  // namespace game
