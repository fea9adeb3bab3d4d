/*
 * Shows a stored control setting as the toggle that is on. Awake joins the toggles to the row's
 * group, then Start reads the settings, turns the setting into an index through StoredIndex and
 * switches that toggle on through SetToggleItem. The group has to be in place first, since it is
 * what switches the other toggles off.
 */
#include "game/ui/ToggleGroupHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/core/SaveDataManager.h"
#include "game/core/SettingsData.h"

namespace game {

// The returned numbers are positions in toggles, so the scene's order must match them: right hand
// is 0 and left hand is 1. A group value outside the enum matches no case and gives nullopt.
std::optional<int> ToggleGroupHandler::StoredIndex(ControlsToggleGroup group, const SettingsData& settings) {
    switch (group) {
        case ControlsToggleGroup::InputMethod:
            return static_cast<int>(settings.inputMethod);
        case ControlsToggleGroup::InputsSize:
            return static_cast<int>(settings.inputsSize);
        case ControlsToggleGroup::InputHand:
            return settings.isInputHandRight ? 0 : 1;
    }
    return std::nullopt;
}

void ToggleGroupHandler::Awake() {
    engine::ToggleGroup* row = GetComponent<engine::ToggleGroup>();
    if (!row) return;
    for (const auto& entry : toggles) {
        // A toggle that already has a group keeps it.
        if (engine::Toggle* toggle = entry.Get(); toggle && !toggle->group()) toggle->SetGroup(row);
    }
}

void ToggleGroupHandler::Start() {
    const SaveDataManager* store = SaveDataManager::Instance.Get();
    // Without a save store the row shows what a default-constructed SettingsData holds.
    const SettingsData settings = store ? store->settings : SettingsData{};
    const std::optional<int> index = StoredIndex(group, settings);
    if (!index) {
        engine::Log::Error("ToggleGroupHandler on '{}': unknown group {} (InputMethod 0, InputsSize 1 or "
                           "InputHand 2); the row does not start",
                           gameObject().path(), static_cast<int>(group));
        SetEnabled(false);
        return;
    }
    SetToggleItem(*index);
}

void ToggleGroupHandler::SetToggleItem(int index) {
    // The sign is tested before the cast, as -1 would turn into a huge size_t. An index out of
    // range and an entry whose toggle is gone both give null and share the error below.
    engine::Toggle* toggle =
        index >= 0 && static_cast<std::size_t>(index) < toggles.size() ? toggles[index].Get() : nullptr;
    if (!toggle) {
        engine::Log::Error("ToggleGroupHandler on '{}': no toggle {} among its {}", gameObject().path(), index,
                           toggles.size());
        return;
    }
    toggle->SetIsOnWithoutNotify(true);
}

CD_REGISTER_COMPONENT(ToggleGroupHandler);

void ToggleGroupHandler::Describe(engine::ComponentType<ToggleGroupHandler>& type) {
    type.Operation("SetToggleItem", &ToggleGroupHandler::SetToggleItem);
}

}  // namespace game
