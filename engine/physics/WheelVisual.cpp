/*
 * Poses a drawn wheel from the vehicle's physics wheel in LateUpdate, on top of the local rotation
 * saved in Awake.
 */
#include "engine/physics/WheelVisual.h"

#include "engine/core/GameObject.h"
#include "engine/scenedata/ComponentType.h"

namespace engine {

void WheelVisual::Awake() {
    rest_ = transform().localRotation();
}

VehicleController* WheelVisual::followed() {
    if (VehicleController* v = vehicle.Get()) return v;
    VehicleController* found = gameObject().GetComponentInParent<VehicleController>();
    // Kept so the parent search is repeated only while the reference is empty.
    vehicle = found;
    return found;
}

void WheelVisual::LateUpdate() {
    const VehicleController* v = followed();
    if (!v || wheelIndex < 0 || wheelIndex >= v->wheelCount()) return;
    const VehicleController::WheelState state = v->wheel(wheelIndex);
    // The resting rotation stands on the right so it applies to the mesh before the wheel's pose.
    transform().SetPositionAndRotation(state.position, state.rotation * rest_);
}

CD_REGISTER_COMPONENT(WheelVisual);

}  // namespace engine
