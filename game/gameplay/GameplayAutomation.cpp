/*
 * Publishes snapshots of the running level and its course as two registry sections. A read of
 * "level" starts at the level manager, then adds the clock text from the in-game screen, the data
 * and tasks of the level's handler, and the hit points. Each read looks the managers up afresh
 * through their singleton slots. An absent object gives a marker, a null, an empty text or a
 * left-out key, so the section can be read before a level is loaded.
 */
#include "game/gameplay/GameplayAutomation.h"

#include "engine/automation/AutomationRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/gameplay/CourseAutomation.h"
#include "game/gameplay/HPManager.h"
#include "game/gameplay/LevelHandler.h"
#include "game/gameplay/LevelManager.h"
#include "game/ui/IngameScreenHandler.h"
#include "game/ui/UIManager.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {

using nlohmann::json;

// Walks from the UI manager to the in-game screen to its time text; a break anywhere in that chain
// gives an empty string.
std::string ClockText() {
    const UIManager* ui = UIManager::Instance.Get();
    const IngameScreenHandler* hud = ui ? ui->inGameScreen.Get() : nullptr;
    const engine::Text* text = hud ? hud->timeText.Get() : nullptr;
    return text ? text->text() : std::string();
}

// Stars and tips are worked out at the moment of reading, as if the run ended now. For a level
// without tasks StarsEarned also logs an error on each read.
json Handler(const LevelHandler* level) {
    if (!level) return nullptr;
    return json{{"basicScore", level->basicScore},
                {"reward", level->reward},
                {"map", level->map},
                {"nextLevelId", level->nextLevelId},
                {"tasks", level->additions().size()},
                {"StarsEarned", level->StarsEarned()},
                {"GetTips", level->GetTips()}};
}

json Level() {
    const LevelManager* levels = LevelManager::Instance.Get();
    if (!levels) return json{{"present", false}};
    const engine::GameObject* map = levels->currentMap();
    json out{{"present", true},
             {"selectedLevelId", levels->selectedLevelId},
             {"isLevelInProgress", levels->isLevelInProgress},
             {"loading", levels->loading()},
             {"currentScore", levels->currentScore},
             {"currentTime", levels->currentTime},
             {"clock", ClockText()},
             {"InterstitialWaitTime", levels->InterstitialWaitTime},
             {"currentSessionLevelCompleted", levels->currentSessionLevelCompleted},
             {"isTriple", levels->isTriple},
             {"isFirstTimeCompleted", levels->isFirstTimeCompleted()},
             {"level", levels->currentLevel() ? json(levels->currentLevel()->name()) : json()},
             {"map", map ? json(map->name()) : json()},
             {"handler", Handler(levels->currentLevelHandler.Get())}};
    // Without an HPManager the key "hp" is left out rather than set to null, so a script has to
    // test for it.
    if (const HPManager* hp = HPManager::Instance.Get()) {
        out["hp"] = json{{"current", hp->currentHp()},
                         {"hits", hp->hpHits},
                         {"onCooldown", hp->isOnCooldown()},
                         {"cooldownLeft", hp->currentCooldownTime()}};
    }
    return out;
}

}  // namespace

// The lambdas capture nothing and find their managers when called, so registration does not need a
// manager to exist yet.
void RegisterGameplayAutomation(engine::AutomationRegistry& registry) {
    registry.AddSection("level", [] { return Level(); });
    registry.AddSection("course", [] { return CourseState(); });
}

}  // namespace game
