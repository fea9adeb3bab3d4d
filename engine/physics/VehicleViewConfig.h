#pragma once
// How the chase camera frames a vehicle: a look-at point, a view distance, height and damping. Sits on
// the vehicle's object; VehicleController adds one when its definition has a view.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Weak.h"
#include "engine/scenedata/ComponentTypeFwd.h"

namespace engine {

class VehicleViewConfig : public Component {
  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(ComponentType<VehicleViewConfig>& type);

    Weak<GameObject> lookAtPoint;  // the object the camera aims at; empty aims at the vehicle itself
    float viewDistance = 8.0f;     // horizontal distance behind the look-at point, metres
    float viewHeight = 3.5f;       // height above it, metres
    float viewDamping = 3.0f;      // heading smoothing rate, 1/s

    // The look-at point's Transform, or null when none is set (or it was destroyed).
    Transform* lookAtTransform() const {
        GameObject* o = lookAtPoint.Get();
        return o ? &o->transform() : nullptr;
    }
};

}  // namespace engine
