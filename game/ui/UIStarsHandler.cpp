/*
 * Turns a star count into shown and hidden star objects, with the count either passed in or looked
 * up by level in the save data.
 */
#include "game/ui/UIStarsHandler.h"

#include "engine/core/GameObject.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/ui/Image.h"
#include "game/core/SaveDataManager.h"

#include <algorithm>

namespace game {

void UIStarsHandler::SetStars(int count) {
    // A list shorter than three is used as far as it goes, so no index runs past its end.
    const std::size_t used = std::min<std::size_t>(completedStars.size(), 3);
    for (std::size_t i = 0; i < used; ++i) {
        // With a count of 2, stars 0 and 1 are shown and star 2 is hidden. The cast keeps the
        // comparison signed, so a negative count hides them all.
        if (engine::GameObject* star = completedStars[i].Get()) star->SetActive(static_cast<int>(i) < count);
    }
}

void UIStarsHandler::AutoSetStars(int levelId) {
    const SaveDataManager* store = SaveDataManager::Instance.Get();
    SetStars(store ? store->progress.GetLevelStars(levelId) : 0);
}

CD_REGISTER_COMPONENT(UIStarsHandler);

void UIStarsHandler::Describe(engine::ComponentType<UIStarsHandler>& type) {
    type.Operation("SetStars", &UIStarsHandler::SetStars)
        .Operation("AutoSetStars", &UIStarsHandler::AutoSetStars);
}

}  // namespace game
