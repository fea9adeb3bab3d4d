#pragma once
// The JSON Schema (draft-07) of scene-data templates, generated from the registered classes, so a text
// editor validates and completes template files as they are typed. docs/scene-data.schema.json is this
// output; a test keeps it current.

#include <string>

namespace engine {

class TypeRegistry;

// The schema as compact JSON.
std::string SceneDataSchema(const TypeRegistry& types);

}  // namespace engine
