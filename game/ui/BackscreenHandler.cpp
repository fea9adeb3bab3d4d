#include "game/ui/BackscreenHandler.h"

#include "engine/scenedata/ComponentType.h"
#include "game/ui/ScreenCalls.h"

namespace game {

void BackscreenHandler::OpenSetup() {
    ui::HideBanner();
}

void BackscreenHandler::CloseSetup() {}

CD_REGISTER_COMPONENT(BackscreenHandler, UIScreenHandler);

}  // namespace game
