#pragma once
// A banner view: created for an ad unit id with a size at an anchor or a custom position (in dp from the
// top-left corner). Views start shown, as the network's do: a loaded creative appears unless the view
// was hidden first. Notifications: loaded, failed to load (a creative already there stays), opening (it
// appeared on screen) and closed (it left the screen by Hide).

#include "sdk/ads/Advert.h"

namespace sdk::ads {

class BannerView : public LoadableAdvert {
  public:
    BannerView(AdNetwork& network, std::string adUnitId, AdSize size, BannerAnchor anchor)
        : LoadableAdvert(network, AdFormat::Banner, std::move(adUnitId), size, anchor) {}
    BannerView(AdNetwork& network, std::string adUnitId, AdSize size, int xDp, int yDp)
        : LoadableAdvert(network, AdFormat::Banner, std::move(adUnitId), size, BannerOffset{xDp, yDp}) {}

    void Hide();
    void SetPosition(BannerAnchor anchor) { Move(anchor); }
    void SetPosition(int xDp, int yDp) { Move(BannerOffset{xDp, yDp}); }

    // The size it was created with (the standard banner for a moved-from view).
    AdSize size() const;
    // On the network's current screen (0 once destroyed).
    float GetWidthInPixels() const;
    float GetHeightInPixels() const;

  private:
    void Move(BannerPlacement placement);
};

}  // namespace sdk::ads
