#pragma once
// The level manager, the level configuration and its tasks, the collectables' state and the damage as
// the scene data, inspect and the schema know them.

namespace engine {
class TypeRegistry;
}

namespace game {

// Register once per process: engine::TypeRegistry::Global().RegisterModule("gameplay",
// RegisterGameplayTypes).
void RegisterGameplayTypes(engine::TypeRegistry& types);

}  // namespace game
