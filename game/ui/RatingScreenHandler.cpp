#include "game/ui/RatingScreenHandler.h"

#include "engine/scenedata/ComponentType.h"

namespace game {

CD_REGISTER_COMPONENT(RatingScreenHandler, UIScreenHandler);

}  // namespace game
