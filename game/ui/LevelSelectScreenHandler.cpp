#include "game/ui/LevelSelectScreenHandler.h"

#include "engine/core/GameObject.h"
#include "engine/scenedata/ComponentType.h"
#include "game/core/SaveDataManager.h"
#include "game/ui/ScreenCalls.h"

namespace game {

// The top banner and the cross-promotion slot 1 join here with the ad manager and the cross-promotion
// system.
void LevelSelectScreenHandler::OpenSetup() {
    const bool inGame = ui::IsInGame();
    if (engine::GameObject* header = menuHeader.Get()) header->SetActive(!inGame);
    if (engine::GameObject* header = ingameHeader.Get()) header->SetActive(inGame);
    ui::HideBanner();
    engine::GameObject* comingSoon = comingSoonSprite.Get();
    const SaveDataManager* store = SaveDataManager::Instance.Get();
    if (comingSoon && !comingSoon->activeSelf() && store &&
        store->progress.LevelsOpened() == store->progress.totalLevels) {
        comingSoon->SetActive(true);
    }
}

CD_REGISTER_COMPONENT(LevelSelectScreenHandler, UIScreenHandler);

}  // namespace game
