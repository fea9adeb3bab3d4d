/*
 * Registers the logging component and exposes its Info method to bindings by name.
 */
#include "game/demo/DemoLog.h"

#include "engine/scenedata/ComponentType.h"

namespace demo {

CD_REGISTER_COMPONENT(DemoLog);

void DemoLog::Describe(engine::ComponentType<DemoLog>& type) {
    type.Operation("Info", &DemoLog::Info);
}

}  // namespace demo
