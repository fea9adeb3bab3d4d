/*
 * Wraps a task's line in rich-text colour tags, picking the colour by completion.
 */
#include "game/gameplay/LevelAddition.h"

namespace game {

std::string LevelAddition::Colored(bool completed, const std::string& text) {
    return std::string("<color=") + (completed ? completedTextColor : incompletedTextColor) + ">" + text +
           "</color>";
}

}  // namespace game
