#pragma once
// One physics step of driving as the controls ask for it, and the tape that hears each step: a
// recording keeps them, a replay hands back the recorded ones instead. The tape lives in the scene's
// services; without one the controls drive alone.

#include "game/core/SettingsData.h"

namespace game {

struct DrivingStep {
    SettingsData::InputMethod method = SettingsData::InputMethod::Arrows;
    // The pedal value of the store, -1..1.
    float acceleration = 0.0f;
    // What the scheme steers with: the arrows' value, the wheel's clamped angle or the accelerometer's x.
    float steering = 0.0f;
    // The smoothed steering the step starts from; a replay sets it on its first step, so a run does not
    // depend on how the previous level was left.
    float previousSteer = 0.0f;
};

class DrivingTape {
  public:
    virtual ~DrivingTape() = default;
    // Called once per physics step while a vehicle is driven, before the step reaches the vehicle.
    virtual void Step(DrivingStep& step) = 0;
};

}  // namespace game
