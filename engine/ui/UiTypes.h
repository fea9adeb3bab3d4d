#pragma once
// The UI component classes as scene data knows them: their fields, bindings and operations.

namespace engine {

class TypeRegistry;

void RegisterUiTypes(TypeRegistry& types);

}  // namespace engine
