#include "sdk/ads/RewardedInterstitialAd.h"

#include "sdk/ads/AdCore.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/NetworkCore.h"

namespace sdk::ads {

void RewardedInterstitialAd::Load(AdNetwork& network, std::string adUnitId, const AdRequest& request,
                                  LoadCallback done) {
    std::shared_ptr<detail::AdCore> core =
        network.core_->CreateAdvert(AdFormat::RewardedInterstitial, std::move(adUnitId));
    // The pending load holds the core; the handlers only look it up, so nothing holds itself.
    const std::weak_ptr<detail::AdCore> weak = core;
    auto callback = std::make_shared<LoadCallback>(std::move(done));
    core->AddLoaded([weak, callback] {
        auto c = weak.lock();
        if (!c) return;
        c->RemoveLoadHandlers();
        std::shared_ptr<RewardedInterstitialAd> ad(new RewardedInterstitialAd(c));
        if (*callback) (*callback)(std::move(ad), std::nullopt);
    });
    core->AddFailedToLoad([weak, callback](const LoadError& error) {
        auto c = weak.lock();
        if (!c) return;
        c->RemoveLoadHandlers();
        RewardedInterstitialAd failed(c);  // destroyed here: the app never holds a failed advert
        if (*callback) (*callback)(nullptr, error);
    });
    network.core_->Load(core, request);
}

void RewardedInterstitialAd::Show(RewardCallback onReward) {
    if (destroyed()) return;
    core_->SetShowReward(std::move(onReward));
    Advert::Show();
}

}  // namespace sdk::ads
