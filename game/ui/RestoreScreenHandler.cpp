#include "game/ui/RestoreScreenHandler.h"

#include "engine/scenedata/ComponentType.h"
#include "engine/ui/Text.h"
#include "game/gameplay/HPManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/ui/ScreenCalls.h"

namespace game {

// The screen's own square banner (Android only) joins here with the ad manager.
void RestoreScreenHandler::OpenSetup() {
    ui::SetPause(true);
    ui::HideBanner();
    ui::PlayAlone(SoundManager::Sound::CarBroken, 0.75f, false);
    _canClickButtons = true;
}

void RestoreScreenHandler::CloseSetup() {
    _canClickButtons = false;
    ui::StopSound();
    ui::HideBanner();
}

template <class F>
void RestoreScreenHandler::Click(F&& call) {
    if (!_canClickButtons) return;
    _canClickButtons = false;
    call();
    _canClickButtons = true;
}

void RestoreScreenHandler::QuickRepair() {
    Click([] {
        if (HPManager* hp = HPManager::Instance.Get()) hp->QuickRepair();
    });
}

void RestoreScreenHandler::Retry() {
    Click([] {
        if (LevelManager* levels = LevelManager::Instance.Get()) levels->RestartLevel(true);
    });
}

void RestoreScreenHandler::SkipLevel() {
    Click([] {
        if (LevelManager* levels = LevelManager::Instance.Get()) levels->SkipLevel();
    });
}

CD_REGISTER_COMPONENT(RestoreScreenHandler, UIScreenHandler);

void RestoreScreenHandler::Describe(engine::ComponentType<RestoreScreenHandler>& type) {
    type.Operation("QuickRepair", &RestoreScreenHandler::QuickRepair)
        .Operation("Retry", &RestoreScreenHandler::Retry)
        .Operation("SkipLevel", &RestoreScreenHandler::SkipLevel);
}

}  // namespace game
