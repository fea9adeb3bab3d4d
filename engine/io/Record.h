#pragma once
// Records as compact JSON: one object with the fields in declaration order, keyed by field name;
// enums as integers, bools as true/false, vectors as arrays, nested records as objects. Reading goes
// by name: absent fields keep their defaults, unknown keys are ignored, a present field of the wrong
// JSON type is a RecordError naming it. Describe a record with CD_RECORD (engine/io/RecordFields.h).

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/JsonReader.h"
#include "engine/io/JsonWriter.h"
#include "engine/io/RecordError.h"
#include "engine/io/RecordFields.h"
#include "engine/io/RecordTraits.h"

namespace engine {
namespace detail {

template <Record T>
void WriteJsonRecord(JsonWriter& writer, const T& record);
template <Record T>
void ReadJsonRecord(const JsonView& object, T& record);

template <class T>
void WriteJsonValue(JsonWriter& writer, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        writer.Bool(value);
    } else if constexpr (std::is_enum_v<T>) {
        WriteJsonValue(writer, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (kIsInteger<T> && std::is_signed_v<T>) {
        writer.Int(value);
    } else if constexpr (kIsInteger<T>) {
        writer.Uint(value);
    } else if constexpr (std::is_same_v<T, float>) {
        writer.Float(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        writer.Double(static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        writer.String(value);
    } else if constexpr (kIsVector<T>) {
        writer.BeginArray();
        std::size_t index = 0;
        for (const typename T::value_type& element : value) {
            try {
                WriteJsonValue(writer, element);
            } catch (const RecordError& error) {
                throw error.Within("[" + std::to_string(index) + "]");
            }
            ++index;
        }
        writer.EndArray();
    } else if constexpr (Record<T>) {
        WriteJsonRecord(writer, value);
    } else {
        static_assert(kUnsupported<T>,
                      "record fields are bool, enum, integer, float, string, vector or record");
    }
}

// Doubles below this round to a finite float (FLT_MAX plus half a step); at or above it they overflow.
inline constexpr double kFloatRoundingLimit = 0x1.ffffffp127;

[[noreturn]] inline void ThrowMismatch(const char* expected, const JsonView& found) {
    throw RecordError("", std::string("expected ") + expected + ", found " + found.Describe());
}

template <class T>
T ReadJsonInteger(const JsonView& value) {
    if constexpr (std::is_signed_v<T>) {
        const std::optional<std::int64_t> number = value.AsInt64();
        if (number && *number >= std::numeric_limits<T>::min() && *number <= std::numeric_limits<T>::max()) {
            return static_cast<T>(*number);
        }
    } else {
        const std::optional<std::uint64_t> number = value.AsUint64();
        if (number && *number <= std::numeric_limits<T>::max()) return static_cast<T>(*number);
    }
    if (value.AsInt64() || value.AsUint64()) {
        throw RecordError("", "integer out of range for " + std::to_string(sizeof(T) * 8) + " bits");
    }
    ThrowMismatch("an integer", value);
}

template <class T>
void ReadJsonValue(const JsonView& value, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        const std::optional<bool> flag = value.AsBool();
        if (!flag) ThrowMismatch("a boolean", value);
        out = *flag;
    } else if constexpr (std::is_enum_v<T>) {
        // Any value of the underlying type is taken: a newer build may have added enumerators.
        out = static_cast<T>(ReadJsonInteger<std::underlying_type_t<T>>(value));
    } else if constexpr (kIsInteger<T>) {
        out = ReadJsonInteger<T>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        const std::optional<double> number = value.AsDouble();
        if (!number) ThrowMismatch("a number", value);
        if (!std::isfinite(*number) ||
            (std::is_same_v<T, float> && !(std::fabs(*number) < kFloatRoundingLimit))) {
            throw RecordError("", "number out of range for " + std::to_string(sizeof(T) * 8) + "-bit floats");
        }
        out = static_cast<T>(*number);
    } else if constexpr (std::is_same_v<T, std::string>) {
        const std::optional<std::string_view> text = value.AsString();
        if (!text) ThrowMismatch("a string", value);
        out.assign(text->data(), text->size());
    } else if constexpr (kIsVector<T>) {
        if (!value.IsArray()) ThrowMismatch("an array", value);
        T elements;
        elements.reserve(value.Size());
        for (std::size_t index = 0; index < value.Size(); ++index) {
            typename T::value_type element{};
            try {
                ReadJsonValue(value.At(index), element);
            } catch (const RecordError& error) {
                throw error.Within("[" + std::to_string(index) + "]");
            }
            elements.push_back(std::move(element));
        }
        out = std::move(elements);
    } else if constexpr (Record<T>) {
        if (!value.IsObject()) ThrowMismatch("an object", value);
        ReadJsonRecord(value, out);
    } else {
        static_assert(kUnsupported<T>,
                      "record fields are bool, enum, integer, float, string, vector or record");
    }
}

template <Record T>
void WriteJsonRecord(JsonWriter& writer, const T& record) {
    writer.BeginObject();
    ForEachField<T>([&](const auto& field) {
        writer.Key(field.name);
        try {
            WriteJsonValue(writer, record.*field.member);
        } catch (const RecordError& error) {
            throw error.Within(field.name);
        }
    });
    writer.EndObject();
}

template <Record T>
void ReadJsonRecord(const JsonView& object, T& record) {
    ForEachField<T>([&](const auto& field) {
        const std::optional<JsonView> value = object.Member(field.name);
        if (!value) return;
        try {
            ReadJsonValue(*value, record.*field.member);
        } catch (const RecordError& error) {
            throw error.Within(field.name);
        }
    });
}

}  // namespace detail

// record as one compact JSON object. Throws RecordError for NaN/infinite floats and non-UTF-8 strings.
template <Record T>
std::string ToJson(const T& record) {
    JsonWriter writer;
    try {
        detail::WriteJsonRecord(writer, record);
    } catch (const RecordError& error) {
        throw error.Within(RecordDescriptionOf<T>().name);
    }
    return writer.Take();
}

// The record in json, starting from base (the type's defaults unless given), so absent fields keep
// base's values. Throws RecordError naming the record and field on malformed JSON or a wrong type.
template <Record T>
T FromJson(std::string_view json, T base = T{}) {
    try {
        const JsonDocument document = JsonDocument::Parse(json);
        const JsonView root = document.Root();
        if (!root.IsObject()) detail::ThrowMismatch("an object", root);
        detail::ReadJsonRecord(root, base);
    } catch (const RecordError& error) {
        throw error.Within(RecordDescriptionOf<T>().name);
    }
    return base;
}

}  // namespace engine
