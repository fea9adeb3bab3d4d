#pragma once
// Readable C++ type names ("engine::PhysicsWorld") for messages that name a type.

#include <string>
#include <typeinfo>

namespace engine {

// The demangled name of type, or the compiler's own name when it cannot be demangled.
std::string TypeName(const std::type_info& type);

template <typename T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace engine
