#include "game/ui/BackscreenHandler.h"

#include "engine/scenedata/ComponentType.h"
#include "game/core/AdsLink.h"

namespace game {

void BackscreenHandler::OpenSetup() {
    AdsLink::HideBannerAd(false);
}

void BackscreenHandler::CloseSetup() {}

CD_REGISTER_COMPONENT(BackscreenHandler, UIScreenHandler);

}  // namespace game
