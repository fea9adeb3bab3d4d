/*
 * Makes the mask available as a component type; it carries no data.
 */
#include "engine/ui/RectMask.h"

#include "engine/scenedata/ComponentType.h"

namespace engine {

CD_REGISTER_COMPONENT(RectMask);

}  // namespace engine
