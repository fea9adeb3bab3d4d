#pragma once
// The calls the session and the level lifecycle make on the ad manager (game/ads' AdMob_Manager), under the
// names the ad manager gives them. game/ads builds on game/core, so core reaches it through this seam: the
// ad manager registers an AdsLinkBridge with Use() when it claims its instance, and the bridge raises
// OnRewardAdRewarded and OnRewardAdClosed here. While none is registered (a scene without adverts, core
// tests), no advert is ready or loading and requests go nowhere. Main thread.

#include "engine/core/Event.h"

namespace game {

class AdManagerCalls {
  public:
    virtual ~AdManagerCalls() = default;

    // Entry slot of the flag arrays rewardIsReady, intIsReady, intIsLoading and intWantedVisible.
    virtual bool rewardIsReady(int slot) const = 0;
    virtual bool intIsReady(int slot) const = 0;
    virtual bool intIsLoading(int slot) const = 0;
    virtual bool intWantedVisible(int slot) const = 0;
    virtual bool isGrantedPersonalisation() const = 0;

    virtual void ShowRewardAd(int slot) = 0;
    virtual void DestroyRewardAd() = 0;
    virtual void LoadRewardAd(bool displayImmediately) = 0;
    virtual void LoadInterstitialAd(bool displayImmediately, bool useWaitScreen) = 0;
    virtual void CancelInterstitialAd() = 0;
    virtual void DestroyBannerAd(bool forceDestroy) = 0;
    virtual void HideBannerAd(bool isOverlay) = 0;
};

class AdsLink {
  public:
    // The ad manager's events the game session manager listens to (raised on the main thread, in the
    // order the network reported them).
    static inline engine::Event<> OnRewardAdRewarded;
    static inline engine::Event<> OnRewardAdClosed;

    // The live ad manager, or null.
    static AdManagerCalls* instance() { return instance_; }
    // Registers the ad manager (null when it goes).
    static void Use(AdManagerCalls* manager) { instance_ = manager; }

    // The calls, answering "nothing there" while no ad manager is registered. Without an ad manager
    // there is nothing to consent to, so personalisation reads as granted.
    static bool RewardIsReady(int slot) { return instance_ && instance_->rewardIsReady(slot); }
    static bool IntIsReady(int slot) { return instance_ && instance_->intIsReady(slot); }
    static bool IntIsLoading(int slot) { return instance_ && instance_->intIsLoading(slot); }
    static bool IntWantedVisible(int slot) { return instance_ && instance_->intWantedVisible(slot); }
    static bool IsGrantedPersonalisation() { return !instance_ || instance_->isGrantedPersonalisation(); }
    static void ShowRewardAd(int slot) {
        if (instance_) instance_->ShowRewardAd(slot);
    }
    static void DestroyRewardAd() {
        if (instance_) instance_->DestroyRewardAd();
    }
    static void LoadRewardAd(bool displayImmediately) {
        if (instance_) instance_->LoadRewardAd(displayImmediately);
    }
    static void LoadInterstitialAd(bool displayImmediately, bool useWaitScreen) {
        if (instance_) instance_->LoadInterstitialAd(displayImmediately, useWaitScreen);
    }
    static void CancelInterstitialAd() {
        if (instance_) instance_->CancelInterstitialAd();
    }
    static void DestroyBannerAd(bool forceDestroy) {
        if (instance_) instance_->DestroyBannerAd(forceDestroy);
    }
    static void HideBannerAd(bool isOverlay) {
        if (instance_) instance_->HideBannerAd(isOverlay);
    }

  private:
    static inline AdManagerCalls* instance_ = nullptr;
};

}  // namespace game
