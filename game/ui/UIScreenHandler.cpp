/*
 * Runs the overridable setup hooks before switching a screen's object on or off, so opening work
 * precedes display.
 */
#include "game/ui/UIScreenHandler.h"

#include "engine/core/GameObject.h"

namespace game {

void UIScreenHandler::OpenScreen(bool IsOpeningSameScreen) {
    if (!IsOpeningSameScreen) OpenSetup();
    gameObject().SetActive(true);
}

void UIScreenHandler::CloseScreen() {
    CloseSetup();
    gameObject().SetActive(false);
}

}  // namespace game
