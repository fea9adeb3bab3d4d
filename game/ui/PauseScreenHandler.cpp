#include "game/ui/PauseScreenHandler.h"

#include "engine/scenedata/ComponentType.h"
#include "game/ads/DUZ_Manager.h"
#include "game/ui/ScreenCalls.h"

namespace game {

// The only screen with the banner at the bottom.
void PauseScreenHandler::OpenSetup() {
    DUZ_Manager::RefreshBanners(0, 1, true, nullptr);
    ui::ShowBottomBanner();
}

CD_REGISTER_COMPONENT(PauseScreenHandler, UIScreenHandler);

}  // namespace game
