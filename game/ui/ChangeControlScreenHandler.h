#pragma once
// The control settings: scheme, size and hand side toggles, bound in the scene data to GameManager.

#include "game/ui/UIScreenHandler.h"

namespace game {

class ChangeControlScreenHandler : public UIScreenHandler {};

}  // namespace game
