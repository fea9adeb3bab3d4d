#pragma once
// The graphics component classes as scene data knows them: their fields, bindings and operations.

namespace engine {

class TypeRegistry;

void RegisterGraphicsTypes(TypeRegistry& types);

}  // namespace engine
