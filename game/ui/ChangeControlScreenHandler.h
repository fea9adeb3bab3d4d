#pragma once
// The control settings: scheme, size and hand side toggles (ToggleGroupHandler rows), bound in the scene
// data to GameManager. Opened over the pause screen or the garage, and Back returns there.

#include "game/ui/UIScreenHandler.h"

namespace game {

class ChangeControlScreenHandler : public UIScreenHandler {
  protected:
    void OpenSetup() override;
};

}  // namespace game
