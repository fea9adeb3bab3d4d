#pragma once
// Keys as scene-data values: a key's automation name ("c", "f1", ...), so a component field of type Key
// reads "changeCameraKey": "c" and an unknown name is refused with the list of names.

#include "engine/input/Key.h"
#include "engine/io/Record.h"

#include <string>

namespace engine {

template <>
struct ValueCodec<Key> {
    static void Read(const JsonView& value, Key& out, const ReadOptions&) {
        const std::optional<std::string_view> name = value.AsString();
        if (!name) throw RecordError("", std::string("expected a key name, found ") + value.Describe());
        const std::optional<Key> key = KeyFromName(*name);
        if (!key) {
            throw RecordError(
                "", "unknown key \"" + std::string(*name) + "\"; keys are " + std::string(KeyNameList()));
        }
        out = *key;
    }
    static void Write(JsonWriter& writer, const Key& value, const WriteOptions&) {
        writer.String(KeyName(value));
    }
    static void Schema(JsonWriter& writer) {
        writer.BeginObject();
        writer.Key("type");
        writer.String("string");
        writer.Key("description");
        writer.String("a key name: " + std::string(KeyNameList()));
        writer.EndObject();
    }
};

}  // namespace engine
