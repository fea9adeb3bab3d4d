#pragma once
// The calls the game makes on the ad manager (game/ads' AdMob_Manager), under the names the ad manager
// gives them, through one seam until the ad manager joins the scene: it registers itself with Use() when
// it claims its instance and raises OnRewardAdRewarded and OnRewardAdClosed here besides its own events.
// While no ad manager is registered, no advert is ready or loading and requests go nowhere, so the game
// runs exactly as it does when the network has nothing to show. Main thread.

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
