/*
 * Registers the chase camera's framing settings as a component and binds its four fields to the
 * names scene data uses for them.
 */
#include "engine/physics/VehicleViewConfig.h"

#include "engine/scenedata/ComponentType.h"

namespace engine {

CD_REGISTER_COMPONENT(VehicleViewConfig);

void VehicleViewConfig::Describe(ComponentType<VehicleViewConfig>& type) {
    type.Field("lookAtPoint", &VehicleViewConfig::lookAtPoint)
        .Field("viewDistance", &VehicleViewConfig::viewDistance)
        .Field("viewHeight", &VehicleViewConfig::viewHeight)
        .Field("viewDamping", &VehicleViewConfig::viewDamping);
}

}  // namespace engine
