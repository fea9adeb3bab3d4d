/*
 * Forwards hiding, moving and pixel measurements to the network core, after checking that the view
 * is not destroyed and its network still exists. Hide clears the same shown setting that Show sets
 * for banners.
 */
#include "sdk/ads/BannerView.h"

#include "sdk/ads/AdCore.h"
#include "sdk/ads/NetworkCore.h"

namespace sdk::ads {

void BannerView::Hide() {
    if (destroyed()) return;
    if (auto net = network()) net->SetBannerShown(core_, false);
}

void BannerView::Move(BannerPlacement placement) {
    if (destroyed()) return;
    if (auto net = network()) net->MoveBanner(*core_, placement);
}

AdSize BannerView::size() const {
    // Needs no network, unlike the pixel getters.
    return core_ && core_->size() ? *core_->size() : AdSize::Banner();
}

float BannerView::GetWidthInPixels() const {
    auto net = network();
    return net && !destroyed() ? net->BannerPixels(*core_).width : 0.0f;
}

float BannerView::GetHeightInPixels() const {
    auto net = network();
    return net && !destroyed() ? net->BannerPixels(*core_).height : 0.0f;
}

}  // namespace sdk::ads
