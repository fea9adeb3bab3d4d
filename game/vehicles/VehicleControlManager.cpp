/*
 * Each physics step gathers the player's controls into one DrivingStep, passes it to the
 * DrivingTape if there is one, and then works out steering and pedals from that record and the
 * vehicle's speed. _steerInput carries the steering from one step to the next as the start of the
 * smoothing. The component that holds Instance is the one that feeds the vehicle; a duplicate
 * stays passive until it is gone.
 */
#include "game/vehicles/VehicleControlManager.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/VehicleController.h"
#include "engine/scenedata/ComponentType.h"
#include "game/core/GameManager.h"
#include "game/core/SaveDataManager.h"
#include "game/vehicles/InputControlManager.h"
#include "game/vehicles/SteeringWheelInput.h"
#include "game/vehicles/VehicleManager.h"

#include <algorithm>

namespace game {
namespace {

// Looked up afresh on each use, so a change of vehicle is followed at once; null without a roster
// or a driven vehicle.
engine::VehicleController* DrivenVehicle() {
    const VehicleManager* roster = VehicleManager::Instance.Get();
    return roster ? roster->currentVehicleController.Get() : nullptr;
}

}  // namespace

VehicleControlManager::Pedals VehicleControlManager::ShapePedals(float acceleration, float forwardSpeed,
                                                                 bool continuous) {
    const float forward = std::clamp(acceleration, 0.0f, 1.0f);
    const float reverse = std::clamp(-acceleration, 0.0f, 1.0f);
    // At most one of forward and reverse is above zero. Here -0.8 means brake 0.8, whatever the
    // speed if continuous is off, or while rolling forwards at 5 m/s if it is on.
    if (!continuous || forwardSpeed > kStandStill) return {forward, reverse};
    // Negative throttle is reverse drive: -0.8 at a standstill gives throttle -0.8 and no brake.
    if (reverse > kStandStill) return {-reverse, 0.0f};
    // Gas while rolling backwards brakes first: 0.8 at -3 m/s gives brake 0.8, and throttle only
    // once the speed is back to -0.1 or above.
    if (forward > kStandStill && forwardSpeed < -kStandStill) return {0.0f, forward};
    if (forward > kStandStill) return {forward, 0.0f};
    return {0.0f, 0.0f};
}

float VehicleControlManager::TiltTarget(float accelerationX) {
    // A reading of 0.3 gives 0.5; 0.9 is cut to 0.6 and gives 1.
    return std::clamp(accelerationX, -kFullTilt, kFullTilt) / kFullTilt;
}

void VehicleControlManager::Awake() {
    Instance.Claim(*this, engine::Duplicates::DestroyComponent);
}

void VehicleControlManager::OnEnable() {
    if (Instance != this) return;
    if (engine::Input* input = scene().GetSystem<engine::Input>()) input->SetGyroEnabled(true);
}

// A vehicle must not keep driving on the last pedal once nobody feeds it.
void VehicleControlManager::OnDisable() {
    // A duplicate on its way out must not zero the inputs the first instance is feeding.
    if (Instance != this) return;
    if (engine::VehicleController* vehicle = DrivenVehicle()) {
        vehicle->steerInput = 0.0f;
        vehicle->throttleInput = 0.0f;
        vehicle->brakeInput = 0.0f;
        vehicle->handbrakeInput = 0.0f;
    }
}

DrivingStep VehicleControlManager::ReadControls() const {
    using Method = SettingsData::InputMethod;
    DrivingStep step;
    step.previousSteer = _steerInput;
    const SaveDataManager* save = SaveDataManager::Instance.Get();
    const InputControlManager* store = InputControlManager::Instance.Get();
    step.acceleration = store ? store->GetValue(InputControlManager::Input::Acceleration) : 0.0f;
    if (!save || !store) {
        // Nothing to steer with: the wheel scheme's unsmoothed value keeps the steering where it is.
        step.method = Method::SteeringWheel;
        step.steering = _steerInput;
        return step;
    }
    step.method = save->settings.inputMethod;
    switch (step.method) {
        case Method::Tilt: {
            const engine::Input* input = scene().GetSystem<engine::Input>();
            // The raw reading is kept here; SteeringTarget scales it, so the tape deals in
            // unshaped controls.
            step.steering = input ? input->acceleration().x : 0.0f;
            break;
        }
        case Method::Arrows:
            step.steering = store->GetValue(InputControlManager::Input::Rotate);
            break;
        case Method::SteeringWheel: {
            const SteeringWheelInput* wheel = store->steeringWheelInput.Get();
            step.steering = wheel ? wheel->GetClampedValue() : 0.0f;
            break;
        }
    }
    return step;
}

// Uses only the step record, not _steerInput, so equal steps give equal steering. A held arrow
// starting from 0 gives 0.1, 0.19, then 0.271, closing in on 1 without a jump. The wheel is taken
// as it is.
float VehicleControlManager::SteeringTarget(const DrivingStep& step) {
    using Method = SettingsData::InputMethod;
    switch (step.method) {
        case Method::Tilt:
            return step.previousSteer + (TiltTarget(step.steering) - step.previousSteer) * kSteerSmoothing;
        case Method::Arrows:
            return step.previousSteer + (step.steering - step.previousSteer) * kSteerSmoothing;
        case Method::SteeringWheel:
            return step.steering;
    }
    return step.previousSteer;
}

void VehicleControlManager::FixedUpdate() {
    if (Instance != this || !GameManager::InLevel()) return;
    engine::VehicleController* vehicle = DrivenVehicle();
    const InputControlManager* store = InputControlManager::Instance.Get();
    if (!vehicle || !store) return;
    DrivingStep step = ReadControls();
    // Has to come between reading and shaping: steering and pedals below are both computed from
    // the step after the tape has had it.
    if (DrivingTape* tape = scene().services().Get<DrivingTape>()) tape->Step(step);
    _steerInput = SteeringTarget(step);
    const Pedals pedals = ShapePedals(step.acceleration, vehicle->ForwardSpeed(), continuousForwardAndReverse);
    vehicle->steerInput = _steerInput;
    vehicle->throttleInput = pedals.throttle;
    vehicle->brakeInput = pedals.brake;
    vehicle->handbrakeInput = 0.0f;
}

CD_REGISTER_COMPONENT(VehicleControlManager);

}  // namespace game
