#pragma once
// Keeps the drawn wheels of a vehicle on its physics: each frame every wheel object takes the pose the
// vehicle reports for the wheel of that index.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/physics/VehicleController.h"

#include <vector>

namespace demo {

class WheelFollower : public engine::Component {
  public:
    engine::Weak<engine::VehicleController> vehicle;
    std::vector<engine::Weak<engine::GameObject>> wheels;  // in the vehicle definition's wheel order

    void LateUpdate() override;

    CD_FIELDS(WheelFollower, vehicle, wheels)
};

}  // namespace demo
