/*
 * Holds weak references to its registered toggles and enforces exclusivity by calling back into
 * Toggle::Set. Toggle reports going on through NotifyToggleOn, which sets the others to off, and
 * asks AnyTogglesOn whether it may go off. EnsureValidState settles the toggles silently, since
 * their states may conflict before that.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/scenedata/ComponentType.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    // Entries whose toggle is gone are swept here, which also keeps them out of toggleCount().
    std::erase_if(toggles_, [](const Weak<Toggle>& t) { return !t; });
    if (std::none_of(toggles_.begin(), toggles_.end(),
                     [&](const Weak<Toggle>& t) { return t.Get() == &toggle; }))
        toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Weak<Toggle>& t) { return !t || t.Get() == &toggle; });
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Weak<Toggle>& t) {
        const Toggle* toggle = t.Get();
        return toggle && toggle->isOn();
    });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& t : toggles_) {
        if (Toggle* toggle = t.Get(); toggle && toggle->isOn()) out.push_back(toggle);
    }
    return out;
}

// The given toggle must already be on and registered. Otherwise, without allowSwitchOff, an active
// toggle being turned off here could find no other on and turn itself back on.
void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Copy: a handler of onValueChanged may join or leave the group.
    const std::vector<Weak<Toggle>> toggles = toggles_;
    for (const auto& t : toggles) {
        Toggle* other = t.Get();
        if (!other || other == &toggle || !other->isOn()) continue;
        other->Set(false, notify);
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allowed = allowSwitchOff_;
    // Without this, Toggle::Set would turn the last toggle back on; the caller's setting returns
    // after the loop.
    allowSwitchOff_ = true;
    const std::vector<Weak<Toggle>> toggles = toggles_;
    for (const auto& t : toggles) {
        if (Toggle* toggle = t.Get()) toggle->Set(false, notify);
    }
    allowSwitchOff_ = allowed;
}

void ToggleGroup::EnsureValidState() {
    // Swept first, so that front() below is a live toggle.
    std::erase_if(toggles_, [](const Weak<Toggle>& t) { return !t; });
    if (!allowSwitchOff_ && !AnyTogglesOn() && !toggles_.empty()) {
        if (Toggle* first = toggles_.front().Get()) first->SetIsOnWithoutNotify(true);
        return;
    }
    const std::vector<Toggle*> on = ActiveToggles();
    // The earliest registered toggle that is on wins: with A off and B and C on, B stays on.
    if (on.size() > 1) NotifyToggleOn(*on.front(), false);
}

CD_REGISTER_COMPONENT(ToggleGroup);

void ToggleGroup::Describe(ComponentType<ToggleGroup>& type) {
    type.Property("allowSwitchOff", &ToggleGroup::allowSwitchOff, &ToggleGroup::SetAllowSwitchOff)
        .Operation("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
}

}  // namespace engine
