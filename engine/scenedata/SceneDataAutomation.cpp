/*
 * Registers script verbs that run operations and read component fields by class name. Each verb
 * turns an argument into a TypeInfo with ClassAt, and the two verbs that take a path also pick the
 * component with ComponentOn. Calls go on through Run, which converts values with ArgOf and
 * JsonOf; inspections go through Fields. Bad input ends in one of the failure calls on args, which
 * must not return, since the helpers have no value to give back after them.
 */
#include "engine/scenedata/SceneDataAutomation.h"

#include "engine/automation/AutomationError.h"
#include "engine/automation/AutomationRegistry.h"
#include "engine/automation/VerbArgs.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scenedata/Call.h"
#include "engine/scenedata/TypeRegistry.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

ArgValue ArgOf(const VerbArgs& args, std::size_t i) {
    const json& value = args.Value(i);
    if (value.is_null()) return std::monostate{};
    if (value.is_boolean()) return value.get<bool>();
    // Tested before is_number, which is also true for integers: 3 stays an int64, while a
    // floating-point 3.0 becomes a double.
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return value.get<std::string>();
    args.FailExpected(i, "a number, a boolean or a string");
}

json JsonOf(const ArgValue& value) {
    return std::visit(
        [](const auto& v) -> json {
            // std::monostate is the null argument and needs its own branch, chosen at compile
            // time, because json cannot be built from it.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) {
                return nullptr;
            } else {
                return v;
            }
        },
        value);
}

const TypeInfo& ClassAt(const VerbArgs& args, std::size_t i) {
    const std::string name = args.String(i, VerbArgs::Text::NonEmpty);
    // "LevelManager.SetLevel" gives "LevelManager". Without a dot, find returns npos and substr
    // keeps the whole name, so plain class names work too.
    const std::string className = name.substr(0, name.find('.'));
    const TypeInfo* type = TypeRegistry::Global().Find(className);
    if (!type) args.FailArgument(i, "unknown class '" + className + "'");
    return *type;
}

Component& ComponentOn(const VerbArgs& args, GameObject& object, const TypeInfo& type) {
    // The first match in component order wins; a second component of the class on the same object
    // is passed over.
    for (const auto& component : object.components()) {
        if (type.Matches(*component)) return *component;
    }
    args.Fail("'" + object.path() + "' has no " + type.name());
}

json Run(Scene& scene, const VerbArgs& args, std::size_t operationArg, Component* component) {
    const std::string operation = args.String(operationArg, VerbArgs::Text::NonEmpty);
    ArgList values;
    // What follows the operation name is passed to it: invoke gives operationArg 0 and takes
    // values from 1 on, invoke_at gives 1 and takes them from 2.
    for (std::size_t i = operationArg + 1; i < args.size(); ++i) values.push_back(ArgOf(args, i));
    try {
        return JsonOf(InvokeOperation(scene, operation, component, values));
    } catch (const OperationError& error) {
        args.Fail(error.what());
    }
}

// Every field the component's own class declares (it may be a subclass of the one named).
json Fields(const Component& component, const TypeInfo& named) {
    // Falls back to the named class when the component's own class is not registered.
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

// Depth first from the roots in scene order, children in their order: the order the hierarchy shows.
void CollectCarrying(const GameObject& object, const TypeInfo& type, json& out) {
    for (const auto& component : object.components()) {
        if (type.Matches(*component)) {
            out.push_back(object.path());
            // One path per object, even when several of its components match.
            break;
        }
    }
    for (const Transform* child : object.transform().children()) {
        // A child queued for destruction is left out together with everything below it.
        if (!child->gameObject().destroyQueued()) CollectCarrying(child->gameObject(), type, out);
    }
}

}  // namespace

// The verbs hold a reference to scene, so it must outlive their use through the registry.
void RegisterSceneDataAutomation(Scene& scene, AutomationRegistry& registry) {
    registry.AddVerb("invoke",
                     "invoke(operation, ...): runs \"Class.Operation\" on the class's live instance",
                     [&scene](const VerbArgs& args) -> json {
                         // Called for its check alone: an unknown class is reported against
                         // argument 0 before the operation is run.
                         ClassAt(args, 0);
                         return Run(scene, args, 0, nullptr);
                     });
    registry.AddVerb("invoke_at",
                     "invoke_at(path, operation, ...): runs \"Class.Operation\" on that object's component",
                     [&scene](const VerbArgs& args) -> json {
                         GameObject& object = args.Object(0, scene);
                         return Run(scene, args, 1, &ComponentOn(args, object, ClassAt(args, 1)));
                     });
    registry.AddVerb("objects",
                     "objects(class): the paths of every object carrying a component of the class, in "
                     "hierarchy order",
                     [&scene](const VerbArgs& args) -> json {
                         const TypeInfo& type = ClassAt(args, 0);
                         // Starts as an array, so a class nobody carries gives [] rather than
                         // null.
                         json out = json::array();
                         for (const GameObject* root : scene.Roots()) CollectCarrying(*root, type, out);
                         return out;
                     });
    registry.AddVerb("inspect", "inspect(class): the declared fields of the class's live instance",
                     [&scene](const VerbArgs& args) -> json {
                         const TypeInfo& type = ClassAt(args, 0);
                         const Component* component = type.LiveInstance(scene);
                         if (!component) args.Fail("no live " + type.name() + " in the scene");
                         return Fields(*component, type);
                     });
    registry.AddVerb("inspect_at", "inspect_at(path, class): the declared fields of that object's component",
                     [&scene](const VerbArgs& args) -> json {
                         GameObject& object = args.Object(0, scene);
                         const TypeInfo& type = ClassAt(args, 1);
                         return Fields(ComponentOn(args, object, type), type);
                     });
}

}  // namespace engine
