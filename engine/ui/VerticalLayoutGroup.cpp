/*
 * Registers VerticalLayoutGroup with scene data, naming HorizontalOrVerticalLayoutGroup as its
 * base.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/scenedata/ComponentType.h"

namespace engine {

CD_REGISTER_COMPONENT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup);

}  // namespace engine
