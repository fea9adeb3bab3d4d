#pragma once
// The chase camera: sits on the in-game camera and, after every frame's updates, runs its active mode —
// SmoothFollow behind the driven vehicle or SmoothFollowLookBehind in front of it, looking back — on real
// frame time by default, so it keeps settling while the game is paused. The roster sets its target and
// puts it back into SmoothFollow when a level loads; C cycles the modes, each mode's hot key picks it.

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/scenedata/ComponentTypeFwd.h"
#include "game/vehicles/CameraSmoothFollow.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <string>

namespace engine {
class Rigidbody;
}

namespace game {

class VehicleCameraController : public engine::Component {
  public:
    enum class Mode : std::int32_t { SmoothFollow = 0, SmoothFollowLookBehind = 1 };
    static constexpr int kModeCount = 2;

    Mode mode = Mode::SmoothFollowLookBehind;
    // What the camera follows: the driven vehicle's object (a vehicle's look-at point replaces it).
    engine::Weak<engine::GameObject> target;
    // Aim at the target body's centre of mass rather than its origin.
    bool followCenterOfMass = true;
    // Smooth on real frame time, so the camera keeps settling while the time scale is 0.
    bool useUnscaledTime = true;
    // Keep obstacles out of the view, testing these layers (every one but layer 2).
    bool cameraCollisions = true;
    engine::LayerMask collisionMask = ~engine::LayerBit(2);
    engine::Key changeCameraKey = engine::Key::C;
    CameraSmoothFollow smoothFollow{false};
    CameraSmoothFollow smoothFollowLookBehind{true};

    // The next mode, wrapping after the last; only while the controller is enabled.
    void NextCameraMode();
    // Back to SmoothFollow (the roster's level start).
    void ResetCameraState();
    // Resets the active mode from the camera's present pose; only while the controller is enabled.
    void ResetCamera();
    // Every mode adopts the vehicle's framing.
    void SetViewConfig(const engine::VehicleViewConfig& viewConfig);
    // The same from the object at path (scripts and scene data name a vehicle); logs when it has none.
    void SetViewConfigOf(const std::string& path);
    // Puts the camera at once where the active mode settles (a level's start: no glide from the garage).
    void Snap();

    // The active mode object, and the modes in Mode order (empty slots until the controller is enabled).
    CameraMode* activeMode() const;
    engine::Transform* targetTransform() const;
    const glm::vec3& targetOffset() const { return m_targetOffset; }

  protected:
    void OnEnable() override;
    void LateUpdate() override;

  private:
    void AcquireTarget();
    void ComputeTargetOffset();
    void Step(float deltaTime);

    engine::Weak<engine::GameObject> m_transform;
    Mode m_prevMode = Mode::SmoothFollowLookBehind;
    std::array<CameraMode*, kModeCount> m_cameraModes{};
    engine::Weak<engine::GameObject> m_prevTarget;
    engine::Weak<engine::Rigidbody> m_targetRigidbody;
    glm::vec3 m_localTargetOffset{0.0f};
    glm::vec3 m_targetOffset{0.0f};

  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<VehicleCameraController>& type);
    CD_FIELDS(VehicleCameraController, mode, target, followCenterOfMass, useUnscaledTime, cameraCollisions,
              collisionMask, changeCameraKey, smoothFollow, smoothFollowLookBehind)
};

CD_ENUM(VehicleCameraController::Mode, SmoothFollow, SmoothFollowLookBehind)

}  // namespace game
