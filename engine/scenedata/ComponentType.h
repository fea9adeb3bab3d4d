#pragma once
// Declares a component class to the scene data, `inspect`, `invoke` and the schema, once, in the class's
// own files. Its CD_FIELDS become fields by themselves; the rest goes in a static Describe, declared in
// the class body beside CD_FIELDS (ComponentTypeFwd.h) and defined in the class's .cpp with its
// registration:
//
//   // LevelManager.h, in the class body
//   static void Describe(engine::ComponentType<LevelManager>& type);
//   CD_FIELDS(LevelManager, currentLevel, ...)
//
//   // LevelManager.cpp
//   CD_REGISTER_COMPONENT(LevelManager);
//   void LevelManager::Describe(engine::ComponentType<LevelManager>& type) {
//       type.Operation("SetLevel", &LevelManager::SetLevel);
//   }
//
//   CD_REGISTER_COMPONENT(BoxCollider, Collider);       // a base class's fields and operations apply too
//
// Nothing else names the class: no module list, no central registration file (the library's objects are
// all linked, cd_keep_registrations in cmake/CompilerOptions.cmake).
//
// Fields named "_..." are read-only to scene data. Properties go through a getter and a setter (engine
// components that must react to a change); references behind a setter use Reference. Bindings connect a
// control's Event to the calls that scene data lists for it. Operations take bool, int, float, string or
// CD_ENUM enums and return nothing or one of those.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scenedata/Call.h"
#include "engine/scenedata/References.h"
#include "engine/scenedata/TypeRegistry.h"

#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace engine {

// How a string field names a file under the assets folder: bare names ("star") live in folder with
// extension ("sprites/star.png"); names with a folder of their own get only the extension.
struct AssetFile {
    std::string folder;
    std::string extension;

    std::string Resolve(const std::string& name) const {
        const bool bare = name.find('/') == std::string::npos;
        return (bare && !folder.empty() ? folder + "/" : std::string()) + name + extension;
    }
};

template <class T>
class ComponentType {
  public:
    explicit ComponentType(TypeRegistry& registry, TypeInfo& info) : registry_(registry), info_(info) {}

