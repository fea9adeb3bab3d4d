#pragma once
// Developer aids. Opened by a control bound in the scene data; UIManager holds no field for it.

#include "game/ui/UIScreenHandler.h"

namespace game {

class DebugScreenHandler : public UIScreenHandler {};

}  // namespace game
