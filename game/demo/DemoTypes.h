#pragma once
// The demo's own component classes as scene data knows them ("WheelFollower", "DemoLog").

namespace engine {
class TypeRegistry;
}

namespace demo {

void RegisterDemoTypes(engine::TypeRegistry& types);

}  // namespace demo
