#pragma once
// The screen manager, the screens, the message box, the strip and the labels as the scene data,
// inspect and the schema know them.

namespace engine {
class TypeRegistry;
}

namespace game {

// Register once per process: engine::TypeRegistry::Global().RegisterModule("game-ui", RegisterUiTypes).
void RegisterUiTypes(engine::TypeRegistry& types);

}  // namespace game
