#pragma once
// Joins the live ad manager to AdsLink, the seam through which the session and the level lifecycle call
// it: the calls go to AdMob_Manager's slot 0 operations and flags, and its rewarded events are raised on
// AdsLink too. The ad manager owns one while it holds its instance slot.

#include "engine/core/Event.h"
#include "game/core/AdsLink.h"

namespace game {

class AdMob_Manager;

class AdsLinkBridge final : public AdManagerCalls {
  public:
    // Registers itself with AdsLink; the destructor takes it back.
    explicit AdsLinkBridge(AdMob_Manager& manager);
    ~AdsLinkBridge() override;
    AdsLinkBridge(const AdsLinkBridge&) = delete;
    AdsLinkBridge& operator=(const AdsLinkBridge&) = delete;

    bool rewardIsReady(int slot) const override;
    bool intIsReady(int slot) const override;
    bool intIsLoading(int slot) const override;
    bool intWantedVisible(int slot) const override;
    bool isGrantedPersonalisation() const override;

    void ShowRewardAd(int slot) override;
    void DestroyRewardAd() override;
    void LoadRewardAd(bool displayImmediately) override;
    void LoadInterstitialAd(bool displayImmediately, bool useWaitScreen) override;
    void CancelInterstitialAd() override;
    void DestroyBannerAd(bool forceDestroy) override;
    void HideBannerAd(bool isOverlay) override;

  private:
    AdMob_Manager& manager_;
    engine::Subscription rewarded_;
    engine::Subscription closed_;
};

}  // namespace game
