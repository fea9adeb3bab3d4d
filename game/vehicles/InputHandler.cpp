/*
 * Presses and releases become writes to the shared input store before the base button handles the
 * same event.
 */
#include "game/vehicles/InputHandler.h"

#include "engine/scenedata/ComponentType.h"

namespace game {

void InputHandler::OnPointerDown(engine::PointerEventData& event) {
    InputControlManager* store = InputControlManager::Instance.Get();
    if (store && IsInteractable()) store->SetValue(input, isPositiveValue ? 1.0f : -1.0f);
    engine::Button::OnPointerDown(event);
}

void InputHandler::OnPointerUp(engine::PointerEventData& event) {
    // Not gated on IsInteractable: a button disabled while held must still clear its input.
    if (InputControlManager* store = InputControlManager::Instance.Get()) store->SetValue(input, 0.0f);
    engine::Button::OnPointerUp(event);
}

CD_REGISTER_COMPONENT(InputHandler, engine::Button);

}  // namespace game
