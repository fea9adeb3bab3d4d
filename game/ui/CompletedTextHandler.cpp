/*
 * Shows how many levels are completed out of the total. Awake finds the label, Start fills it from
 * the saved progress, and from then on the change event calls SetCompleteText with new counts
 * until OnDestroy releases the subscription.
 */
#include "game/ui/CompletedTextHandler.h"

#include "engine/core/GameObject.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/ui/Text.h"
#include "game/core/SaveDataManager.h"
#include "game/ui/UIManager.h"

#include <fmt/format.h>

namespace game {

void CompletedTextHandler::Awake() {
    _completedText = GetComponent<engine::Text>();
}

void CompletedTextHandler::Start() {
    // Without a save manager the label shows the counts of a default ProgressData. The first fill
    // is needed because the event only reports later changes.
    const ProgressData progress =
        SaveDataManager::Instance ? SaveDataManager::Instance->progress : ProgressData{};
    SetCompleteText(progress.LevelsCompleted(), progress.totalLevels);
    _completedChanged =
        UIManager::OnLevelCompletedChanged.Subscribe(*this, &CompletedTextHandler::SetCompleteText);
}

void CompletedTextHandler::OnDestroy() {
    _completedChanged.Release();
}

void CompletedTextHandler::SetCompleteText(int levelsCompleted, int totalLevels) {
    if (engine::Text* text = _completedText.Get())
        text->SetText(fmt::format("Completed {}/{}", levelsCompleted, totalLevels));
}

CD_REGISTER_COMPONENT(CompletedTextHandler);

void CompletedTextHandler::Describe(engine::ComponentType<CompletedTextHandler>& type) {
    type.Operation("SetCompleteText", &CompletedTextHandler::SetCompleteText);
}

}  // namespace game
