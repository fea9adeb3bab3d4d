#pragma once
// A button of the garage's vehicle strip: picks its vehicle for the garage and the road, and carries a
// lock overlay while the vehicle is not owned. A locked vehicle stays selectable, so its price shows.

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"

namespace engine {
class Button;
}

namespace game {

class VehicleSelectButtonHandler : public engine::Component {
  public:
    int vehicleId = 0;
    // Shown exactly while the vehicle is locked.
    engine::Weak<engine::GameObject> lockImage;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The lock overlay follows the roster: on while the vehicle is not owned.
    void SetLockState();
    // Selects the vehicle (driven at once when owned) and puts it on display.
    void OnClickHandler();

  private:
    engine::Weak<engine::Button> _button;
    engine::Subscription _click;
    engine::Subscription _vehicleBought;

  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<VehicleSelectButtonHandler>& type);
    CD_FIELDS(VehicleSelectButtonHandler, vehicleId, lockImage, _button)
};

}  // namespace game
