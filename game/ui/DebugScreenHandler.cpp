/*
 * Works on the save manager's live progress records and then has the screens that mirror them
 * redraw. LockEverything needs its order: flags first, then the garage and the labels, and the
 * save last. The managers and screens are looked up afresh in each call, and a missing one skips
 * the work that depends on it.
 */
#include "game/ui/DebugScreenHandler.h"

#include "engine/scenedata/ComponentType.h"
#include "game/core/SaveDataManager.h"
#include "game/ui/GarageScreenHandler.h"
#include "game/ui/IngameScreenHandler.h"
#include "game/ui/ScreenCalls.h"
#include "game/ui/UIManager.h"

#include <vector>

namespace game {
namespace {

// The garage shows whichever vehicle is on display again, with its buttons and the cash labels.
void RefreshGarage() {
    const UIManager* ui = UIManager::Instance.Get();
    if (GarageScreenHandler* garage = ui ? ui->garageScreen.Get() : nullptr) garage->UpdateGarageLayout(-1);
}

}  // namespace

void DebugScreenHandler::OpenSetup() {
    ui::HideBanner();
}

void DebugScreenHandler::LockEverything() {
    SaveDataManager* store = SaveDataManager::Instance.Get();
    if (!store) return;
    std::vector<bool>& owned = store->progress.unlockedCars;
    // Starts at 1 so that id 0 keeps its flag. With four entries, ids 1, 2 and 3 become false; an
    // empty list or a single entry is left as it is.
    for (std::size_t id = 1; id < owned.size(); ++id) owned[id] = false;
    RefreshGarage();
    UIManager::UpdateCompletedLabels();
    store->SaveData();
}

void DebugScreenHandler::ClearData() {
    UIManager::UpdateCashLabels();
    RefreshGarage();
    UIManager::UpdateCompletedLabels();
    const UIManager* ui = UIManager::Instance.Get();
    if (IngameScreenHandler* hud = ui ? ui->inGameScreen.Get() : nullptr) hud->UpdateInputMethod();
}

void DebugScreenHandler::Add100000Cash() {
    // Nothing else is called here, so any saving or label refresh has to come from
    // ChangeCashAmount itself.
    if (SaveDataManager* store = SaveDataManager::Instance.Get()) store->progress.ChangeCashAmount(100000);
}

CD_REGISTER_COMPONENT(DebugScreenHandler, UIScreenHandler);

void DebugScreenHandler::Describe(engine::ComponentType<DebugScreenHandler>& type) {
    type.Operation("LockEverything", &DebugScreenHandler::LockEverything)
        .Operation("ClearData", &DebugScreenHandler::ClearData)
        .Operation("Add100000Cash", &DebugScreenHandler::Add100000Cash);
}

}  // namespace game
