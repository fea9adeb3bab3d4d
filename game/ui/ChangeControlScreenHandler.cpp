#include "game/ui/ChangeControlScreenHandler.h"

#include "engine/scenedata/ComponentType.h"

namespace game {

CD_REGISTER_COMPONENT(ChangeControlScreenHandler, UIScreenHandler);

}  // namespace game
