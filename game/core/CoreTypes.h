#pragma once
// The game core's component classes as the scene data, inspect and the schema know them.

namespace engine {
class TypeRegistry;
}

namespace game {

// Declares SaveDataManager and SoundManager with their fields and public operations. Register once per
// process: engine::TypeRegistry::Global().RegisterModule("core", RegisterCoreTypes).
void RegisterCoreTypes(engine::TypeRegistry& types);

}  // namespace game
