/*
 * Writes the task text and ties the pause to the screen, set on opening and lifted on closing;
 * Setup neither opens nor pauses.
 */
#include "game/ui/LevelInfoScreenHandler.h"

#include "engine/ui/Text.h"
#include "game/ui/ScreenCalls.h"

namespace game {

void LevelInfoScreenHandler::Setup(const std::string& textAdditions) {
    if (engine::Text* text = additionsText.Get()) text->SetText(textAdditions);
}

void LevelInfoScreenHandler::OpenSetup() {
    ui::SetPause(true);
}

void LevelInfoScreenHandler::CloseSetup() {
    ui::SetPause(false);
}

}  // namespace game
