#pragma once
// Every component class that scene data may name, with its fields and operations. One registry for the
// process: type descriptions are facts of the code, so each module registers its classes once
// (RegisterModule) before a template is read; main thread.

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
    static TypeRegistry& Global();

    // Runs registerTypes once per module name, however often it is called.
    void RegisterModule(std::string_view module, void (*registerTypes)(TypeRegistry&));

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
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::vector<std::string> modules_;
};

}  // namespace engine
