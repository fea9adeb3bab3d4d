/*
 * Connects one button to the vehicle roster and the garage screen. A click goes to the roster's
 * selection first and then to the garage's display. The lock overlay is worked out from the roster
 * in Start and again when the garage reports a purchase. The two subscriptions live for different
 * spans: clicks while the component is enabled, purchases from Start until destruction.
 */
#include "game/ui/VehicleSelectButtonHandler.h"

#include "engine/core/GameObject.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/ui/Button.h"
#include "game/ui/GarageScreenHandler.h"
#include "game/ui/ScreenCalls.h"
#include "game/ui/UIManager.h"
#include "game/vehicles/VehicleManager.h"

namespace game {
namespace {

// Null when there is no UI manager or it has no garage screen, so callers check the result each
// time.
GarageScreenHandler* Garage() {
    const UIManager* ui = UIManager::Instance.Get();
    return ui ? ui->garageScreen.Get() : nullptr;
}

}  // namespace

void VehicleSelectButtonHandler::Awake() {
    _button = GetComponent<engine::Button>();
}

void VehicleSelectButtonHandler::Start() {
    SetLockState();
    if (GarageScreenHandler* garage = Garage())
        _vehicleBought = garage->OnVehicleBought.Subscribe(*this, &VehicleSelectButtonHandler::SetLockState);
}

// The click is attached only while the button is shown, so a hidden strip never changes the selection.
void VehicleSelectButtonHandler::OnEnable() {
    // Relies on Awake having filled _button; without a Button component nothing is subscribed.
    if (engine::Button* button = _button.Get())
        _click = button->onClick.Subscribe(*this, &VehicleSelectButtonHandler::OnClickHandler);
}

void VehicleSelectButtonHandler::OnDisable() {
    _click.Release();
}

void VehicleSelectButtonHandler::OnDestroy() {
    _vehicleBought.Release();
}

void VehicleSelectButtonHandler::SetLockState() {
    const VehicleManager* roster = VehicleManager::Instance.Get();
    // A missing roster counts as locked, so the overlay is shown.
    ui::Show(lockImage, !(roster && roster->IsVehicleUnlocked(vehicleId)));
}

void VehicleSelectButtonHandler::OnClickHandler() {
    if (VehicleManager* roster = VehicleManager::Instance.Get()) roster->SetVehicle(vehicleId);
    if (GarageScreenHandler* garage = Garage()) garage->SetGarageVehicle(vehicleId);
}

CD_REGISTER_COMPONENT(VehicleSelectButtonHandler);

void VehicleSelectButtonHandler::Describe(engine::ComponentType<VehicleSelectButtonHandler>& type) {
    type.Operation("SetLockState", &VehicleSelectButtonHandler::SetLockState)
        .Operation("OnClickHandler", &VehicleSelectButtonHandler::OnClickHandler);
}

}  // namespace game
