#pragma once
// What the scene data, `inspect` and the schema know of a component class: its name, how to add one,
// its declared fields and its public operations, each type-erased so that one registry serves them all.
// Built with ComponentType<T> (ComponentType.h); looked up in the TypeRegistry.

#include "engine/io/Record.h"
#include "engine/scenedata/ArgValue.h"

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Scene;

struct FieldInfo {
    std::string name;
    // Fields named "_..." are the class's private state: shown by inspect, never set from scene data.
    bool readOnly = false;
    std::function<void(Component&, const JsonView&, const ReadOptions&)> read;  // throws RecordError
    std::function<void(const Component&, JsonWriter&)> write;                   // null: not inspectable
    std::function<void(JsonWriter&)> schema;
};

struct ParamInfo {
    std::string type;                            // "int", "bool", "Small|Medium|Large" ...
    std::function<void(const ArgValue&)> check;  // throws OperationError
    std::function<void(JsonWriter&)> schema;
};

struct OperationInfo {
    std::string name;
    std::vector<ParamInfo> params;
    // Runs the operation on a component of the class; throws OperationError for bad arguments.
    std::function<ArgValue(Component&, const ArgList&)> call;
};

class TypeInfo {
  public:
    TypeInfo(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    const TypeInfo* base() const { return base_; }
    bool abstract() const { return !add_; }

    // Adds a default component of this class to object (not for abstract classes).
    Component& AddTo(GameObject& object) const { return add_(object); }
    // True when component is of this class or derives from it.
    bool Matches(const Component& component) const { return is_(component); }
    // The live instance that "Class.Operation" calls run on when no target is named: the class's static
    // Instance slot where it has one, else the first such component in the scene; null when none.
    Component* LiveInstance(Scene& scene) const { return instance_(scene); }

    // Own fields and operations after the base class's; null when neither has that name.
    const FieldInfo* FindField(std::string_view name) const;
    const OperationInfo* FindOperation(std::string_view name) const;
    std::vector<const FieldInfo*> AllFields() const;
    std::vector<const OperationInfo*> AllOperations() const;
    // "SetLevel(int, bool)".
    static std::string Signature(const OperationInfo& operation);

  private:
    template <class T>
    friend class ComponentType;

    std::string name_;
    std::type_index type_;
    const TypeInfo* base_ = nullptr;
    std::function<Component&(GameObject&)> add_;
    std::function<bool(const Component&)> is_;
    std::function<Component*(Scene&)> instance_;
    std::vector<FieldInfo> fields_;
    std::vector<OperationInfo> operations_;
};

}  // namespace engine
