#pragma once
// References in scene data: a Weak<GameObject> or Weak<SomeComponent> field is written as the path of the
// object ("Course/Finish"; for a component, the object that carries it), resolved once the whole template
// is built. Paths are relative to the template's top object ("." is the top object itself), else from the
// scene's roots. Inspection writes them back as paths from the scene root; an empty handle is null.
//
// References work in fields (member pointers), not in properties read through a setter.

#include "engine/core/GameObject.h"
#include "engine/core/Weak.h"
#include "engine/io/Record.h"
#include "engine/scenedata/ReadContext.h"
#include "engine/scenedata/TypeRegistry.h"

#include <fmt/format.h>

#include <string>
#include <type_traits>

namespace engine {

template <class T>
struct ValueCodec<Weak<T>> {
    static void Read(const JsonView& value, Weak<T>& out, const ReadOptions& options) {
        if (value.IsNull()) {
            out.Reset();
            return;
        }
        const std::optional<std::string_view> path = value.AsString();
        if (!path) throw RecordError("", std::string("expected a path or null, found ") + value.Describe());
        if (!options.context) throw RecordError("", "references are only resolved in scene-data templates");
        options.context->Defer(std::string(*path), [&out](GameObject& found) -> std::string {
            if constexpr (std::is_same_v<T, GameObject>) {
                out = &found;
            } else {
                T* component = found.GetComponent<T>();
                // fmt rather than a chain of string +: g++ 12 at -O3 takes that chain for an overflow.
                if (!component) return fmt::format("'{}' has no {}", found.path(), TypeName());
                out = component;
            }
            return {};
        });
    }

    static void Write(JsonWriter& writer, const Weak<T>& value, const WriteOptions&) {
        const T* target = value.Get();
        if (!target) return writer.Null();
        if constexpr (std::is_same_v<T, GameObject>) {
            writer.String(target->path());
        } else {
            writer.String(target->gameObject().path());
        }
    }

    static void Schema(JsonWriter& writer) {
        writer.BeginObject();
        writer.Key("type");
        writer.BeginArray();
        writer.String("string");
        writer.String("null");
        writer.EndArray();
        writer.Key("description");
        writer.String("path of " + (std::is_same_v<T, GameObject> ? std::string("an object")
                                                                  : "an object with a " + TypeName()));
        writer.EndObject();
    }

  private:
    static std::string TypeName() {
        const TypeInfo* info = TypeRegistry::Global().Find(std::type_index(typeid(T)));
        return info ? info->name() : std::string("component of the expected class");
    }
};

}  // namespace engine
