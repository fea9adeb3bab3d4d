/*
 * Binds the vehicle components to the names under which the type registry exposes them, pairing
 * each name with a member function or a read-only getter. The names are plain strings, so renaming
 * a C++ method leaves them as they are, while changing a string changes what callers must use.
 */
#include "game/vehicles/VehiclesTypes.h"

#include "engine/physics/VehicleController.h"
#include "engine/scenedata/ComponentType.h"
#include "game/vehicles/InputControlManager.h"
#include "game/vehicles/VehicleCameraController.h"
#include "game/vehicles/VehicleInfo.h"
#include "game/vehicles/VehicleManager.h"

namespace game {

// VehicleManager's private wrappers can be named here because its header declares this function a
// friend.
void RegisterVehiclesTypes(engine::TypeRegistry& types) {
    // The roster assigns vehicleId in Start from the list position; a value set elsewhere would
    // point at another vehicle's unlock flag, hence read-only.
    engine::RegisterType<VehicleInfo>(types, "VehicleInfo")
        .ReadOnly("vehicleId", [](const VehicleInfo& v) { return v.vehicleId; })
        .Operation("GetPrice", &VehicleInfo::GetPrice)
        .Operation("CanBuy", &VehicleInfo::CanBuy)
        .Operation("BuyCar", &VehicleInfo::BuyCar);
    // A position and a heading in degrees stand for the position and rotation; the star unlock answers
    // the id it unlocked last, or -1.
    engine::RegisterType<VehicleManager>(types, "VehicleManager")
        .Operation("SetVehicle", &VehicleManager::SetVehicle)
        .Operation("IsVehicleUnlocked", &VehicleManager::IsVehicleUnlocked)
        .Operation("InitVehicle", &VehicleManager::InitVehicle)
        .Operation("SetVehiclePosition", &VehicleManager::SetVehiclePositionAt)
        .Operation("BuyVehicle", &VehicleManager::BuyVehicle)
        .Operation("CheckCarsWithStarsPrice", &VehicleManager::CheckCarsWithStarsPriceId)
        .Operation("ReserVehicleState", &VehicleManager::ReserVehicleState);
    engine::RegisterType<VehicleCameraController>(types, "VehicleCameraController")
        .Operation("Snap", &VehicleCameraController::Snap);
    using Input = InputControlManager::Input;
    // inputsData builds a Values copy from the map, so reading it cannot change the store.
    engine::RegisterType<InputControlManager>(types, "InputControlManager")
        .ReadOnly("_inputsData", &InputControlManager::inputsData)
        .Operation("GetValue", &InputControlManager::GetValue)
        .Operation("SetValue",
                   static_cast<void (InputControlManager::*)(Input, float)>(&InputControlManager::SetValue))
        .Operation("ClearInputs", &InputControlManager::ClearInputs);
}

}  // namespace game
