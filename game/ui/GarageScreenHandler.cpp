/*
 * Turns a vehicle id into what the garage shows. SetGarageVehicle switches the display models,
 * writes the title and passes the id to UpdateGarageButtons, which asks the vehicle manager about
 * ownership. The id on display is not stored: the active model is the only record of it, and
 * UpdateGarageLayout reads it back from there. OpenSetup prepares the surroundings and leaves the
 * choice of vehicle alone.
 */
#include "game/ui/GarageScreenHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/DUZ_Manager.h"
#include "game/ui/ScreenCalls.h"
#include "game/ui/UIManager.h"
#include "game/vehicles/VehicleInfo.h"
#include "game/vehicles/VehicleManager.h"

namespace game {
namespace {

const VehicleInfo* Vehicle(int id) {
    const VehicleManager* roster = VehicleManager::Instance.Get();
    return roster ? roster->Vehicle(id) : nullptr;
}

}  // namespace

void GarageScreenHandler::OpenSetup() {
    ui::Show(garage, true);
    const bool inGame = ui::IsInGame();
    if (inGame) {
        // Over a level the level's banner goes first, so the top banner below is a fresh request.
        ui::EnableInGameCamera(false);
        ui::HideBanner();
    }
    ui::ShowTopBanner();
    DUZ_Manager::RefreshBanners(0, 2, true, nullptr);
    ui::Show(menuHeader, !inGame);
    ui::Show(ingameHeader, inGame);
    ui::PlayAlone(SoundManager::Sound::MainMenu, 1.0f, true);
}

void GarageScreenHandler::SetGarageVehicle(int carId) {
    for (const auto& model : garageVehicles) ui::Show(model, false);
    // An id outside the list, such as -1, leaves no model on display, because the loop above has
    // already switched them off.
    if (carId >= 0 && static_cast<std::size_t>(carId) < garageVehicles.size())
        ui::Show(garageVehicles[carId], true);
    const VehicleInfo* vehicle = Vehicle(carId);
    // Without a manager or a record for this id, the title and the buttons keep what they showed
    // before.
    if (!vehicle) return;
    ui::Write(ui::IsInGame() ? ingameVehicleTitle : menuVehicleTitle, vehicle->model);
    UpdateGarageButtons(carId);
}

void GarageScreenHandler::UpdateGarageButtons(int vehicleId) {
    const VehicleManager* roster = VehicleManager::Instance.Get();
    const VehicleInfo* vehicle = Vehicle(vehicleId);
    if (!roster || !vehicle) return;
    if (roster->IsVehicleUnlocked(vehicleId)) {
        ui::Show(playButton, true);
        ui::Show(buyButton, false);
        return;
    }
    if (engine::Text* text = buyButtonText.Get()) text->SetText(vehicle->GetPrice());
    if (engine::Image* icon = buyButtonIcon.Get()) {
        // A requirement other than these two leaves the icon's sprite unchanged.
        if (vehicle->required == VehicleUnlockRequire::Stars) icon->SetSprite(starIcon);
        if (vehicle->required == VehicleUnlockRequire::Price) icon->SetSprite(priceIcon);
    }
    ui::Show(buyButton, true);
    ui::Show(playButton, false);
}

void GarageScreenHandler::UpdateGarageLayout(int vehicleId) {
    if (vehicleId == -1) {
        // Tests each model's own switch, so a hidden garage root does not affect the search. With
        // models 0 and 1 off and 2 on, -1 becomes 2; with none on it stays -1.
        for (std::size_t i = 0; i < garageVehicles.size(); ++i) {
            const engine::GameObject* model = garageVehicles[i].Get();
            if (model && model->activeSelf()) {
                vehicleId = static_cast<int>(i);
                break;
            }
        }
    }
    SetGarageVehicle(vehicleId);
    // Raised on each call, also for the debug screen's refresh, so a listener must not take it as
    // proof of a purchase.
    if (OnVehicleBought.Count() > 0) OnVehicleBought.Raise();
    UIManager::UpdateCashLabels();
    // Repeats the update made inside SetGarageVehicle, now after the listeners have run, so
    // ownership they changed shows too.
    UpdateGarageButtons(vehicleId);
}

CD_REGISTER_COMPONENT(GarageScreenHandler, UIScreenHandler);

void GarageScreenHandler::Describe(engine::ComponentType<GarageScreenHandler>& type) {
    type.Operation("SetGarageVehicle", &GarageScreenHandler::SetGarageVehicle)
        .Operation("UpdateGarageButtons", &GarageScreenHandler::UpdateGarageButtons)
        .Operation("UpdateGarageLayout", &GarageScreenHandler::UpdateGarageLayout)
        .Binding("OnVehicleBought", &GarageScreenHandler::OnVehicleBought);
}

}  // namespace game
