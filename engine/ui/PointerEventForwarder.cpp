/*
 * Makes the forwarder available as a component type; its handlers are inline.
 */
#include "engine/ui/PointerEventForwarder.h"

#include "engine/scenedata/ComponentType.h"

namespace engine {

CD_REGISTER_COMPONENT(PointerEventForwarder);

}  // namespace engine
