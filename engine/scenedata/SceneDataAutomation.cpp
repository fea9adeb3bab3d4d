#include "engine/scenedata/SceneDataAutomation.h"

#include "engine/automation/AutomationError.h"
#include "engine/automation/AutomationRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scenedata/Call.h"
#include "engine/scenedata/TypeRegistry.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

ArgValue ArgOf(const json& value, const std::string& verb, std::size_t position) {
    if (value.is_null()) return std::monostate{};
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return value.get<std::string>();
    throw AutomationError(verb + ": argument " + std::to_string(position) +
                          ": operations take numbers, booleans and strings, not " + value.type_name());
}

json JsonOf(const ArgValue& value) {
    return std::visit(
        [](const auto& v) -> json {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) {
                return nullptr;
            } else {
                return v;
            }
        },
        value);
}

std::string StringArg(const json& args, std::size_t index, const std::string& verb, const char* what) {
    if (args.size() <= index || !args[index].is_string()) {
        throw AutomationError(verb + ": argument " + std::to_string(index + 1) + " '" + what +
                              "': expected a string");
    }
    return args[index].get<std::string>();
}

GameObject& ObjectAt(Scene& scene, const std::string& path, const std::string& verb) {
    GameObject* object = scene.FindByPath(path);
    if (!object) throw AutomationError(verb + ": no object at path '" + path + "'");
    return *object;
}

const TypeInfo& ClassNamed(const std::string& name, const std::string& verb) {
    const TypeInfo* type = TypeRegistry::Global().Find(name);
    if (!type) throw AutomationError(verb + ": unknown class '" + name + "'");
    return *type;
}

Component& ComponentOn(GameObject& object, const TypeInfo& type, const std::string& verb) {
    for (const auto& component : object.components()) {
        if (type.Matches(*component)) return *component;
    }
    throw AutomationError(verb + ": '" + object.path() + "' has no " + type.name());
}

json Run(Scene& scene, const std::string& verb, const std::string& operation, Component* component,
         const json& args, std::size_t first) {
    ArgList values;
    for (std::size_t i = first; i < args.size(); ++i) values.push_back(ArgOf(args[i], verb, i + 1));
    try {
        return JsonOf(InvokeOperation(scene, operation, component, values));
    } catch (const OperationError& error) {
        throw AutomationError(verb + ": " + error.what());
    }
}

// Every field the component's own class declares (it may be a subclass of the one named).
json Fields(const Component& component, const TypeInfo& named) {
    const TypeInfo* actual = TypeRegistry::Global().Of(component);
    const TypeInfo& type = actual ? *actual : named;
    JsonWriter writer;
    writer.BeginObject();
    for (const FieldInfo* field : type.AllFields()) {
        if (!field->write) continue;
        writer.Key(field->name);
        field->write(component, writer);
    }
    writer.EndObject();
    return json::parse(writer.Text());
}

}  // namespace

void RegisterSceneDataAutomation(Scene& scene, AutomationRegistry& registry) {
    registry.AddVerb(
        "invoke", "invoke(\"Class.Operation\", args...): runs an operation on the class's live instance",
        [&scene](const json& args) -> json {
            return Run(scene, "invoke", StringArg(args, 0, "invoke", "operation"), nullptr, args, 1);
        });
    registry.AddVerb(
        "invoke_at",
        "invoke_at(path, \"Class.Operation\", args...): runs an operation on that object's component",
        [&scene](const json& args) -> json {
            const std::string operation = StringArg(args, 1, "invoke_at", "operation");
            GameObject& object = ObjectAt(scene, StringArg(args, 0, "invoke_at", "path"), "invoke_at");
            const std::size_t dot = operation.find('.');
            const TypeInfo& type = ClassNamed(operation.substr(0, dot), "invoke_at");
            return Run(scene, "invoke_at", operation, &ComponentOn(object, type, "invoke_at"), args, 2);
        });
    registry.AddVerb("inspect", "inspect(\"Class\"): the declared fields of the class's live instance",
                     [&scene](const json& args) -> json {
                         const TypeInfo& type = ClassNamed(StringArg(args, 0, "inspect", "class"), "inspect");
                         const Component* component = type.LiveInstance(scene);
                         if (!component)
                             throw AutomationError("inspect: no live " + type.name() + " in the scene");
                         return Fields(*component, type);
                     });
    registry.AddVerb(
        "inspect_at", "inspect_at(path, \"Class\"): the declared fields of that object's component",
        [&scene](const json& args) -> json {
            GameObject& object = ObjectAt(scene, StringArg(args, 0, "inspect_at", "path"), "inspect_at");
            const TypeInfo& type = ClassNamed(StringArg(args, 1, "inspect_at", "class"), "inspect_at");
            return Fields(ComponentOn(object, type, "inspect_at"), type);
        });
}

}  // namespace engine
