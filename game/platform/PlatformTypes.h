#pragma once
// The platform managers as scene-data classes: the analytics bootstrap and the native device bridge.

namespace engine {
class TypeRegistry;
}

namespace game {

// Register once per process: engine::TypeRegistry::Global().RegisterModule("platform",
// RegisterPlatformTypes).
void RegisterPlatformTypes(engine::TypeRegistry& types);

}  // namespace game
