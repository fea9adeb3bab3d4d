#pragma once
// The chase camera's controller: follows the driven vehicle from behind and above (SmoothFollow) or
// from in front looking back (SmoothFollowLookBehind), turning and rising smoothly on real time so it
// keeps settling while the game is paused. The roster sets its target and puts it back into
// SmoothFollow when a level loads. Obstacle avoidance and the mode hot keys are not here yet.

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"

#include <cstdint>

namespace game {

class VehicleCameraController : public engine::Component {
  public:
    enum class Mode : std::int32_t { SmoothFollow = 0, SmoothFollowLookBehind = 1 };

    Mode mode = Mode::SmoothFollowLookBehind;
    // What the camera follows: the driven vehicle's object.
    engine::Weak<engine::GameObject> target;
    // Horizontal distance behind the target and height above it, metres.
    float distance = 10.0f;
    float height = 5.0f;
    // The camera looks at height x viewHeightRatio above the target.
    float viewHeightRatio = 0.5f;
    // Smoothing rates of the camera's height and heading, per second.
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;

    void LateUpdate() override;
    // Puts the camera at its resting place behind the target at once.
    void Snap();

  private:
    void Follow(float deltaTime);

    engine::Weak<engine::GameObject> m_prevTarget;
    float _heading = 0.0f;
    float _height = 0.0f;

  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<VehicleCameraController>& type);
    CD_FIELDS(VehicleCameraController, mode, target, distance, height, viewHeightRatio, heightDamping,
              rotationDamping, m_prevTarget)
};

CD_ENUM(VehicleCameraController::Mode, SmoothFollow, SmoothFollowLookBehind)

}  // namespace game
