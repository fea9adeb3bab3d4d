/*
 * Judges the time task against LevelManager's clock, read afresh on each call, so a task met early
 * in a level is lost once the time runs out.
 */
#include "game/gameplay/TimeAddition.h"

#include "engine/scenedata/ComponentType.h"
#include "game/gameplay/LevelManager.h"
#include "game/ui/TimeFormat.h"

#include <fmt/format.h>

namespace game {
namespace {

float CurrentTime() {
    const LevelManager* levels = LevelManager::Instance.Get();
    return levels ? levels->currentTime : 0.0f;
}

}  // namespace

bool TimeAddition::IsCompleted() const {
    // Reaching the target exactly is too late. Without a level manager the time is 0.
    return CurrentTime() < timeToComplete;
}

std::string TimeAddition::GetDescriptionAndStats() const {
    return Colored(IsCompleted(), "Hidden timer beaten: " + FormatMinutesSeconds(timeToComplete));
}

std::string TimeAddition::GetTipIfNotCompleted() const {
    if (IsCompleted()) return {};
    // A target of 30 and a time of 32.5 give "2.50 seconds".
    return fmt::format("If you finished {:.2f} seconds faster you would've earned an extra star.\n",
                       CurrentTime() - timeToComplete);
}

CD_REGISTER_COMPONENT(TimeAddition, LevelAddition);

}  // namespace game
