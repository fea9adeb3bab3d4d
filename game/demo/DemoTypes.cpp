/*
 * Registers the demo's component classes under the names scene data uses, and exposes DemoLog's
 * Info as a callable operation.
 */
#include "game/demo/DemoTypes.h"

#include "engine/scenedata/ComponentType.h"
#include "game/demo/DemoLog.h"
#include "game/demo/WheelFollower.h"

namespace demo {

void RegisterDemoTypes(engine::TypeRegistry& types) {
    engine::RegisterType<WheelFollower>(types, "WheelFollower");
    engine::RegisterType<DemoLog>(types, "DemoLog").Operation("Info", &DemoLog::Info);
}

}  // namespace demo
