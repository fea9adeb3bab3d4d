/*
 * Passes a click on as onClick only while the button is active, enabled and interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& /*event*/) {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Raise();
}

}  // namespace engine
