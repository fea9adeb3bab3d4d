#pragma once
// The vehicle roster: every vehicle is in the scene from the start. It knows which one is selected in
// the garage and which one is driven, places the driven one at a level's start, points the chase
// camera at it, and unlocks vehicles: bought for cash in the garage, or by themselves once the player's
// stars reach their price.

#include "engine/core/Component.h"
#include "engine/core/SingletonSlot.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <utility>
#include <vector>

namespace engine {
class VehicleController;
}  // namespace engine

namespace game {

class VehicleCameraController;
class VehicleInfo;

class VehicleManager : public engine::Component {
  public:
    // The first instance; a later one destroys itself.
    static inline engine::SingletonSlot<VehicleManager> Instance;

    // Scene values: the vehicle the garage shows at start-up, the roster in id order, the chase camera.
    int defaultCarId = 0;
    std::vector<engine::Weak<VehicleInfo>> vehicles;
    engine::Weak<VehicleCameraController> cameraController;
    // The vehicle being driven: none until an unlocked vehicle is first selected.
    engine::Weak<engine::VehicleController> currentVehicleController;
    // The vehicle chosen in the garage; it may be a locked one.
    int SelectedVehicleId = 0;

    void Awake() override;
    void Start() override;

    // Selects vehicle id; an unlocked one becomes the driven vehicle, a locked one is only selected.
    void SetVehicle(int id);
    bool IsVehicleUnlocked(int id) const;
    // Makes the selected vehicle the driven one; during a level it takes the previous one's place.
    void InitVehicle();
    // Moves the driven vehicle there and stops it.
    void SetVehiclePosition(const glm::vec3& position, const glm::quat& rotation);
    // Buys the selected vehicle when the player can afford it; otherwise nothing changes.
    void BuyVehicle();
    // Unlocks every star-priced vehicle the player's stars now reach: whether any was unlocked, and the
    // id of the last one in roster order.
    std::pair<bool, int> CheckCarsWithStarsPrice();
    // The chase camera back in its normal mode, for a level's start.
    void ReserVehicleState();

    // The roster entry of id, or null (logged) for an id outside the roster.
    VehicleInfo* Vehicle(int id) const;
    // The roster id of the driven vehicle, -1 for none.
    int DrivenVehicleId() const;

  private:
    // Scene data and scripts: a position and a heading in degrees; the unlocked id, or -1.
    void SetVehiclePositionAt(float x, float y, float z, float heading);
    int CheckCarsWithStarsPriceId();

  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<VehicleManager>& type);
    CD_FIELDS(VehicleManager, defaultCarId, vehicles, cameraController, currentVehicleController,
              SelectedVehicleId)
};

}  // namespace game
