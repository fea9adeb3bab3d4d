#include "game/ui/GDPRScreenHandler.h"

#include "engine/scenedata/ComponentType.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

CD_REGISTER_COMPONENT(GDPRScreenHandler, UIScreenHandler);

}  // namespace game
