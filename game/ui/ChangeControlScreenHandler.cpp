/*
 * Hides the ad banner when the control settings open, and registers the screen for scene data.
 */
#include "game/ui/ChangeControlScreenHandler.h"

#include "engine/scenedata/ComponentType.h"
#include "game/ui/ScreenCalls.h"

namespace game {

void ChangeControlScreenHandler::OpenSetup() {
    ui::HideBanner();
}

CD_REGISTER_COMPONENT(ChangeControlScreenHandler, UIScreenHandler);

}  // namespace game
