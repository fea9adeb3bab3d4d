#pragma once
// Shown by the back key during a running level; the game is already paused. Its controls are scene data:
// resume, restart, the control settings and leaving for the garage.

#include "game/ui/UIScreenHandler.h"

namespace game {

class PauseScreenHandler : public UIScreenHandler {
  protected:
    void OpenSetup() override;
};

}  // namespace game
