#pragma once
// One vehicle of the roster: its physics, its display name and its price in cash or in stars.

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"

#include <cstdint>
#include <string>

namespace engine {
class VehicleController;
}

namespace game {

// How a vehicle unlocks: bought for cash, or by itself once the player's stars reach its price.
enum class VehicleUnlockRequire : std::int32_t { Price = 0, Stars = 1 };
CD_ENUM(VehicleUnlockRequire, Price, Stars)

class VehicleInfo : public engine::Component {
  public:
    // The vehicle itself.
    engine::Weak<engine::VehicleController> controller;
    // Display name, in the garage and in the task texts.
    std::string model;
    VehicleUnlockRequire required = VehicleUnlockRequire::Price;
    // Cash, or stars needed.
    int amount = 0;

    // Index in the roster; assigned by the roster at start-up.
    int vehicleId = 0;

    // The buy button's label: "7/15" (stars earned / needed), "12,500" (cash), "Buy" otherwise.
    std::string GetPrice() const;
    // Not unlocked yet, and the player has the cash or the stars.
    bool CanBuy() const;
    // Pays a cash price, unlocks the vehicle and saves.
    void BuyCar();

    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<VehicleInfo>& type);
    CD_FIELDS(VehicleInfo, controller, model, required, amount)
};

}  // namespace game
