/*
 * Keeps an on/off state in step with its graphic, its group and its listeners. Clicks and both
 * public setters end in Set, which stores the state, lets an active group overrule it or turn
 * others off, updates the graphic and raises the event last. Registration with the group follows
 * enabling and disabling, while the link to the group itself is kept.
 */
#include "engine/ui/Toggle.h"

#include "engine/scenedata/ComponentType.h"
#include "engine/ui/ClickSound.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get()) {
        g->RegisterToggle(*this);
        // Toggles switched off here raise their own events; this one raises none, as its state has
        // not changed.
        if (isOn_) g->NotifyToggleOn(*this, true);
    }
    UpdateGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Setting the same group again skips this, and RegisterToggle then ignores the duplicate.
    if (ToggleGroup* old = group_.Get(); old && old != group) old->UnregisterToggle(*this);
    group_ = group;
    if (group && isActiveAndEnabled()) {
        group->RegisterToggle(*this);
        if (isOn_) group->NotifyToggleOn(*this, true);
    }
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    UpdateGraphic();
}

void Toggle::Set(bool on, bool notify) {
    const bool before = isOn_;
    // Stored before the group is asked, so AnyTogglesOn sees the new state. Clicking off the only
    // toggle on finds none on, and the state goes back to true below.
    isOn_ = on;
    ToggleGroup* g = group_.Get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // The last toggle on stays on when the group does not allow switching off.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            isOn_ = true;
            g->NotifyToggleOn(*this, notify);
        }
    }
    UpdateGraphic();
    // A toggle the group kept on equals its earlier state, so nothing is raised.
    if (notify && isOn_ != before) onValueChanged.Raise(isOn_);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& /*event*/) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    PlayClickSound(scene(), clickSound);
    SetIsOn(!isOn_);
}

CD_REGISTER_COMPONENT(Toggle, Selectable);

void Toggle::Describe(ComponentType<Toggle>& type) {
    // Data sets the state the control starts in: no change is announced.
    type.Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)
        .Binding("onValueChanged", &Toggle::onValueChanged)
        .Operation("SetIsOn", &Toggle::SetIsOn)
        .Reference<ToggleGroup>("group", &Toggle::group, &Toggle::SetGroup)
        .Reference<Graphic>("graphic", &Toggle::graphic, &Toggle::SetGraphic)
        .Asset("clickSound", ClickSoundName, SetClickSound, AssetFile{});
}

}  // namespace engine
