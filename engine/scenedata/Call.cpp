/*
 * Carries a scene-data call from JSON to execution and back to JSON. Read checks the operation and
 * its arguments against the type registry and defers the target to a callback. Later, Invoke adds
 * the event's values, finds the component on the target and passes it to InvokeOperation, which
 * checks again and runs the operation; a null component there means the class's live instance.
 * Problems found while reading surface as RecordError, those found while invoking as
 * OperationError.
 */
#include "engine/scenedata/Call.h"

#include "engine/core/Component.h"
#include "engine/scenedata/ReadContext.h"
#include "engine/scenedata/TypeRegistry.h"

namespace engine {
namespace {

// If several components match, the first in the object's list is taken; the load-time check and
// the later call both use this lookup.
Component* ComponentOn(GameObject& object, const TypeInfo& type) {
    for (const auto& component : object.components()) {
        if (type.Matches(*component)) return component.get();
    }
    return nullptr;
}

void CheckArgs(const TypeInfo& type, const OperationInfo& operation, const ArgList& args,
               std::size_t eventArity) {
    const std::size_t expected = operation.params.size();
    // Accepts from expected minus eventArity up to expected arguments. With two parameters and an
    // eventArity of 1, one or two pass, none fails because 0 + 1 < 2, and three are too many. It
    // is written as a sum because an unsigned subtraction would wrap when eventArity exceeds
    // expected.
    if (args.size() > expected || args.size() + eventArity < expected) {
        throw OperationError(type.name() + "." + TypeInfo::Signature(operation) + " takes " +
                             std::to_string(expected) + " argument" + (expected == 1 ? "" : "s") + ", got " +
                             std::to_string(args.size()) +
                             (eventArity ? " (and " + std::to_string(eventArity) + " from the event)" : ""));
    }
    // Only the arguments present are type-checked; values still to come from an event are checked
    // when the call runs.
    for (std::size_t i = 0; i < args.size(); ++i) {
        try {
            operation.params[i].check(args[i]);
        } catch (const OperationError& error) {
            throw OperationError(type.name() + "." + TypeInfo::Signature(operation) + ": argument " +
                                 std::to_string(i + 1) + ": " + error.what());
        }
    }
}

}  // namespace

ArgValue InvokeOperation(Scene& scene, std::string_view qualified, Component* component,
                         const ArgList& args) {
    const auto [type, operation] = TypeRegistry::Global().FindOperation(qualified);
    if (!component) {
        component = type->LiveInstance(scene);
        if (!component)
            throw OperationError(std::string(qualified) + ": no live " + type->name() + " in the scene");
    } else if (!type->Matches(*component)) {
        // The registered call casts the component with static_cast, so a wrong class has to be
        // stopped here.
        throw OperationError(std::string(qualified) + ": the component is not a " + type->name());
    }
    // The event's values are already in args by now, so the count must match exactly.
    CheckArgs(*type, *operation, args, 0);
    return operation->call(*component, args);
}

ArgValue Invoke(Scene& scene, const Call& call, const ArgList& eventArgs) {
    // Works on a copy, because a bound Call is used again for each event and must not gather
    // values from earlier ones.
    ArgList args = call.args;
    const auto [type, operation] = TypeRegistry::Global().FindOperation(call.operation);
    // The event's values fill what the data leaves out, so a toggle bound with no arguments passes its
    // state, and one bound with all of them passes none.
    for (std::size_t i = 0; args.size() < operation->params.size() && i < eventArgs.size(); ++i) {
        // Filling starts at the event's first value however many arguments the data gave: with
        // three parameters, one given argument and three event values, the first two event values
        // are added and the third is dropped.
        args.push_back(eventArgs[i]);
    }
    Component* component = nullptr;
    // The path, not the weak reference, tells whether a target was asked for. The reference is
    // also empty once the object is gone, and falling back to the live instance then would run the
    // call on the wrong object.
    if (!call.targetPath.empty()) {
        GameObject* target = call.target.Get();
        if (!target) throw OperationError(call.operation + ": the target '" + call.targetPath + "' is gone");
        component = ComponentOn(*target, *type);
        if (!component)
            throw OperationError(call.operation + ": '" + call.targetPath + "' has no " + type->name());
    }
    return InvokeOperation(scene, call.operation, component, args);
}

ArgValue ArgFromJson(const JsonView& value) {
    if (value.IsNull()) return std::monostate{};
    if (const auto flag = value.AsBool()) return *flag;
    // Tried before AsDouble so that a whole number such as 3 stays an integer; 0.5 falls through
    // to the next line.
    if (const auto integer = value.AsInt64()) return *integer;
    if (const auto number = value.AsDouble()) return *number;
    if (const auto text = value.AsString()) return std::string(*text);
    throw RecordError("",
                      std::string("arguments are numbers, booleans or strings, found ") + value.Describe());
}

void ValueCodec<Call>::Read(const JsonView& value, Call& out, const ReadOptions& options,
                            std::size_t eventArity) {
    if (!value.IsObject())
        detail::ThrowMismatch("an object {\"call\": \"Class.Operation\", \"args\": [...]}", value);
    // A misspelt member such as "arg" fails here instead of being silently ignored.
    value.ForEachMember([](std::string_view name, const JsonView&) {
        if (name != "call" && name != "args" && name != "target") {
            throw RecordError(std::string(name), "unknown field (a call has call, args and target)");
        }
    });
    const std::optional<JsonView> name = value.Member("call");
    if (!name) throw RecordError("call", "missing: name the operation as \"Class.Operation\"");
    try {
        detail::ReadJsonValue(*name, out.operation, options);
    } catch (const RecordError& error) {
        throw error.Within("call");
    }
    // Reading into a Call that was used before must not keep its old arguments.
    out.args.clear();
    if (const std::optional<JsonView> args = value.Member("args")) {
        if (!args->IsArray())
            throw RecordError("args", std::string("expected an array, found ") + args->Describe());
        for (std::size_t i = 0; i < args->Size(); ++i) {
            try {
                out.args.push_back(ArgFromJson(args->At(i)));
            } catch (const RecordError& error) {
                // ArgFromJson reports no position, so the index is added here: a bad second
                // argument is located at [1] within args.
                throw RecordError("[" + std::to_string(i) + "]", error.Reason()).Within("args");
            }
        }
    }
    const TypeInfo* type = nullptr;
    try {
        const auto found = TypeRegistry::Global().FindOperation(out.operation);
        // Kept beyond this block because the target callback needs the class to check the object
        // it is given.
        type = found.first;
        CheckArgs(*found.first, *found.second, out.args, eventArity);
    } catch (const OperationError& error) {
        throw RecordError("call", error.what());
    }
    out.targetPath.clear();
    out.target.Reset();
    if (const std::optional<JsonView> target = value.Member("target")) {
        const std::optional<std::string_view> path = target->AsString();
        if (!path) throw RecordError("target", std::string("expected a path, found ") + target->Describe());
        if (!options.context)
            throw RecordError("target", "targets are only resolved in scene-data templates");
        out.targetPath = std::string(*path);
        // The callback holds a reference to out, so the Call must stay at the same address until
        // the targets are resolved; Binding reserves its vector for that reason. An empty string
        // returned means success, anything else describes the problem.
        options.context->Defer(out.targetPath, [&out, type](GameObject& found) -> std::string {
            if (!ComponentOn(found, *type)) return "'" + found.path() + "' has no " + type->name();
            out.target = &found;
            return {};
        });
    }
}

void ValueCodec<Call>::Write(JsonWriter& writer, const Call& call, const WriteOptions&) {
    writer.BeginObject();
    writer.Key("call");
    writer.String(call.operation);
    writer.Key("args");
    writer.BeginArray();
    for (const ArgValue& arg : call.args) {
        std::visit(
            [&writer](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::monostate>) {
                    writer.Null();
                } else if constexpr (std::is_same_v<V, bool>) {
                    writer.Bool(v);
                } else if constexpr (std::is_same_v<V, std::int64_t>) {
                    writer.Int(v);
                } else if constexpr (std::is_same_v<V, double>) {
                    writer.Double(v);
                } else {
                    writer.String(v);
                }
            },
            arg);
    }
    writer.EndArray();
    if (!call.targetPath.empty()) {
        writer.Key("target");
        // Writes the path the object has now, which may differ from the stored text; a target that
        // is gone or not yet resolved becomes null.
        if (const GameObject* target = call.target.Get()) {
            writer.String(target->path());
        } else {
            writer.Null();
        }
    }
    writer.EndObject();
}

