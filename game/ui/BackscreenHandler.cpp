#include "game/ui/BackscreenHandler.h"

#include "game/ui/ScreenCalls.h"

namespace game {

void BackscreenHandler::OpenSetup() {
    ui::HideBanner();
}

void BackscreenHandler::CloseSetup() {}

}  // namespace game
