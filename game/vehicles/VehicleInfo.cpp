/*
 * Prices a vehicle, tells whether the player can have it now, and records the unlock in the saved
 * progress. BuyCar tests neither funds nor ownership, so callers ask CanBuy first. Both index
 * unlockedCars with vehicleId, which the roster must have assigned by then.
 */
#include "game/vehicles/VehicleInfo.h"

#include "engine/core/Log.h"
#include "engine/physics/VehicleController.h"
#include "engine/scenedata/ComponentType.h"
#include "game/core/SaveDataManager.h"
#include "game/ui/CashFormat.h"

#include <fmt/format.h>

namespace game {

std::string VehicleInfo::GetPrice() const {
    const SaveDataManager* store = SaveDataManager::Instance.Get();
    switch (required) {
        case VehicleUnlockRequire::Stars:
            // Without a save store the earned count reads 0, as in "0/15".
            return fmt::format("{}/{}", store ? store->progress.TotalStars() : 0, amount);
        case VehicleUnlockRequire::Price:
            return FormatCash(amount);
    }
    return "Buy";
}

bool VehicleInfo::CanBuy() const {
    const SaveDataManager* store = SaveDataManager::Instance.Get();
    if (!store) return false;
    const ProgressData& progress = store->progress;
    // The sign is tested before the cast, as a negative id would become a huge index.
    if (vehicleId < 0 || static_cast<std::size_t>(vehicleId) >= progress.unlockedCars.size()) return false;
    if (progress.unlockedCars[static_cast<std::size_t>(vehicleId)]) return false;
    switch (required) {
        case VehicleUnlockRequire::Price:
            return progress.totalCash >= amount;
        case VehicleUnlockRequire::Stars:
            return progress.TotalStars() >= amount;
    }
    return false;
}

void VehicleInfo::BuyCar() {
    SaveDataManager* store = SaveDataManager::Instance.Get();
    if (!store) return;
    ProgressData& progress = store->progress;
    if (vehicleId < 0 || static_cast<std::size_t>(vehicleId) >= progress.unlockedCars.size()) {
        engine::Log::Error("VehicleInfo.BuyCar: vehicle {} has no entry among the {} unlockable vehicles",
                           vehicleId, progress.unlockedCars.size());
        return;
    }
    // Stars are a threshold and are not spent; only a cash price is deducted.
    if (required == VehicleUnlockRequire::Price) progress.ChangeCashAmount(-amount);
    progress.unlockedCars[static_cast<std::size_t>(vehicleId)] = true;
    // Saved once both changes are made, so payment and unlock are stored together.
    store->SaveData();
}

CD_REGISTER_COMPONENT(VehicleInfo);

void VehicleInfo::Describe(engine::ComponentType<VehicleInfo>& type) {
    type.ReadOnly("vehicleId", [](const VehicleInfo& v) { return v.vehicleId; })
        .Operation("GetPrice", &VehicleInfo::GetPrice)
        .Operation("CanBuy", &VehicleInfo::CanBuy)
        .Operation("BuyCar", &VehicleInfo::BuyCar);
}

}  // namespace game
