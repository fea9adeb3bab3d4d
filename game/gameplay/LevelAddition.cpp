/*
 * Supplies the colour wrapper that tasks share for their description lines, and registers the
 * three task queries on the base type so that they can be invoked by name.
 */
#include "game/gameplay/LevelAddition.h"
#include "engine/scenedata/ComponentType.h"

namespace game {

// The text goes in unescaped, so rich-text tags inside it remain part of the result.
std::string LevelAddition::Colored(bool completed, const std::string& text) {
    return std::string("<color=") + (completed ? completedTextColor : incompletedTextColor) + ">" + text +
           "</color>";
}

CD_REGISTER_COMPONENT(LevelAddition);

void LevelAddition::Describe(engine::ComponentType<LevelAddition>& type) {
    type.Operation("IsCompleted", &LevelAddition::IsCompleted)
        .Operation("GetDescriptionAndStats", &LevelAddition::GetDescriptionAndStats)
        .Operation("GetTipIfNotCompleted", &LevelAddition::GetTipIfNotCompleted);
}

}  // namespace game
