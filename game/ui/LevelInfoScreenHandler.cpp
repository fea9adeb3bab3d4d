#include "game/ui/LevelInfoScreenHandler.h"

#include "engine/scenedata/ComponentType.h"
#include "engine/ui/Text.h"
#include "game/gameplay/LevelAddition.h"
#include "game/gameplay/LevelHandler.h"
#include "game/gameplay/LevelManager.h"
#include "game/ui/ScreenCalls.h"

namespace game {

namespace {

// Every task of the running level, a line each; empty when no level is loaded. The handler's own
// description starts at the second task, and a player asking what the level wants needs the first too.
std::string RunningLevelTasks() {
    const LevelManager* levels = LevelManager::Instance.Get();
    const LevelHandler* level = levels ? levels->currentLevelHandler.Get() : nullptr;
    if (!level || level->additions().empty()) return {};
    const LevelAddition* first = level->additions().front().Get();
    return (first ? first->GetDescriptionAndStats() + "\n" : std::string()) + level->GetAdditionDescription();
}

}  // namespace

void LevelInfoScreenHandler::Setup(const std::string& textAdditions) {
    if (engine::Text* text = additionsText.Get()) text->SetText(textAdditions);
}

// Outside a level the screen keeps what its text said before.
void LevelInfoScreenHandler::OpenSetup() {
    if (const std::string tasks = RunningLevelTasks(); !tasks.empty()) Setup(tasks);
    ui::SetPause(true);
}

void LevelInfoScreenHandler::CloseSetup() {
    ui::SetPause(false);
}

CD_REGISTER_COMPONENT(LevelInfoScreenHandler, UIScreenHandler);

void LevelInfoScreenHandler::Describe(engine::ComponentType<LevelInfoScreenHandler>& type) {
    type.Operation("Setup", &LevelInfoScreenHandler::Setup)
        .Operation("OpenSetup", &LevelInfoScreenHandler::OpenSetup)
        .Operation("CloseSetup", &LevelInfoScreenHandler::CloseSetup);
}

}  // namespace game
