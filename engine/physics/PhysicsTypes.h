#pragma once
// The physics component classes as scene data knows them: their fields, bindings and operations.

namespace engine {

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& types);

}  // namespace engine
