/*
 * Moves the camera after its target by keeping a smoothed heading and height between frames and
 * rebuilding the pose from them. Reset seeds both from the camera's present pose. UpdateCamera
 * then moves them part of the way to the target's values, places the camera around the aim point
 * and turns it to the look-at point. When a vehicle is followed and the controller has collisions
 * on, Unblocked may pull the position in before the pose is written.
 */
#include "game/vehicles/CameraSmoothFollow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/VehicleController.h"
#include "engine/physics/VehicleViewConfig.h"
#include "game/vehicles/VehicleCameraController.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace game {

// From 350 to 10 the difference is -340, which becomes 20 after adding 360, so t = 0.5 gives 360
// instead of swinging back through 180. A difference of exactly 180 stays positive.
float LerpAngle(float a, float b, float t) {
    float delta = std::fmod(b - a, 360.0f);
    if (delta < 0.0f) delta += 360.0f;
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * std::clamp(t, 0.0f, 1.0f);
}

void CameraSmoothFollow::SetViewConfig(const engine::VehicleViewConfig& viewConfig) {
    distance = viewConfig.viewDistance;
    height = viewConfig.viewHeight;
    rotationDamping = viewConfig.viewDamping;
}

void CameraSmoothFollow::Initialize(engine::Transform& self) {
    state_.m_camera = self.gameObject().GetComponent<engine::Camera>();
}

void CameraSmoothFollow::Reset(engine::Transform& self, engine::Transform* target, const glm::vec3&) {
    if (!target) return;
    // The look-at point of a vehicle's view is a child of the vehicle.
    engine::VehicleController* vehicle =
        target->gameObject().GetComponentInParent<engine::VehicleController>();
    state_.m_vehicle = vehicle;
    // The view line starts close to the vehicle, so its own colliders could otherwise block it at
    // once.
    filter_.ignore = vehicle ? vehicle->colliders() : std::vector<const engine::Collider*>{};
    state_.m_selfRotationAngle = self.heading();
    state_.m_selfHeight = self.position().y;
}

void CameraSmoothFollow::UpdateCamera(engine::Transform& self, engine::Transform* target,
                                      const glm::vec3& targetOffset, float deltaTime) {
    if (!target) return;
    const glm::vec3 aim = target->position() + targetOffset;
    state_.m_smoothTargetAngle = target->heading() + (lookBehind ? 180.0f : 0.0f);
    const float wantedHeight = aim.y + height;
    // The fraction is rate times frame time: a damping of 3 and a frame of 0.02 s close 6% of the
    // remaining angle. On a long frame the clamp in LerpAngle lands on the target angle instead of
    // overshooting.
    state_.m_selfRotationAngle =
        LerpAngle(state_.m_selfRotationAngle, state_.m_smoothTargetAngle, rotationDamping * deltaTime);
    state_.m_selfHeight +=
        (wantedHeight - state_.m_selfHeight) * std::clamp(heightDamping * deltaTime, 0.0f, 1.0f);

    const float heading = glm::radians(state_.m_selfRotationAngle);
    // Heading 0 has sine 0 and cosine 1, so the camera sits at distance towards negative z from
    // the aim point; 180 puts it on the other side. The smoothed height then replaces y.
    glm::vec3 position = aim - glm::vec3(std::sin(heading), 0.0f, std::cos(heading)) * distance;
    position.y = state_.m_selfHeight;
    const glm::vec3 lookAt = aim + glm::vec3(0.0f, height * viewHeightRatio, 0.0f);
    if (state_.m_vehicle.Get() && controller && controller->cameraCollisions)
        position = Unblocked(lookAt, position);
    self.SetPositionAndRotation(position, engine::LookRotation(lookAt - position));
}

glm::vec3 CameraSmoothFollow::Unblocked(const glm::vec3& lookAt, const glm::vec3& wanted) {
    engine::PhysicsWorld* world = controller->scene().GetSystem<engine::PhysicsWorld>();
    if (!world) return wanted;
    filter_.layerMask = controller->collisionMask;
    if (filter_.ignore.empty()) {
        // The vehicle had no body yet at Reset (not awake then).
        if (const engine::VehicleController* vehicle = state_.m_vehicle.Get())
            filter_.ignore = vehicle->colliders();
    }
    engine::RaycastHit hit;
    const engine::Camera* camera = state_.m_camera.Get();
    if (!camera) return world->Linecast(lookAt, wanted, hit, filter_) ? hit.point : wanted;
    const glm::vec3 toCamera = wanted - lookAt;
    const float length = glm::length(toCamera);
    const float reach = length - camera->nearClipPlane;
    // Leaves the position alone when the camera is no farther away than the near plane. The
    // negated test also catches NaN, and a zero length never reaches the division below.
    if (!(reach > 0.0f)) return wanted;
    const glm::vec3 direction = toCamera / length;
    // A sphere as wide as the near plane's half height keeps the near plane itself out of the obstacle.
    const float radius = camera->nearClipPlane * camera->TanHalfFieldOfView() + 0.1f;
    // With no hit the camera still stops one near-plane distance short: a length of 10 and a near
    // plane of 0.3 give 9.7.
    const float travelled =
        world->SphereCast(lookAt, radius, direction, reach, hit, filter_) ? hit.distance : reach;
    return lookAt + direction * travelled;
}

}  // namespace game
