/*
 * Wraps the switching of a screen's object in overridable hooks, and registers the screen
 * operations that can be called by name.
 */
#include "game/ui/UIScreenHandler.h"

#include "engine/core/GameObject.h"
#include "engine/scenedata/ComponentType.h"

namespace game {

void UIScreenHandler::OpenScreen(bool IsOpeningSameScreen) {
    // Reopening the current screen skips only the hook; the activation below still runs.
    if (!IsOpeningSameScreen) OpenSetup();
    gameObject().SetActive(true);
}

void UIScreenHandler::CloseScreen() {
    CloseSetup();
    gameObject().SetActive(false);
}

CD_REGISTER_COMPONENT(UIScreenHandler);

void UIScreenHandler::Describe(engine::ComponentType<UIScreenHandler>& type) {
    type.Operation("OpenScreen", &UIScreenHandler::OpenScreen)
        .Operation("CloseScreen", &UIScreenHandler::CloseScreen)
        .Operation("OnPopupMessageShow", &UIScreenHandler::OnPopupMessageShow)
        .Operation("OnPopupMessageClose", &UIScreenHandler::OnPopupMessageClose);
}

}  // namespace game
