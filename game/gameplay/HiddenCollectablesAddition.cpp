/*
 * Judges the task by counting the listed items whose isCollected flag is set. Completion, the
 * progress line and the tip all derive from that count, so they agree with each other, and nothing
 * is stored between calls.
 */
#include "game/gameplay/HiddenCollectablesAddition.h"

#include "engine/scenedata/ComponentType.h"
#include "game/gameplay/CollectableItem.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {

// An item that no longer exists counts as not collected while the list keeps its size, so a found
// item has to stay alive until the run is judged.
int HiddenCollectablesAddition::CollectedCount() const {
    return static_cast<int>(
        std::count_if(hiddenCollectables.begin(), hiddenCollectables.end(),
                      [](const auto& item) { return item.Get() && item.Get()->isCollected; }));
}

bool HiddenCollectablesAddition::IsCompleted() const {
    return CollectedCount() == static_cast<int>(hiddenCollectables.size());
}

// Always in the incomplete colour, found or not.
std::string HiddenCollectablesAddition::GetDescriptionAndStats() const {
    return Colored(false, fmt::format("Hidden Collectable collected: {}/{}", CollectedCount(),
                                      hiddenCollectables.size()));
}

std::string HiddenCollectablesAddition::GetTipIfNotCompleted() const {
    if (IsCompleted()) return {};
    // At least 1 here, since the completed case has returned: 5 listed and 3 found gives "You
    // missed 2 collectibles".
    const int missed = static_cast<int>(hiddenCollectables.size()) - CollectedCount();
    return fmt::format("You missed {} {} to earn an extra star.\n", missed,
                       missed >= 2 ? "collectibles" : "collectible");
}

CD_REGISTER_COMPONENT(HiddenCollectablesAddition, LevelAddition);

}  // namespace game
