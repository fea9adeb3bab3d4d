#include "engine/ui/Button.h"
#include "engine/scenedata/ComponentType.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& /*event*/) {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Raise();
}

CD_REGISTER_COMPONENT(Button, Selectable);

void Button::Describe(ComponentType<Button>& type) {
    type.Binding("onClick", &Button::onClick);
}

}  // namespace engine