    // Fields and operations of B (registered too, in any order) apply to T too.
    template <class B>
    ComponentType& Base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.base_ = registry_.Require(std::type_index(typeid(B)));
        if (!info_.base_) throw std::logic_error(info_.name() + ": its base class is not registered");
        return *this;
    }

    // A data member; read-only when its name starts with "_".
    template <class V, class Owner>
    ComponentType& Field(std::string name, V Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        FieldInfo field;
        field.readOnly = !name.empty() && name.front() == '_';
        field.name = std::move(name);
        if (!field.readOnly) {
            field.read = [member](Component& c, const JsonView& value, const ReadOptions& options) {
                detail::ReadJsonValue(value, Self(c).*member, options);
            };
        }
        field.write = [member](const Component& c, JsonWriter& writer) {
            detail::WriteJsonValue(writer, Self(c).*member, kInspect);
        };
        field.schema = [](JsonWriter& writer) { detail::WriteValueSchema<V>(writer); };
        info_.fields_.push_back(std::move(field));
        return *this;
    }

    // A value read with getter and set with setter (which may react to the change).
    template <class Getter, class Setter>
    ComponentType& Property(std::string name, Getter getter, Setter setter) {
        using V = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
        FieldInfo field = ReadOnlyField<V>(std::move(name), getter);
        field.readOnly = false;
        field.read = [getter, setter](Component& c, const JsonView& value, const ReadOptions& options) {
            V current = std::invoke(getter, Self(c));
            detail::ReadJsonValue(value, current, options);
            std::invoke(setter, Self(c), current);
        };
        info_.fields_.push_back(std::move(field));
        return *this;
    }

    // A reference kept behind a setter (a control's target graphic, a scroll view's content): scene data
    // gives the path, and setter receives the object's Target component (or null) once the whole
    // template is built.
    template <class Target, class Getter, class Setter>
    ComponentType& Reference(std::string name, Getter getter, Setter setter) {
        FieldInfo field;
        field.name = std::move(name);
        field.read = [setter](Component& c, const JsonView& value, const ReadOptions& options) {
            T& self = Self(c);
            if (value.IsNull()) return std::invoke(setter, self, static_cast<Target*>(nullptr));
            const std::optional<std::string_view> path = value.AsString();
            if (!path) detail::ThrowMismatch("a path or null", value);
            if (!options.context)
                throw RecordError("", "references are only resolved in scene-data templates");
            options.context->Defer(std::string(*path), [&self, setter](GameObject& found) -> std::string {
                Target* target = found.GetComponent<Target>();
                if (!target) return "'" + found.path() + "' has no " + ClassName<Target>();
                std::invoke(setter, self, target);
                return {};
            });
        };
        field.write = [getter](const Component& c, JsonWriter& writer) {
            ValueCodec<Weak<Target>>::Write(writer, Weak<Target>(std::invoke(getter, Self(c))), kInspect);
        };
        field.schema = [](JsonWriter& writer) { ValueCodec<Weak<Target>>::Schema(writer); };
        info_.fields_.push_back(std::move(field));
        return *this;
    }

    // A string naming a file under the assets folder (a sprite, a clip), through getter and setter:
    // scene data refuses a name whose file is missing; "" is none.
    template <class Getter, class Setter>
    ComponentType& Asset(std::string name, Getter getter, Setter setter, AssetFile file) {
        FieldInfo field = ReadOnlyField<std::string>(std::move(name), getter);
        field.readOnly = false;
        field.read = [setter, file](Component& c, const JsonView& value, const ReadOptions& options) {
            std::string text;
            detail::ReadJsonValue(value, text, options);
            if (!text.empty() && options.context) {
                if (std::string problem = options.context->CheckAsset(file.Resolve(text)); !problem.empty()) {
                    throw RecordError("", problem);
                }
            }
            std::invoke(setter, Self(c), text);
        };
        info_.fields_.push_back(std::move(field));
        return *this;
    }

    // A value scene data cannot set, shown by inspect.
    template <class Getter>
    ComponentType& ReadOnly(std::string name, Getter getter) {
        using V = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
        info_.fields_.push_back(ReadOnlyField<V>(std::move(name), getter));
        return *this;
    }

    // A control's event: scene data lists the calls it makes, [{"call": ..., "args": [...]}, ...] or one
    // such object. The event's values fill the arguments the data leaves out.
    template <class... Args>
    ComponentType& Binding(std::string name, Event<Args...> T::*event) {
        FieldInfo field;
        field.name = std::move(name);
        field.read = [event, label = field.name](Component& c, const JsonView& value,
                                                 const ReadOptions& options) {
            auto calls = std::make_shared<std::vector<Call>>();
            const auto readOne = [&](const JsonView& entry) {
                calls->emplace_back();
                ValueCodec<Call>::Read(entry, calls->back(), options, sizeof...(Args));
            };
            if (value.IsObject()) {
                readOne(value);
            } else if (value.IsArray()) {
                calls->reserve(value.Size());  // the targets resolve into these elements later
                for (std::size_t i = 0; i < value.Size(); ++i) {
                    try {
                        readOne(value.At(i));
                    } catch (const RecordError& error) {
                        throw error.Within("[" + std::to_string(i) + "]");
                    }
                }
            } else {
                detail::ThrowMismatch("a call object or an array of them", value);
            }
            T& self = Self(c);
            (self.*event).Subscribe([calls, &self, label](Args... values) {
                for (const Call& call : *calls) {
                    try {
                        Invoke(self.scene(), call, ArgList{ArgFrom(values)...});
                    } catch (const OperationError& error) {
                        Log::Error("{}.{} on '{}': {}", self.gameObject().name(), label, call.operation,
                                   error.what());
                    }
                }
            });
        };
        field.schema = [](JsonWriter& writer) {
            writer.BeginObject();
            writer.Key("anyOf");
            writer.BeginArray();
            ValueCodec<Call>::Schema(writer);
            writer.BeginObject();
            writer.Key("type");
            writer.String("array");
            writer.Key("items");
            ValueCodec<Call>::Schema(writer);
            writer.EndObject();
            writer.EndArray();
            writer.EndObject();
        };
        info_.fields_.push_back(std::move(field));
        return *this;
    }

    // A public operation that bindings and invoke() may call as "Class.name".
    template <class R, class... Args>
    ComponentType& Operation(std::string name, R (T::*method)(Args...)) {
        return AddOperation<R, Args...>(std::move(name), [method](T& self, auto&&... args) {
            return (self.*method)(std::forward<decltype(args)>(args)...);
        });
    }
    template <class R, class... Args>
    ComponentType& Operation(std::string name, R (T::*method)(Args...) const) {
        return AddOperation<R, Args...>(std::move(name), [method](T& self, auto&&... args) {
            return (self.*method)(std::forward<decltype(args)>(args)...);
        });
    }

    // The instance that calls without a target run on (default: T::Instance or T::instance, a SingletonSlot
    // or a pointer, when T has
    // one, else the first T in the scene).
    ComponentType& Instance(std::function<Component*(Scene&)> instance) {
        info_.instance_ = std::move(instance);
        return *this;
    }

  private:
    static constexpr WriteOptions kInspect{.enumNames = true};

    static T& Self(Component& c) { return static_cast<T&>(c); }
    template <class U>
    static std::string ClassName() {
        const TypeInfo* info = TypeRegistry::Global().Find(std::type_index(typeid(U)));
        return info ? info->name() : std::string("component of the expected class");
    }
    static const T& Self(const Component& c) { return static_cast<const T&>(c); }

    template <class V, class Getter>
    FieldInfo ReadOnlyField(std::string name, Getter getter) {
        FieldInfo field;
        field.name = std::move(name);
        field.readOnly = true;
        field.write = [getter](const Component& c, JsonWriter& writer) {
            detail::WriteJsonValue(writer, static_cast<V>(std::invoke(getter, Self(c))), kInspect);
        };
        field.schema = [](JsonWriter& writer) { detail::WriteValueSchema<V>(writer); };
        return field;
    }

    template <class P>
    static ParamInfo Param() {
        ParamInfo param;
        param.type = ArgTypeName<P>();
        param.check = [](const ArgValue& value) { (void)ArgAs<P>(value); };
        param.schema = [](JsonWriter& writer) { detail::WriteValueSchema<std::remove_cvref_t<P>>(writer); };
        return param;
    }

    template <class R, class... Args, class Run>
    ComponentType& AddOperation(std::string name, Run run) {
        OperationInfo operation;
        operation.name = std::move(name);
        (operation.params.push_back(Param<Args>()), ...);
        operation.call = [run](Component& c, const ArgList& args) -> ArgValue {
            if (args.size() != sizeof...(Args)) {
                throw OperationError("takes " + std::to_string(sizeof...(Args)) + " arguments, got " +
                                     std::to_string(args.size()));
            }
            return CallWith<R, Args...>(run, Self(c), args, std::index_sequence_for<Args...>{});
        };
        info_.operations_.push_back(std::move(operation));
        return *this;
    }

    template <class R, class... Args, class Run, std::size_t... I>
    static ArgValue CallWith(const Run& run, T& self, const ArgList& args, std::index_sequence<I...>) {
        // Every argument is converted (and may fail) before the operation runs.
        std::tuple<std::remove_cvref_t<Args>...> values{Convert<Args>(args, I)...};
        if constexpr (std::is_void_v<R>) {
            run(self, std::get<I>(values)...);
            return std::monostate{};
        } else {
            return ArgFrom(run(self, std::get<I>(values)...));
        }
    }

    template <class P>
    static std::remove_cvref_t<P> Convert(const ArgList& args, std::size_t index) {
        try {
            return ArgAs<P>(args[index]);
        } catch (const OperationError& error) {
            throw OperationError("argument " + std::to_string(index + 1) + ": " + error.what());
        }
    }

    static ComponentType Create(TypeRegistry& registry, std::string name) {
        TypeInfo& info = registry.Insert(std::move(name), std::type_index(typeid(T)));
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            info.add_ = [](GameObject& object) -> Component& { return object.AddComponent<T>(); };
        }
        info.is_ = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        if constexpr (requires { static_cast<Component*>(T::Instance.Get()); }) {
            info.instance_ = [](Scene&) -> Component* { return T::Instance.Get(); };
        } else if constexpr (requires { static_cast<Component*>(T::instance.Get()); }) {
            info.instance_ = [](Scene&) -> Component* { return T::instance.Get(); };
        } else if constexpr (requires { static_cast<Component*>(T::Instance); }) {
            info.instance_ = [](Scene&) -> Component* { return T::Instance; };
        } else if constexpr (requires { static_cast<Component*>(T::instance); }) {
            info.instance_ = [](Scene&) -> Component* { return T::instance; };
        } else {
            info.instance_ = [](Scene& scene) -> Component* { return scene.FindObjectOfType<T>(true); };
        }
        ComponentType type(registry, info);
        if constexpr (Record<T>) {
            ForEachField<T>([&](const auto& field) { type.Field(std::string(field.name), field.member); });
        }
        return type;
    }

    TypeRegistry& registry_;
    TypeInfo& info_;

    template <class U>
    friend ComponentType<U> RegisterType(TypeRegistry& registry, std::string name);
};

