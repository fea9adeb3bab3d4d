/*
 * Hands one registration function each for audio, graphics, physics and ui to the process-wide
 * type registry, where scene-data calls later look up their class and operation.
 */
#include "engine/runtime/EngineTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scenedata/TypeRegistry.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterEngineTypes() {
    TypeRegistry& types = TypeRegistry::Global();
    types.RegisterModule("audio", RegisterAudioTypes);
    types.RegisterModule("graphics", RegisterGraphicsTypes);
    types.RegisterModule("physics", RegisterPhysicsTypes);
    types.RegisterModule("ui", RegisterUiTypes);
}

}  // namespace engine
