/*
 * Judges the task by comparing carId with the roster's selected vehicle and builds its texts from
 * that vehicle's model name. Without a roster the task counts as not completed and the name is
 * empty.
 */
#include "game/gameplay/CertainCarAddition.h"

#include "engine/scenedata/ComponentType.h"
#include "game/vehicles/VehicleInfo.h"
#include "game/vehicles/VehicleManager.h"

namespace game {

std::string CertainCarAddition::Model() const {
    const VehicleManager* roster = VehicleManager::Instance.Get();
    const VehicleInfo* vehicle = roster ? roster->Vehicle(carId) : nullptr;
    return vehicle ? vehicle->model : std::string();
}

// Compares ids alone, so it does not check that the roster knows carId.
bool CertainCarAddition::IsCompleted() const {
    const VehicleManager* roster = VehicleManager::Instance.Get();
    return roster && roster->SelectedVehicleId == carId;
}

// Always in the incomplete colour, used or not.
std::string CertainCarAddition::GetDescriptionAndStats() const {
    return Colored(false, "Required car for level: " + Model());
}

std::string CertainCarAddition::GetTipIfNotCompleted() const {
    if (IsCompleted()) return {};
    return "If you completed level with " + Model() + " you would've earned an extra star.\n";
}

CD_REGISTER_COMPONENT(CertainCarAddition, LevelAddition);

}  // namespace game
