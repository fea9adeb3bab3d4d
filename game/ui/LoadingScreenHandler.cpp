/*
 * Cuts the sound when the loading screen opens; closing restores nothing.
 */
#include "game/ui/LoadingScreenHandler.h"

#include "game/ui/ScreenCalls.h"

namespace game {

void LoadingScreenHandler::OpenSetup() {
    ui::StopSound();
}

}  // namespace game
