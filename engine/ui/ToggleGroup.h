#pragma once
// Makes its enabled toggles exclusive: at most one is on, and, unless allowSwitchOff, exactly one once
// the group has started (the first one is turned on if none is, silently).

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/scenedata/ComponentTypeFwd.h"

#include <vector>

namespace engine {

class Toggle;

class ToggleGroup : public Component {
  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(ComponentType<ToggleGroup>& type);

    void Start() override { EnsureValidState(); }

    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

    bool AnyTogglesOn() const;
    // The toggles that are on (at most one after the group has settled).
    std::vector<Toggle*> ActiveToggles() const;
    // Turns every toggle off, even when switching off is not allowed.
    void SetAllTogglesOff(bool notify = true);
    // Turns the others off after toggle went on.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    // Keeps one toggle on when switching off is not allowed, and no more than one in any case.
    void EnsureValidState();

    // Toggles join while they are enabled (Toggle::SetGroup and their OnEnable/OnDisable call these).
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    std::size_t toggleCount() const { return toggles_.size(); }

  private:
    std::vector<Weak<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace engine
