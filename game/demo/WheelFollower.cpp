#include "game/demo/WheelFollower.h"

#include "engine/math/Rotation.h"
#include "engine/scenedata/ComponentType.h"

namespace demo {

void WheelFollower::LateUpdate() {
    const engine::VehicleController* v = vehicle.Get();
    if (!v) return;
    // The cylinder stands along Y; the axle is the wheel's X axis.
    const glm::quat upright = engine::FromEulerDegrees({0.0f, 0.0f, 90.0f});
    for (std::size_t i = 0; i < wheels.size() && static_cast<int>(i) < v->wheelCount(); ++i) {
        if (engine::GameObject* w = wheels[i].Get()) {
            const auto state = v->wheel(static_cast<int>(i));
            w->transform().SetPositionAndRotation(state.position, state.rotation * upright);
        }
    }
}

CD_REGISTER_COMPONENT(WheelFollower);

}  // namespace demo
