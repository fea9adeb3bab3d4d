#pragma once
// An on-screen driving button (a pedal or an arrow): while a pointer holds it, its input in the value
// store reads +1 or -1; letting go sets it back to 0. Buttons sharing an input: the last press wins and
// any release clears it. A button that is not interactable presses nothing.

#include "engine/io/RecordFields.h"
#include "engine/ui/Button.h"
#include "game/vehicles/InputControlManager.h"

namespace game {

class InputHandler : public engine::Button {
  public:
    InputControlManager::Input input = InputControlManager::Input::Acceleration;
    // +1 while held when set, -1 otherwise.
    bool isPositiveValue = true;

    // A held pedal or arrow shrinks like every other button of the game; it makes no click, since the
    // driver holds it rather than taps it.
    InputHandler() { pressedScale = 0.96f; }

    void OnPointerDown(engine::PointerEventData& event) override;
    void OnPointerUp(engine::PointerEventData& event) override;

    CD_FIELDS(InputHandler, input, isPositiveValue)
};

}  // namespace game