// Describes the shape Read accepts: call is required, args and target are optional, and other
// names are refused. Whether the operation exists and its parameters fit is left to Read.
void ValueCodec<Call>::Schema(JsonWriter& writer) {
    writer.BeginObject();
    writer.Key("type");
    writer.String("object");
    writer.Key("required");
    writer.BeginArray();
    writer.String("call");
    writer.EndArray();
    writer.Key("properties");
    writer.BeginObject();
    writer.Key("call");
    writer.BeginObject();
    writer.Key("type");
    writer.String("string");
    writer.Key("pattern");
    // Two identifiers joined by one dot: "LevelManager.SetLevel" matches, "SetLevel" alone does
    // not.
    writer.String("^[A-Za-z_][A-Za-z0-9_]*\\.[A-Za-z_][A-Za-z0-9_]*$");
    writer.EndObject();
    writer.Key("args");
    writer.BeginObject();
    writer.Key("type");
    writer.String("array");
    writer.Key("items");
    writer.BeginObject();
    writer.Key("type");
    writer.BeginArray();
    // The same kinds ArgFromJson takes; nested arrays and objects are left out because it throws
    // on them.
    for (const char* kind : {"boolean", "number", "string", "null"}) writer.String(kind);
    writer.EndArray();
    writer.EndObject();
    writer.EndObject();
    writer.Key("target");
    writer.BeginObject();
    writer.Key("type");
    writer.String("string");
    writer.EndObject();
    writer.EndObject();
    writer.Key("additionalProperties");
    writer.Bool(false);
    writer.EndObject();
}

}  // namespace engine
