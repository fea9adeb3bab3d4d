#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/scenedata/ComponentType.h"

namespace engine {

CD_REGISTER_COMPONENT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup);

}  // namespace engine
