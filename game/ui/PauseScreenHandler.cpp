#include "game/ui/PauseScreenHandler.h"

#include "engine/scenedata/ComponentType.h"
#include "game/ui/ScreenCalls.h"

namespace game {

// The only screen with the banner at the bottom.
void PauseScreenHandler::OpenSetup() {
    // The cross-promotion slot 1 of feed 0 is advanced and its views refreshed here once that system is in
    // the scene.
    ui::ShowBottomBanner();
}

CD_REGISTER_COMPONENT(PauseScreenHandler, UIScreenHandler);

}  // namespace game
