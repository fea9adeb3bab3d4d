#pragma once
// Records as compact JSON: one object with the fields in declaration order, keyed by field name;
// enums as integers, bools as true/false, vectors and glm vectors as arrays, nested records as objects.
// Describe a record with CD_RECORD (engine/io/RecordFields.h).
//
// Reading goes by name and comes in two modes. Lenient (the saved records): absent fields keep their
// defaults, unknown keys are ignored, any value of an enum's type is taken. Strict (scene data,
// definitions): an unknown key or an enum value that CD_ENUM does not list is an error too. In both a
// present field of the wrong JSON type is a RecordError naming it, unless the read collects field errors
// (ReadOptions::fieldErrors, for saved records): then each top-level field that does not read keeps its
// base value, its error is collected and the other fields still read.
//
// Other value types join by specialising ValueCodec<T> (see below), e.g. the scene-data references.

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/io/JsonReader.h"
#include "engine/io/JsonWriter.h"
#include "engine/io/RecordError.h"
#include "engine/io/RecordFields.h"
#include "engine/io/RecordTraits.h"

namespace engine {

// What a value reader needs beyond the JSON: defined by the scene-data loader, which resolves
// references once a whole template is built. Null for plain records.
class ReadContext;

struct ReadOptions {
    bool strict = false;
    ReadContext* context = nullptr;
    // When set, a top-level field that does not read (a wrong type, a number out of range, even one
    // beyond a double) is left at its base value and its error, naming the record and field, added here.
    std::vector<RecordError>* fieldErrors = nullptr;
};

struct WriteOptions {
    bool enumNames = false;  // enums that CD_ENUM names as their names (inspection); stored records: values
};

// Specialise for a type the codec does not know:
//   static void Read(const JsonView& value, T& out, const ReadOptions& options);  // throws RecordError
//   static void Write(JsonWriter& writer, const T& value, const WriteOptions& options);
//   static void Schema(JsonWriter& writer);  // a JSON Schema object for the value
template <class T>
struct ValueCodec;

template <class T>
concept HasValueCodec = requires(const JsonView& view, T& value, const ReadOptions& options) {
    ValueCodec<T>::Read(view, value, options);
};

namespace detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct GlmVector : std::false_type {};
template <glm::length_t N, class T, glm::qualifier Q>
struct GlmVector<glm::vec<N, T, Q>> : std::true_type {
    static constexpr glm::length_t size = N;
};

template <Record T>
void WriteJsonRecord(JsonWriter& writer, const T& record, const WriteOptions& options);
template <Record T>
void ReadJsonRecord(const JsonView& object, T& record, const ReadOptions& options);
template <Record T>
void ReadJsonFieldsTolerantly(const JsonView& object, T& record, const ReadOptions& options);
template <Record T>
void WriteRecordSchema(JsonWriter& writer);

template <class T>
void WriteJsonValue(JsonWriter& writer, const T& value, const WriteOptions& options = {}) {
    if constexpr (HasValueCodec<T>) {
        ValueCodec<T>::Write(writer, value, options);
    } else if constexpr (std::is_same_v<T, bool>) {
        writer.Bool(value);
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (NamedEnum<T>) {
            const std::string_view name = EnumName(value);
            if (options.enumNames && !name.empty()) return writer.String(name);
        }
        WriteJsonValue(writer, static_cast<std::underlying_type_t<T>>(value), options);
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
    } else if constexpr (IsOptional<T>::value) {
        if (!value) return writer.Null();
        WriteJsonValue(writer, *value, options);
    } else if constexpr (GlmVector<T>::value) {
        writer.BeginArray();
        for (glm::length_t i = 0; i < GlmVector<T>::size; ++i) WriteJsonValue(writer, value[i], options);
        writer.EndArray();
    } else if constexpr (kIsVector<T>) {
        writer.BeginArray();
        std::size_t index = 0;
        for (const typename T::value_type& element : value) {
            try {
                WriteJsonValue(writer, element, options);
            } catch (const RecordError& error) {
                throw error.Within("[" + std::to_string(index) + "]");
            }
            ++index;
        }
        writer.EndArray();
    } else if constexpr (Record<T>) {
        WriteJsonRecord(writer, value, options);
    } else {
        static_assert(kUnsupported<T>,
                      "record fields are bool, enum, integer, float, string, optional, glm vector, vector, "
                      "record or a type with a ValueCodec");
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
std::string EnumChoices() {
    std::string names;
    for (const auto& [text, value] : CdEnumNames(static_cast<const T*>(nullptr))) {
        if (!names.empty()) names += ", ";
        names += text;
    }
    return names;
}

template <class T>
T ReadJsonEnum(const JsonView& value, const ReadOptions& options) {
    using Underlying = std::underlying_type_t<T>;
    if constexpr (NamedEnum<T>) {
        if (const std::optional<std::string_view> text = value.AsString()) {
            if (const std::optional<T> named = EnumFromName<T>(*text)) return *named;
            throw RecordError("",
                              "unknown name '" + std::string(*text) + "' (one of " + EnumChoices<T>() + ")");
        }
        const T number = static_cast<T>(ReadJsonInteger<Underlying>(value));
        if (options.strict && EnumName(number).empty()) {
            throw RecordError("", "no enumerator has the value " +
                                      std::to_string(static_cast<long long>(number)) + " (one of " +
                                      EnumChoices<T>() + ")");
        }
        return number;
    } else {
        // Any value of the underlying type is taken: a newer build may have added enumerators.
        return static_cast<T>(ReadJsonInteger<Underlying>(value));
    }
}

template <class T>
void ReadJsonValue(const JsonView& value, T& out, const ReadOptions& options = {}) {
    if constexpr (HasValueCodec<T>) {
        ValueCodec<T>::Read(value, out, options);
    } else if constexpr (std::is_same_v<T, bool>) {
        const std::optional<bool> flag = value.AsBool();
        if (!flag) ThrowMismatch("a boolean", value);
        out = *flag;
    } else if constexpr (std::is_enum_v<T>) {
        out = ReadJsonEnum<T>(value, options);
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
    } else if constexpr (IsOptional<T>::value) {
        if (value.IsNull()) {
            out.reset();
            return;
        }
        out.emplace();
        ReadJsonValue(value, *out, options);
    } else if constexpr (GlmVector<T>::value) {
        constexpr glm::length_t size = GlmVector<T>::size;
        if (!value.IsArray() || value.Size() != static_cast<std::size_t>(size)) {
            throw RecordError("", "expected an array of " + std::to_string(size) + " numbers, found " +
                                      (value.IsArray() ? std::to_string(value.Size()) + " elements"
                                                       : std::string(value.Describe())));
        }
        for (glm::length_t i = 0; i < size; ++i) {
            try {
                ReadJsonValue(value.At(static_cast<std::size_t>(i)), out[i], options);
            } catch (const RecordError& error) {
                throw error.Within("[" + std::to_string(i) + "]");
            }
        }
    } else if constexpr (kIsVector<T>) {
        if (!value.IsArray()) ThrowMismatch("an array", value);
        // Read in place: a reference inside an element is completed later at the element's address, which
        // the move into out keeps.
        T elements(value.Size());
        for (std::size_t index = 0; index < value.Size(); ++index) {
            try {
                if constexpr (std::is_same_v<typename T::value_type, bool>) {
                    bool flag = false;  // std::vector<bool> has no element to refer to
                    ReadJsonValue(value.At(index), flag, options);
                    elements[index] = flag;
                } else {
                    ReadJsonValue(value.At(index), elements[index], options);
                }
            } catch (const RecordError& error) {
                throw error.Within("[" + std::to_string(index) + "]");
            }
        }
        out = std::move(elements);
    } else if constexpr (Record<T>) {
        if (!value.IsObject()) ThrowMismatch("an object", value);
        ReadJsonRecord(value, out, options);
    } else {
        static_assert(kUnsupported<T>,
                      "record fields are bool, enum, integer, float, string, optional, glm vector, vector, "
                      "record or a type with a ValueCodec");
    }
}

inline void WriteSchemaType(JsonWriter& writer, std::string_view type) {
    writer.Key("type");
    writer.String(type);
}

// A JSON Schema object describing the values ReadJsonValue<T> takes in strict mode.
template <class T>
void WriteValueSchema(JsonWriter& writer) {
    if constexpr (HasValueCodec<T>) {
        ValueCodec<T>::Schema(writer);
    } else if constexpr (Record<T>) {
        WriteRecordSchema<T>(writer);
    } else {
        writer.BeginObject();
        if constexpr (std::is_same_v<T, bool>) {
            WriteSchemaType(writer, "boolean");
        } else if constexpr (NamedEnum<T>) {
            writer.Key("enum");
            writer.BeginArray();
            for (const auto& entry : CdEnumNames(static_cast<const T*>(nullptr))) writer.String(entry.first);
            for (const auto& entry : CdEnumNames(static_cast<const T*>(nullptr))) {
                writer.Int(static_cast<std::int64_t>(entry.second));
            }
            writer.EndArray();
        } else if constexpr (std::is_enum_v<T> || kIsInteger<T>) {
            WriteSchemaType(writer, "integer");
        } else if constexpr (std::is_floating_point_v<T>) {
            WriteSchemaType(writer, "number");
        } else if constexpr (std::is_same_v<T, std::string>) {
            WriteSchemaType(writer, "string");
        } else if constexpr (IsOptional<T>::value) {
            writer.Key("anyOf");
            writer.BeginArray();
            WriteValueSchema<typename T::value_type>(writer);
            writer.BeginObject();
            WriteSchemaType(writer, "null");
            writer.EndObject();
            writer.EndArray();
        } else if constexpr (GlmVector<T>::value || kIsVector<T>) {
            WriteSchemaType(writer, "array");
            writer.Key("items");
            WriteValueSchema<typename T::value_type>(writer);
            if constexpr (GlmVector<T>::value) {
                writer.Key("minItems");
                writer.Int(GlmVector<T>::size);
                writer.Key("maxItems");
                writer.Int(GlmVector<T>::size);
            }
        } else {
            static_assert(kUnsupported<T>, "no schema for this field type");
        }
        writer.EndObject();
    }
}

template <Record T>
void WriteJsonRecord(JsonWriter& writer, const T& record, const WriteOptions& options) {
    writer.BeginObject();
    ForEachField<T>([&](const auto& field) {
        writer.Key(field.name);
        try {
            WriteJsonValue(writer, record.*field.member, options);
        } catch (const RecordError& error) {
            throw error.Within(field.name);
        }
    });
    writer.EndObject();
}

template <Record T>
bool HasField(std::string_view name) {
    bool found = false;
    ForEachField<T>([&](const auto& field) { found = found || field.name == name; });
    return found;
}

template <Record T>
void ReadJsonRecord(const JsonView& object, T& record, const ReadOptions& options) {
    if (options.strict) {
        object.ForEachMember([&](std::string_view name, const JsonView&) {
            if (!HasField<T>(name)) throw RecordError(std::string(name), "unknown field");
        });
    }
    if (options.fieldErrors) return ReadJsonFieldsTolerantly(object, record, options);
    ForEachField<T>([&](const auto& field) {
        const std::optional<JsonView> value = object.Member(field.name);
        if (!value) return;
        try {
            ReadJsonValue(*value, record.*field.member, options);
        } catch (const RecordError& error) {
            throw error.Within(field.name);
        }
    });
}

// The first field name of an error path ("levelsStars" of "levelsStars[2]").
inline std::string_view TopField(std::string_view path) {
    return path.substr(0, path.find_first_of(".["));
}

template <Record T>
void ReadJsonFieldsTolerantly(const JsonView& object, T& record, const ReadOptions& options) {
    std::vector<RecordError>& errors = *options.fieldErrors;
    // Numbers the parser could not hold were read as null and reported already: their fields stay.
    const std::size_t parseErrors = errors.size();
    const auto failedToParse = [&](std::string_view name) {
        for (std::size_t i = 0; i < parseErrors; ++i) {
            if (TopField(errors[i].Path()) == name) return true;
        }
        return false;
    };
    ReadOptions inner = options;
    inner.fieldErrors = nullptr;  // a nested record fails as the field that holds it
    ForEachField<T>([&](const auto& field) {
        const std::optional<JsonView> value = object.Member(field.name);
        if (!value || failedToParse(field.name)) return;
        try {
            using Member = std::remove_cvref_t<decltype(record.*field.member)>;
            if constexpr (std::is_copy_constructible_v<Member>) {
                Member read = record.*field.member;  // a field that fails part-way keeps its base value
                ReadJsonValue(*value, read, inner);
                record.*field.member = std::move(read);
            } else {
                ReadJsonValue(*value, record.*field.member, inner);
            }
        } catch (const RecordError& error) {
            errors.push_back(error.Within(field.name));
        }
    });
    // A number out of range under a key the record does not have is ignored like the key.
    std::vector<RecordError> kept;
    for (std::size_t i = 0; i < errors.size(); ++i) {
        if (i >= parseErrors || HasField<T>(TopField(errors[i].Path()))) kept.push_back(errors[i]);
    }
    errors = std::move(kept);
}

template <Record T>
void WriteRecordSchema(JsonWriter& writer) {
    writer.BeginObject();
    writer.Key("type");
    writer.String("object");
    writer.Key("properties");
    writer.BeginObject();
    ForEachField<T>([&](const auto& field) {
        writer.Key(field.name);
        WriteValueSchema<std::remove_cvref_t<decltype(std::declval<T&>().*field.member)>>(writer);
    });
    writer.EndObject();
    writer.Key("additionalProperties");
    writer.Bool(false);
    writer.EndObject();
}

}  // namespace detail

// record as one compact JSON object. Throws RecordError for NaN/infinite floats and non-UTF-8 strings.
template <Record T>
std::string ToJson(const T& record, const WriteOptions& options = {}) {
    JsonWriter writer;
    try {
        detail::WriteJsonRecord(writer, record, options);
    } catch (const RecordError& error) {
        throw error.Within(RecordDescriptionOf<T>().name);
    }
    return writer.Take();
}

// The record in json, starting from base (the type's defaults unless given), so absent fields keep
// base's values. Throws RecordError naming the record and field on malformed JSON, a wrong type and, in
// strict mode, an unknown key. Comments are allowed in strict mode (hand-written files). With
// options.fieldErrors only text that is not a JSON object throws; see ReadOptions.
template <Record T>
T FromJson(std::string_view json, T base = T{}, const ReadOptions& options = {}) {
    std::vector<RecordError> fieldErrors;
    ReadOptions read = options;
    if (options.fieldErrors) read.fieldErrors = &fieldErrors;
    try {
        const JsonDocument document = JsonDocument::Parse(json, options.strict, /*rejectDuplicateKeys=*/false, read.fieldErrors);
        const JsonView root = document.Root();
        if (!root.IsObject()) detail::ThrowMismatch("an object", root);
        detail::ReadJsonRecord(root, base, read);
    } catch (const RecordError& error) {
        throw error.Within(RecordDescriptionOf<T>().name);
    }
    for (const RecordError& error : fieldErrors)
        options.fieldErrors->push_back(error.Within(RecordDescriptionOf<T>().name));
    return base;
}

// The JSON Schema of what FromJson<T> takes in strict mode.
template <Record T>
std::string RecordSchema() {
    JsonWriter writer;
    detail::WriteRecordSchema<T>(writer);
    return writer.Take();
}

}  // namespace engine
