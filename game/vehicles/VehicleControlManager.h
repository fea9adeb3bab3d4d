#pragma once
// Turns the driving controls into the driven vehicle's inputs once per physics step: the steering of the
// player's scheme (wheel, arrows or tilt), smoothed for arrows and tilt, and the pedals as throttle and
// brake. Nothing is sent while no level is played or no vehicle is driven.

#include "engine/core/Component.h"
#include "engine/core/SingletonSlot.h"
#include "engine/io/RecordFields.h"
#include "game/vehicles/DrivingTape.h"

namespace game {

class VehicleControlManager : public engine::Component {
  public:
    // The first instance; a later one destroys itself.
    static inline engine::SingletonSlot<VehicleControlManager> Instance;

    // Share of the remaining distance the arrow and tilt steering moves each physics step.
    static constexpr float kSteerSmoothing = 0.1f;
    // Accelerometer x (g) that steers fully.
    static constexpr float kFullTilt = 0.6f;
    // Speeds (m/s) and pedal travel below this count as standing still / not pressed.
    static constexpr float kStandStill = 0.1f;

    // The reverse pedal drives backwards from a stop (and the gas brakes while rolling backwards)
    // instead of only braking.
    bool continuousForwardAndReverse = false;

    struct Pedals {
        float throttle = 0.0f;
        float brake = 0.0f;
    };
    // The pedal value of the store (-1..1) as throttle and brake at the vehicle's signed forward speed.
    static Pedals ShapePedals(float acceleration, float forwardSpeed, bool continuous);
    // The steering the accelerometer's x reading (g) asks for, -1..1.
    static float TiltTarget(float accelerationX);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    float steerInput() const { return _steerInput; }

  private:
    // What the player's scheme asks for this step, before any tape hears it.
    DrivingStep ReadControls() const;
    // The steering the step's inputs lead to from its previous steering.
    static float SteeringTarget(const DrivingStep& step);

    // The smoothed steering, -1..1; kept across scheme changes so a switch continues from it.
    float _steerInput = 0.0f;

  public:
    CD_FIELDS(VehicleControlManager, continuousForwardAndReverse, _steerInput)
};

}  // namespace game
