#pragma once
// The audio component classes as scene data knows them: their fields, bindings and operations.

namespace engine {

class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& types);

}  // namespace engine
