/*
 * Turns one level id into a tile that is locked or playable, judged from the saved progress. Awake
 * caches the button; enabling subscribes to its click, reapplies the lock and then refreshes the
 * stars, and disabling drops the subscription. A click hands the level id to LevelManager.
 */
#include "game/ui/LevelSelectButtonHandler.h"

#include "engine/core/GameObject.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/ui/Button.h"
#include "game/core/SaveDataManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/ui/UIStarsHandler.h"

namespace game {

void LevelSelectButtonHandler::Awake() {
    _button = GetComponent<engine::Button>();
}

void LevelSelectButtonHandler::OnEnable() {
    if (engine::Button* button = _button.Get())
        _clicked = button->onClick.Subscribe(*this, &LevelSelectButtonHandler::OnClickHandler);
    // Has to come before the overlay test below, which reads the active flag that SetLockState
    // writes.
    SetLockState();
    // A locked tile keeps the stars it showed: the overlay covers them.
    const engine::GameObject* lock = lockImage.Get();
    if (!(lock && lock->activeSelf())) {
        if (UIStarsHandler* stars = _starsHandler.Get()) stars->AutoSetStars(levelId);
    }
}

void LevelSelectButtonHandler::OnDisable() {
    _clicked.Release();
}

bool LevelSelectButtonHandler::locked() const {
    const SaveDataManager* store = SaveDataManager::Instance.Get();
    const int opened = store ? store->progress.LevelsOpened() : 0;
    // With 3 levels opened, level 4 is playable (3 + 1 < 4 is false) and level 5 is locked.
    // Without a save store the count is 0, which leaves level 1 playable.
    return levelId <= 0 || opened + 1 < levelId;
}

void LevelSelectButtonHandler::SetLockState() {
    const bool isLocked = locked();
    if (engine::GameObject* lock = lockImage.Get()) lock->SetActive(isLocked);
    if (engine::Button* button = _button.Get()) button->SetInteractable(!isLocked);
}

void LevelSelectButtonHandler::OnClickHandler() {
    if (LevelManager* levels = LevelManager::Instance.Get()) levels->SetLevel(levelId, true);
}

CD_REGISTER_COMPONENT(LevelSelectButtonHandler);

void LevelSelectButtonHandler::Describe(engine::ComponentType<LevelSelectButtonHandler>& type) {
    // The scene data names the tile's star row as "starsHandler".
    type.Field("starsHandler", &LevelSelectButtonHandler::_starsHandler)
        .ReadOnly("locked", &LevelSelectButtonHandler::locked)
        .Operation("SetLockState", &LevelSelectButtonHandler::SetLockState)
        .Operation("OnClickHandler", &LevelSelectButtonHandler::OnClickHandler);
}

}  // namespace game
