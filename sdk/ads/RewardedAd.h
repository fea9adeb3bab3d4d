#pragma once
// A full-screen advert that grants a reward when watched to the end of its countdown: created for an ad
// unit id, loaded with a request, shown once. Notifications: loaded, failed to load, opening, user
// earned reward (always before the closed of the same showing), closed, failed to show.

#include "sdk/ads/Advert.h"

namespace sdk::ads {

class RewardedAd : public FullScreenAdvert {
  public:
    RewardedAd(AdNetwork& network, std::string adUnitId)
        : FullScreenAdvert(network, AdFormat::Rewarded, std::move(adUnitId)) {}

    HandlerId AddUserEarnedRewardHandler(std::function<void(const Reward&)> handler) {
        return AddRewardHandler(std::move(handler));
    }
};

}  // namespace sdk::ads
