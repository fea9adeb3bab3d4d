#pragma once
// The keyboard and gamepad as driving controls: named inputs bound in the engine's input map, written
// into the same value store the on-screen pedals and arrows use. A change of a binding's reading is a
// press or a release there, so the last control touched wins and letting go clears it, as on screen.
// In the tilt scheme the steering keys and stick stand for the accelerometer's x reading instead.

#include "engine/core/Component.h"
#include "engine/io/RecordFields.h"

namespace game {

class DesktopDrivingInput : public engine::Component {
  public:
    // The names the bindings go by in the input map (state().controls.axes shows them).
    static constexpr const char* kAccelerate = "Accelerate";
    static constexpr const char* kSteer = "Steer";

    void Awake() override;
    void OnDestroy() override;
    // Both, so a press reaches the store before the frame's physics steps and in frames without one.
    void FixedUpdate() override { Apply(); }
    void Update() override { Apply(); }

  private:
    void Apply();

    // The readings last written, so an unchanged reading leaves the on-screen controls alone.
    float _accelerate = 0.0f;
    float _steer = 0.0f;

  public:
    CD_FIELDS(DesktopDrivingInput, _accelerate, _steer)
};

}  // namespace game
