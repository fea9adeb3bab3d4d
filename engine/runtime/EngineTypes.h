#pragma once
// Declares every engine component class to scene data (TypeRegistry::Global()), once per process.

namespace engine {

// Idempotent; call before the first template is read.
void RegisterEngineTypes();

}  // namespace engine
