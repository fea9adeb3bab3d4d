#pragma once
// Makes a vehicle's drawn body lean on its suspension: it rolls towards the side whose springs are more
// compressed and pitches towards the loaded axle (braking dips the nose), by a small, damped angle. Only
// the drawing moves; the physics body is untouched. Sits on the object that groups the body's meshes.

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/physics/VehicleController.h"
#include "engine/scenedata/ComponentTypeFwd.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {

class VehicleBodyLean : public Component {
  public:
    // The vehicle whose suspension leans this body; empty finds the nearest one above this object.
    Weak<VehicleController> vehicle;
    float degreesPerMetre = 80.0f;  // lean per metre of compression difference between the sides
    float maxAngle = 4.0f;          // degrees, either way
    float damping = 8.0f;           // how fast the lean follows the suspension, 1/s

    // Current roll (positive lowers the left side) and pitch (positive lowers the nose), degrees.
    float roll() const { return roll_; }
    float pitch() const { return pitch_; }

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    glm::quat rest_{1.0f, 0.0f, 0.0f, 0.0f};
    float roll_ = 0.0f;
    float pitch_ = 0.0f;

  public:
    static void Describe(ComponentType<VehicleBodyLean>& type);
    CD_FIELDS(VehicleBodyLean, vehicle, degreesPerMetre, maxAngle, damping)
};

}  // namespace engine
