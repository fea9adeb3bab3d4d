#pragma once
// The vehicle roster, its vehicles, the chase camera and the input store as the scene data, inspect and
// the schema know them.

namespace engine {
class TypeRegistry;
}

namespace game {

// Register once per process: engine::TypeRegistry::Global().RegisterModule("vehicles",
// RegisterVehiclesTypes).
void RegisterVehiclesTypes(engine::TypeRegistry& types);

}  // namespace game
