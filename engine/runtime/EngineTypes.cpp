#include "engine/runtime/EngineTypes.h"

#include "engine/scenedata/TypeRegistry.h"

namespace engine {

void RegisterEngineTypes() {
    // Each module's classes join here as they are declared.
    (void)TypeRegistry::Global();
}

}  // namespace engine
