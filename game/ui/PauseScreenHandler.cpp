#include "game/ui/PauseScreenHandler.h"

#include "engine/scenedata/ComponentType.h"

namespace game {

CD_REGISTER_COMPONENT(PauseScreenHandler, UIScreenHandler);

}  // namespace game
