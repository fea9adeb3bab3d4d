#include "game/ui/DebugScreenHandler.h"

#include "engine/scenedata/ComponentType.h"

namespace game {

CD_REGISTER_COMPONENT(DebugScreenHandler, UIScreenHandler);

}  // namespace game
