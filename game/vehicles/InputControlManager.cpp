/*
 * Keeps one float per driving input in a map that writers overwrite, so the last write wins. Awake
 * claims the shared instance and seeds both inputs with 0. ClearAll reaches the store through that
 * instance, for callers that hold no pointer to it.
 */
#include "game/vehicles/InputControlManager.h"
#include "engine/scenedata/ComponentType.h"

namespace game {

void InputControlManager::Awake() {
    // A duplicate leaves here without seeding its map, since the claim has it destroyed.
    if (!Instance.Claim(*this, engine::Duplicates::DestroyComponent)) return;
    _inputsData[Input::Acceleration] = 0.0f;
    _inputsData[Input::Rotate] = 0.0f;
}

float InputControlManager::GetValue(Input input) const {
    const auto it = _inputsData.find(input);
    return it == _inputsData.end() ? 0.0f : it->second;
}

void InputControlManager::SetValue(Input input, float value) {
    _inputsData[input] = value;
}

void InputControlManager::ClearInputs() {
    // Binds by reference so the zeros land in the map itself; the keys stay in place.
    for (auto& [input, value] : _inputsData) value = 0.0f;
}

void InputControlManager::ClearAll() {
    if (InputControlManager* store = Instance.Get()) store->ClearInputs();
}

CD_REGISTER_COMPONENT(InputControlManager);

void InputControlManager::Describe(engine::ComponentType<InputControlManager>& type) {
    using Input = InputControlManager::Input;
    type.ReadOnly("_inputsData", &InputControlManager::inputsData)
        .Operation("GetValue", &InputControlManager::GetValue)
        .Operation("SetValue",
                   static_cast<void (InputControlManager::*)(Input, float)>(&InputControlManager::SetValue))
        .Operation("ClearInputs", &InputControlManager::ClearInputs);
}

}  // namespace game
