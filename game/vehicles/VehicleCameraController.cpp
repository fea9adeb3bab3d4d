#include "game/vehicles/VehicleCameraController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/scenedata/ComponentType.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// The shortest turn from one heading to another, degrees in (-180, 180].
float HeadingDelta(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

}  // namespace

void VehicleCameraController::LateUpdate() {
    Follow(time().unscaledDeltaTime());
}

void VehicleCameraController::Snap() {
    m_prevTarget.Reset();
    Follow(0.0f);
}

void VehicleCameraController::Follow(float deltaTime) {
    engine::GameObject* followed = target.Get();
    if (!followed) return;
    const engine::Transform& t = followed->transform();
    const float wanted = t.heading() + (mode == Mode::SmoothFollowLookBehind ? 180.0f : 0.0f);
    const float wantedHeight = t.position().y + height;
    if (m_prevTarget.Get() != followed) {
        // A new target: no smoothing from where the old one was.
        _heading = wanted;
        _height = wantedHeight;
        m_prevTarget = followed;
    } else {
        _heading += HeadingDelta(_heading, wanted) * std::min(1.0f, rotationDamping * deltaTime);
        _height += (wantedHeight - _height) * std::min(1.0f, heightDamping * deltaTime);
    }
    const float radians = glm::radians(_heading);
    const glm::vec3 back(-std::sin(radians), 0.0f, -std::cos(radians));
    const glm::vec3 eye(t.position().x + back.x * distance, _height, t.position().z + back.z * distance);
    const glm::vec3 lookAt = t.position() + glm::vec3(0.0f, height * viewHeightRatio, 0.0f);
    transform().SetPositionAndRotation(eye, engine::LookRotation(lookAt - eye));
}

CD_REGISTER_COMPONENT(VehicleCameraController);

void VehicleCameraController::Describe(engine::ComponentType<VehicleCameraController>& type) {
    type.Operation("Snap", &VehicleCameraController::Snap);
}

}  // namespace game
