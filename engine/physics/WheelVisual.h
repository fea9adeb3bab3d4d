#pragma once
// A drawn wheel that follows one wheel of a vehicle: each frame it takes that wheel's pose from the
// physics (suspension travel, steering angle and spin about the axle), keeping the mesh's own resting
// rotation. Without a vehicle (a showroom model) it stays where the scene data put it.

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/physics/VehicleController.h"
#include "engine/scenedata/ComponentTypeFwd.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {

class WheelVisual : public Component {
  public:
    // The vehicle whose wheel this draws; empty finds the nearest VehicleController above this object.
    Weak<VehicleController> vehicle;
    // Index into the vehicle definition's wheels.
    int wheelIndex = 0;

    // The vehicle followed (vehicle, or the one found above), or null.
    VehicleController* followed();

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    glm::quat rest_{1.0f, 0.0f, 0.0f, 0.0f};  // the mesh's local rotation with the axle along +X

  public:
    CD_FIELDS(WheelVisual, vehicle, wheelIndex)
};

}  // namespace engine
