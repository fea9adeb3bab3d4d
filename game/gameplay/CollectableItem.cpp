/*
 * Registers the collectable as a component type for scene data.
 */
#include "game/gameplay/CollectableItem.h"

#include "engine/scenedata/ComponentType.h"

namespace game {

CD_REGISTER_COMPONENT(CollectableItem);

}  // namespace game
