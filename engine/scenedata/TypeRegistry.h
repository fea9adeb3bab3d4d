#pragma once
// Every component class that scene data may name, with its fields and operations. One registry for the
// process: type descriptions are facts of the code, so each class registers itself in its own .cpp
// (CD_REGISTER_COMPONENT, ComponentType.h). Registrations are queued while the program starts and
// described on first use, in whatever order the files ran them; main thread.

#include "engine/scenedata/TypeInfo.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class TypeRegistry {
  public:
    // The registry, with every class queued so far described.
    static TypeRegistry& Global();

    // Queues class type, to be described under name by describe on the next use of Global(). Returns
    // true, so that a constant at namespace scope can make the call while the program starts.
    using Describe = void (*)(TypeRegistry& registry, std::string name);
    static bool Enqueue(std::type_index type, std::string name, Describe describe);

    // The entry of class type, described now if it is still queued (a base class registered in a file
    // whose registrations have not run yet); null when the class was never registered.
    const TypeInfo* Require(std::type_index type);

    // A new entry for class type under name; replaces an entry of the same name.
    TypeInfo& Insert(std::string name, std::type_index type);

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    // The registered class of component's dynamic type, or of its nearest registered base; null if none.
    const TypeInfo* Of(const Component& component) const;
    // Sorted by name.
    std::vector<const TypeInfo*> All() const;

    // The class and operation that "Class.Operation" names; throws OperationError saying which part is
    // unknown.
    std::pair<const TypeInfo*, const OperationInfo*> FindOperation(std::string_view qualified) const;

  private:
    struct Queued {
        std::type_index type;
        std::string name;
        Describe describe;
    };
    // A function's static, so that registrations from any file's static initialisation find it built.
    static std::vector<Queued>& Queue();
    void DescribeQueued();

    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

}  // namespace engine
