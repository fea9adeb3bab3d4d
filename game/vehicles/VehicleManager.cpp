/*
 * Holds the vehicle roster and switches the driven vehicle. SelectedVehicleId is the current
 * choice and may still be locked, while currentVehicleController is the vehicle in use, set by
 * InitVehicle once SetVehicle or BuyVehicle finds the choice unlocked. Start has to number the
 * entries before anything is bought, because VehicleInfo looks up its saved unlock by that number.
 * The camera's target is changed along with the vehicle.
 */
#include "game/vehicles/VehicleManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleController.h"
#include "engine/scenedata/ComponentType.h"
#include "game/core/GameManager.h"
#include "game/core/SaveDataManager.h"
#include "game/ui/GarageScreenHandler.h"
#include "game/ui/UIManager.h"
#include "game/vehicles/VehicleCameraController.h"
#include "game/vehicles/VehicleInfo.h"

#include <glm/gtc/constants.hpp>

namespace game {
namespace {

void RefreshGarage(int vehicleId) {
    const UIManager* ui = UIManager::Instance.Get();
    if (GarageScreenHandler* garage = ui ? ui->garageScreen.Get() : nullptr)
        garage->UpdateGarageLayout(vehicleId);
}

}  // namespace

void VehicleManager::Awake() {
    Instance.Claim(*this, engine::Duplicates::DestroyComponent);
}

void VehicleManager::Start() {
    if (Instance != this) return;
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
        VehicleInfo* vehicle = vehicles[i].Get();
        if (!vehicle) {
            engine::Log::Error("VehicleManager: roster entry {} names no vehicle", i);
            // An empty entry keeps its place, so the ids of those after it still equal their
            // roster index.
            continue;
        }
        // All vehicles start switched off; InitVehicle turns on the chosen one, and only within a
        // level.
        if (engine::VehicleController* controller = vehicle->controller.Get())
            controller->gameObject().SetActive(false);
        vehicle->vehicleId = static_cast<int>(i);
    }
    SetVehicle(0);
}

// Null has two causes: an id outside the roster, which is logged, and an entry that names no
// vehicle, which is not logged here.
VehicleInfo* VehicleManager::Vehicle(int id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= vehicles.size()) {
        engine::Log::Error("VehicleManager: no vehicle {} in the roster of {}", id, vehicles.size());
        return nullptr;
    }
    return vehicles[static_cast<std::size_t>(id)].Get();
}

int VehicleManager::DrivenVehicleId() const {
    const engine::VehicleController* driven = currentVehicleController.Get();
    if (!driven) return -1;
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
        const VehicleInfo* vehicle = vehicles[i].Get();
        if (vehicle && vehicle->controller.Get() == driven) return static_cast<int>(i);
    }
    return -1;
}

void VehicleManager::SetVehicle(int id) {
    // Recorded even for a locked vehicle, since BuyVehicle acts on this selection.
    SelectedVehicleId = id;
    if (IsVehicleUnlocked(id)) InitVehicle();
}

bool VehicleManager::IsVehicleUnlocked(int id) const {
    const SaveDataManager* store = SaveDataManager::Instance.Get();
    // With no saved progress to ask, the first vehicle alone counts as unlocked.
    if (!store) return id == 0;
    const std::vector<bool>& unlocked = store->progress.unlockedCars;
    if (id < 0 || static_cast<std::size_t>(id) >= unlocked.size()) {
        engine::Log::Error("VehicleManager: vehicle {} has no entry among the {} unlockable vehicles", id,
                           unlocked.size());
        return false;
    }
    return unlocked[static_cast<std::size_t>(id)];
}

