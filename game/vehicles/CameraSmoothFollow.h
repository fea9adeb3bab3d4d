#pragma once
// The chase camera's follow mode: behind the target (or in front, looking back), turning with the
// target's heading and rising with its height at damped rates, looking at a point above the target, and
// pulled in front of whatever blocks the view of the vehicle.

#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/physics/RaycastHit.h"
#include "game/vehicles/CameraMode.h"

namespace engine {
class Camera;
class VehicleController;
}  // namespace engine

namespace game {

// Unity-style angle interpolation: from a towards b by the fraction t (clamped to 0..1), the short way
// round 360 degrees. The result is not wrapped into [0, 360).
float LerpAngle(float a, float b, float t);

class CameraSmoothFollow : public CameraMode {
  public:
    explicit CameraSmoothFollow(bool behind = false) : lookBehind(behind) {}

    float distance = 10.0f;        // horizontal distance from the target, metres
    float height = 5.0f;           // height above the target, metres
    float viewHeightRatio = 0.5f;  // the camera looks at height x this above the target
    bool lookBehind = false;       // in front of the vehicle, looking back
    float heightDamping = 2.0f;    // smoothing rate of the camera's height, 1/s
    float rotationDamping = 3.0f;  // smoothing rate of the camera's heading, 1/s

    // The smoothing state, shown by inspect.
    struct State {
        engine::Weak<engine::VehicleController> m_vehicle;
        engine::Weak<engine::Camera> m_camera;
        float m_smoothTargetAngle = 0.0f;  // degrees
        float m_selfRotationAngle = 0.0f;  // degrees
        float m_selfHeight = 0.0f;         // metres
    };
    const State& state() const { return state_; }

    void SetViewConfig(const engine::VehicleViewConfig& viewConfig) override;
    void Initialize(engine::Transform& self) override;
    void Reset(engine::Transform& self, engine::Transform* target, const glm::vec3& targetOffset) override;
    void UpdateCamera(engine::Transform& self, engine::Transform* target, const glm::vec3& targetOffset,
                      float deltaTime) override;

    CD_FIELDS(CameraSmoothFollow, hotKey, distance, height, viewHeightRatio, lookBehind, heightDamping,
              rotationDamping)

  private:
    // Where the view from lookAt to wanted is first blocked by something other than the vehicle.
    glm::vec3 Unblocked(const glm::vec3& lookAt, const glm::vec3& wanted);

    State state_;
    // The vehicle's own colliders, gathered at Reset so the per-frame queries allocate nothing.
    engine::QueryFilter filter_;
};

CD_RECORD(CameraSmoothFollow::State, m_vehicle, m_camera, m_smoothTargetAngle, m_selfRotationAngle,
          m_selfHeight)

}  // namespace game
