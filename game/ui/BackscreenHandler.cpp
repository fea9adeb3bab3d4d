/*
 * Opening asks AdsLink to hide the banner; closing changes nothing.
 */
#include "game/ui/BackscreenHandler.h"

#include "game/core/AdsLink.h"

namespace game {

void BackscreenHandler::OpenSetup() {
    AdsLink::HideBannerAd(false);
}

void BackscreenHandler::CloseSetup() {}

}  // namespace game
