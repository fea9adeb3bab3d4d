#pragma once
// Every component class the app can name in scene data, registered: the engine's, the game's and the
// demo's. The one place tests ask for all of them, so how classes register can change here alone.

#include "engine/runtime/EngineTypes.h"
#include "engine/scenedata/TypeRegistry.h"
#include "game/demo/DemoTypes.h"
#include "game/scene/GameInstall.h"

namespace game::testing {

inline void RegisterAllTypes() {
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    engine::TypeRegistry::Global().RegisterModule("demo", demo::RegisterDemoTypes);
}

}  // namespace game::testing
