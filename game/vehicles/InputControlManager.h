#pragma once
// The driving controls' value store: the on-screen pedals and arrows, the keyboard and the gamepad write
// into it, the vehicle input reads it each physics step; the wheel it names is read there too. The
// session, the level loading and the in-game screen clear it so no pedal stays pressed across a change.

#include "engine/core/Component.h"
#include "engine/core/SingletonSlot.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"

#include <cstdint>
#include <map>

namespace game {

class SteeringWheelInput;

class InputControlManager : public engine::Component {
  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<InputControlManager>& type);

    enum class Input : std::uint8_t { Acceleration = 0, Rotate = 1 };

    // The first instance; a later one destroys itself.
    static inline engine::SingletonSlot<InputControlManager> Instance;

    // The on-screen wheel the wheel scheme steers with.
    engine::Weak<SteeringWheelInput> steeringWheelInput;

    void Awake() override;

    // The stored value; 0 for a key that is not there.
    float GetValue(Input input) const;
    void SetValue(Input input, float value);
    // Every stored value back to 0, and the wheel let go and centred.
    void ClearInputs();
    // ClearInputs on the live store, if there is one.
    static void ClearAll();

    // The store as inspect shows it.
    struct Values {
        float Acceleration = 0.0f;
        float Rotate = 0.0f;
    };
    Values inputsData() const { return {GetValue(Input::Acceleration), GetValue(Input::Rotate)}; }

  private:
    std::map<Input, float> _inputsData;

  public:
    CD_FIELDS(InputControlManager, steeringWheelInput)
};

CD_RECORD(InputControlManager::Values, Acceleration, Rotate)

CD_ENUM(InputControlManager::Input, Acceleration, Rotate)

}  // namespace game
