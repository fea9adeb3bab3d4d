/*
 * Prepares the level select each time it opens: the header follows ui::IsInGame, the top banner is
 * requested, and the coming-soon object is switched on once the saved progress has reached its
 * total.
 */
#include "game/ui/LevelSelectScreenHandler.h"

#include "engine/core/GameObject.h"
#include "engine/scenedata/ComponentType.h"
#include "game/ads/DUZ_Manager.h"
#include "game/core/SaveDataManager.h"
#include "game/ui/ScreenCalls.h"

namespace game {

void LevelSelectScreenHandler::OpenSetup() {
    const bool inGame = ui::IsInGame();
    ui::Show(menuHeader, !inGame);
    ui::Show(ingameHeader, inGame);
    ui::HideBanner();
    ui::ShowTopBanner();
    DUZ_Manager::RefreshBanners(0, 1, true, nullptr);
    engine::GameObject* comingSoon = comingSoonSprite.Get();
    const SaveDataManager* store = SaveDataManager::Instance.Get();
    // The counts must be equal: 20 opened of 20 switches it on, 19 of 20 does not. Nothing here
    // switches it off again.
    if (comingSoon && !comingSoon->activeSelf() && store &&
        store->progress.LevelsOpened() == store->progress.totalLevels) {
        comingSoon->SetActive(true);
    }
}

CD_REGISTER_COMPONENT(LevelSelectScreenHandler, UIScreenHandler);

void LevelSelectScreenHandler::Describe(engine::ComponentType<LevelSelectScreenHandler>& type) {
    type.Operation("OpenSetup", &LevelSelectScreenHandler::OpenSetup);
}

}  // namespace game
