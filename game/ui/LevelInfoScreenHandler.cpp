#include "game/ui/LevelInfoScreenHandler.h"

#include "engine/scenedata/ComponentType.h"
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

CD_REGISTER_COMPONENT(LevelInfoScreenHandler, UIScreenHandler);

void LevelInfoScreenHandler::Describe(engine::ComponentType<LevelInfoScreenHandler>& type) {
    type.Operation("Setup", &LevelInfoScreenHandler::Setup);
}

}  // namespace game
