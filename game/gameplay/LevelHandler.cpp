/*
 * Ties a level's tasks to the level manager and turns their results into stars and tips. Awake
 * must run before the other methods give useful answers, because it fills the task list and makes
 * this handler the manager's current one. After that the tasks are asked afresh on each call and
 * no result is kept, so the answers follow the state of the run.
 */
#include "game/gameplay/LevelHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scenedata/ComponentType.h"
#include "game/gameplay/LevelAddition.h"
#include "game/gameplay/LevelManager.h"

namespace game {

void LevelHandler::Awake() {
    if (LevelManager* levels = LevelManager::Instance.Get()) {
        levels->currentLevelHandler = this;
    } else {
        engine::Log::Warning("LevelHandler '{}': no level manager to run this level", gameObject().name());
    }
    // Emptied first, so that waking again does not list the tasks twice.
    _additions.clear();
    for (LevelAddition* task : gameObject().GetComponents<LevelAddition>()) _additions.emplace_back(task);
}

// Task 0 starts both flags; a later task is evaluated for a flag only while it can still change it.
int LevelHandler::StarsEarned() const {
    if (_additions.empty()) {
        engine::Log::Error("LevelHandler '{}': the level has no task; a run earns one star",
                           gameObject().name());
        return 1;
    }
    // A first task that is gone counts as missed and rules out three stars, while a later one that
    // is gone is skipped and costs nothing.
    const LevelAddition* first = _additions.front().Get();
    bool any = first && first->IsCompleted();
    bool all = any;
    for (std::size_t i = 1; i < _additions.size(); ++i) {
        const LevelAddition* task = _additions[i].Get();
        if (!task) continue;
        if (!any) any = task->IsCompleted();
        if (all) all = task->IsCompleted();
    }
    // Completed, missed, completed gives 2 stars, and the third task is not even asked. With a
    // single task the result is 3 or 1.
    return all ? 3 : any ? 2 : 1;
}

std::string LevelHandler::GetTips() const {
    std::string tips;
    for (const auto& entry : _additions) {
        if (const LevelAddition* task = entry.Get()) tips += task->GetTipIfNotCompleted();
    }
    // A level without tasks has no tips either and gets the same praise.
    return tips.empty() ? kWellPlayed : tips;
}

std::string LevelHandler::GetAdditionDescription() const {
    std::string text;
    // Starts at 1 because the first task is left out of this text, though it still counts for
    // stars and tips.
    for (std::size_t i = 1; i < _additions.size(); ++i) {
        if (const LevelAddition* task = _additions[i].Get()) text += task->GetDescriptionAndStats() + "\n";
    }
    return text;
}

CD_REGISTER_COMPONENT(LevelHandler);

void LevelHandler::Describe(engine::ComponentType<LevelHandler>& type) {
    type.Operation("StarsEarned", &LevelHandler::StarsEarned)
        .Operation("GetTips", &LevelHandler::GetTips)
        .Operation("GetAdditionDescription", &LevelHandler::GetAdditionDescription);
}

}  // namespace game
