#pragma once
// A rewarded advert that comes only from the network's static load: the completion receives a loaded
// advert or the load error. On the advert: presented full screen, dismissed and failed to present, and
// show with a callback for the reward (called before dismissed when the countdown was watched to the
// end).

#include "sdk/ads/Advert.h"

#include <memory>
#include <optional>

namespace sdk::ads {

class RewardedInterstitialAd : public Advert {
  public:
    // Exactly one of ad and error is set. Called on the network lane.
    using LoadCallback = std::function<void(std::shared_ptr<RewardedInterstitialAd> ad,
                                            const std::optional<LoadError>& error)>;
    using RewardCallback = std::function<void(const Reward& reward)>;

    // Any thread. Dropped, with its callback, when the network is gone before it completes.
    static void Load(AdNetwork& network, std::string adUnitId, const AdRequest& request, LoadCallback done);

    HandlerId AddPresentedHandler(std::function<void()> handler) {
        return AddOpeningHandler(std::move(handler));
    }
    HandlerId AddDismissedHandler(std::function<void()> handler) {
        return AddClosedHandler(std::move(handler));
    }
    HandlerId AddFailedToPresentHandler(std::function<void(const ShowError&)> handler) {
        return AddFailedToShowHandler(std::move(handler));
    }
    using Advert::IsLoaded;
    using Advert::responseInfo;

    // onReward replaces the callback of an earlier show.
    void Show(RewardCallback onReward);

  private:
    explicit RewardedInterstitialAd(std::shared_ptr<detail::AdCore> core) : Advert(std::move(core)) {}
};

}  // namespace sdk::ads