void VehicleManager::InitVehicle() {
    const VehicleInfo* selected = Vehicle(SelectedVehicleId);
    engine::VehicleController* next = selected ? selected->controller.Get() : nullptr;
    if (!next) return;
    engine::VehicleController* previous = currentVehicleController.Get();
    currentVehicleController = next;
    if (VehicleCameraController* camera = cameraController.Get()) camera->target = &next->gameObject();
    // Outside a level only the choice and the camera target change. Choosing the same vehicle
    // again stops here too, otherwise it would be switched off and lose its speed.
    if (!GameManager::InLevel() || previous == next) return;
    if (previous) {
        previous->gameObject().SetActive(false);
        // currentVehicleController already names the new vehicle, so this moves that one to where
        // the old one stood.
        SetVehiclePosition(previous->transform().position(), previous->transform().rotation());
    }
    // Switched on last, so it does not appear at its former place first.
    next->gameObject().SetActive(true);
}

void VehicleManager::SetVehiclePosition(const glm::vec3& position, const glm::quat& rotation) {
    engine::VehicleController* driven = currentVehicleController.Get();
    if (!driven) return;
    driven->transform().SetPositionAndRotation(position, rotation);
    if (engine::Rigidbody* body = driven->rigidbody()) {
        // Without this the vehicle would carry its old motion into the new place.
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
}

void VehicleManager::SetVehiclePositionAt(float x, float y, float z, float heading) {
    // The heading turns about the vertical y axis: 90 swings +z round to +x.
    SetVehiclePosition({x, y, z}, glm::angleAxis(glm::radians(heading), glm::vec3(0.0f, 1.0f, 0.0f)));
}

void VehicleManager::BuyVehicle() {
    VehicleInfo* selected = Vehicle(SelectedVehicleId);
    if (!selected || !selected->CanBuy()) return;
    // The purchase comes before the refresh, so the garage is laid out with the vehicle unlocked;
    // InitVehicle then puts it to use.
    selected->BuyCar();
    RefreshGarage(SelectedVehicleId);
    InitVehicle();
}

// Unlocks every star vehicle within reach in one pass, since stars are not used up. With 10 stars
// and prices of 5 and 8 at ids 2 and 4, both unlock and the result is {true, 4}. A second call
// gives {false, 0}, because CanBuy refuses what is already unlocked. The flag is needed because 0
// is also a valid id.
std::pair<bool, int> VehicleManager::CheckCarsWithStarsPrice() {
    std::pair<bool, int> result{false, 0};
    for (const auto& entry : vehicles) {
        VehicleInfo* vehicle = entry.Get();
        if (!vehicle || vehicle->required != VehicleUnlockRequire::Stars || !vehicle->CanBuy()) continue;
        vehicle->BuyCar();
        RefreshGarage(SelectedVehicleId);
        result = {true, vehicle->vehicleId};
    }
    return result;
}

int VehicleManager::CheckCarsWithStarsPriceId() {
    const auto [unlocked, id] = CheckCarsWithStarsPrice();
    return unlocked ? id : -1;
}

// Sets the mode only; the camera resets itself when its next Step notices the change.
void VehicleManager::ReserVehicleState() {
    if (VehicleCameraController* camera = cameraController.Get())
        camera->mode = VehicleCameraController::Mode::SmoothFollow;
}

CD_REGISTER_COMPONENT(VehicleManager);

void VehicleManager::Describe(engine::ComponentType<VehicleManager>& type) {
    // A position and a heading in degrees stand for the position and rotation; the star unlock answers
    // the id it unlocked last, or -1.
    type.Operation("SetVehicle", &VehicleManager::SetVehicle)
        .Operation("IsVehicleUnlocked", &VehicleManager::IsVehicleUnlocked)
        .Operation("InitVehicle", &VehicleManager::InitVehicle)
        .Operation("SetVehiclePosition", &VehicleManager::SetVehiclePositionAt)
        .Operation("BuyVehicle", &VehicleManager::BuyVehicle)
        .Operation("CheckCarsWithStarsPrice", &VehicleManager::CheckCarsWithStarsPriceId)
        .Operation("ReserVehicleState", &VehicleManager::ReserVehicleState);
}

}  // namespace game
