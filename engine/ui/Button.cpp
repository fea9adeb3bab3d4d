/*
 * Answers a click on an active, interactable control by playing its sound and then raising
 * onClick, and makes both reachable by name from scene data.
 */
#include "engine/ui/Button.h"

#include "engine/scenedata/ComponentType.h"
#include "engine/ui/ClickSound.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& /*event*/) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    PlayClickSound(scene(), clickSound);
    onClick.Raise();
}

CD_REGISTER_COMPONENT(Button, Selectable);

void Button::Describe(ComponentType<Button>& type) {
    type.Binding("onClick", &Button::onClick).Asset("clickSound", ClickSoundName, SetClickSound, AssetFile{});
}

}  // namespace engine
