#pragma once
// One row of the control settings: its toggles, in option order, show the stored setting of their group
// (scheme, size or hand) when the row starts. Choosing another toggle is the toggles' own binding. The
// toggles join the ToggleGroup on the row's object, so one choice of a row is on at a time.

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class Toggle;
}

namespace game {

struct SettingsData;

class ToggleGroupHandler : public engine::Component {
  public:
    // Which stored setting the row shows.
    enum class ControlsToggleGroup : std::int32_t { InputMethod = 0, InputsSize = 1, InputHand = 2 };

    std::vector<engine::Weak<engine::Toggle>> toggles;
    ControlsToggleGroup group = ControlsToggleGroup::InputMethod;

    // Puts the toggles in the row's ToggleGroup (the option template cannot name its row).
    void Awake() override;
    // Selects the stored setting's toggle; a group this row does not know is an error and the row stays
    // as it is (the component disables itself).
    void Start() override;

    // Switches toggles[index] on without its change notification, so showing a setting does not save it
    // again (the toggle group switches the others off silently too).
    void SetToggleItem(int index);

    // The toggle index of the stored setting for group; none for a group value this row does not know.
    static std::optional<int> StoredIndex(ControlsToggleGroup group, const SettingsData& settings);

  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<ToggleGroupHandler>& type);
    CD_FIELDS(ToggleGroupHandler, toggles, group)
};
CD_ENUM(ToggleGroupHandler::ControlsToggleGroup, InputMethod, InputsSize, InputHand)

}  // namespace game
