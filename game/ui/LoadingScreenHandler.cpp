/*
 * Stops sound when the loading screen opens; the rest comes from UIScreenHandler.
 */
#include "game/ui/LoadingScreenHandler.h"

#include "engine/scenedata/ComponentType.h"
#include "game/ui/ScreenCalls.h"

namespace game {

void LoadingScreenHandler::OpenSetup() {
    ui::StopSound();
}

CD_REGISTER_COMPONENT(LoadingScreenHandler, UIScreenHandler);

}  // namespace game
