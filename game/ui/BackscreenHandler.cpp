/*
 * Hides the ad banner as the overlay opens; closing it refreshes the cross-promotion banners and
 * doesn't show that banner again itself.
 */
#include "game/ui/BackscreenHandler.h"

#include "engine/scenedata/ComponentType.h"
#include "game/ads/DUZ_Manager.h"
#include "game/ui/ScreenCalls.h"

namespace game {

void BackscreenHandler::OpenSetup() {
    ui::HideBanner();
}

void BackscreenHandler::CloseSetup() {
    DUZ_Manager::RefreshBanners(0, 1, true, nullptr);
}

CD_REGISTER_COMPONENT(BackscreenHandler, UIScreenHandler);

}  // namespace game