// Registers T under name and returns its builder; see the top of this file.
template <class T>
ComponentType<T> RegisterType(TypeRegistry& registry, std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "RegisterType<T>: T must derive from engine::Component");
    return ComponentType<T>::Create(registry, std::move(name));
}

// What CD_REGISTER_COMPONENT queues: T with its CD_FIELDS, its Base when given, then what T::Describe
// adds when the class declares one.
template <class T, class B = void>
void DescribeComponent(TypeRegistry& registry, std::string name) {
    ComponentType<T> type = RegisterType<T>(registry, std::move(name));
    if constexpr (!std::is_void_v<B>) type.template Base<B>();
    if constexpr (requires { T::Describe(type); }) T::Describe(type);
}

}  // namespace engine

// Registers Class (its scene-data name is the class name) with the process's TypeRegistry, from the
// class's own .cpp, at namespace scope: CD_REGISTER_COMPONENT(BoxCollider, Collider) names its base.
#define CD_REGISTER_COMPONENT(Class, ...)                                       \
    [[maybe_unused]] static const bool cdRegistered##Class =                    \
        ::engine::TypeRegistry::Enqueue(std::type_index(typeid(Class)), #Class, \
                                        &::engine::DescribeComponent<Class __VA_OPT__(, ) __VA_ARGS__>)
