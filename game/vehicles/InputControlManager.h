#pragma once
// The driving controls' value store: on-screen buttons and the wheel write into it, the vehicle input
// reads it each physics step. The on-screen controls and the reading join with the driving input; here
// is the store and its clearing, which the session, the loading and the in-game screen call.

#include "engine/core/Component.h"
#include "engine/core/SingletonSlot.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"

#include <cstdint>
#include <map>

namespace game {

class InputControlManager : public engine::Component {
  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<InputControlManager>& type);

    enum class Input : std::uint8_t { Acceleration = 0, Rotate = 1 };

    // The first instance; a later one destroys itself.
    static inline engine::SingletonSlot<InputControlManager> Instance;

    void Awake() override;

    // The stored value; 0 for a key that is not there.
    float GetValue(Input input) const;
    void SetValue(Input input, float value);
    // Every stored value back to 0.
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
};

CD_RECORD(InputControlManager::Values, Acceleration, Rotate)

CD_ENUM(InputControlManager::Input, Acceleration, Rotate)

}  // namespace game
