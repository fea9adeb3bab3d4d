#pragma once
// Declares the engine's component classes to the scene data (engine/scenedata/TypeRegistry.h), once per
// process; CreateRuntime calls it, and so do tools and tests that read templates without a runtime.

namespace engine {

void RegisterEngineTypes();

}  // namespace engine
