#pragma once
// Shown by the back key during a running level; the game is already paused. Its controls are scene data.

#include "game/ui/UIScreenHandler.h"

namespace game {

class PauseScreenHandler : public UIScreenHandler {};

}  // namespace game
