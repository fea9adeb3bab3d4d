#pragma once
// A full-screen advert shown between levels: created for an ad unit id, loaded with a request, shown
// once. Notifications: loaded, failed to load, opening, closed, failed to show. Its close button
// appears kInterstitialCloseDelaySeconds after it is shown.

#include "sdk/ads/Advert.h"

namespace sdk::ads {

class InterstitialAd : public FullScreenAdvert {
  public:
    InterstitialAd(AdNetwork& network, std::string adUnitId)
        : FullScreenAdvert(network, AdFormat::Interstitial, std::move(adUnitId)) {}
};

}  // namespace sdk::ads
