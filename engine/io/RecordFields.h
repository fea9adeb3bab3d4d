#pragma once
// A light reflection for plain records and components: CD_RECORD(Type, field, ...) after a struct lists
// its public fields in declaration order, so the JSON and binary codecs and the scene-data reader can walk
// them by name.
//
//   struct SettingsData { InputMethod inputMethod = InputMethod::SteeringWheel; bool isInputHandRight = true;
//   }; CD_RECORD(SettingsData, inputMethod, isInputHandRight)
//
// Place it in the struct's own namespace (it is found by argument-dependent lookup), list every field
// that is stored, in declaration order, up to 60 of them. Inside a class body, CD_FIELDS(Type, ...) does
// the same and may list private fields too (the scene data only reads those whose name starts with "_").
//
// CD_ENUM(Type, Enumerator, ...) in the enum's namespace names its enumerators, so scene data may give
// them by name as well as by value: CD_ENUM(InputMethod, SteeringWheel, Arrows, Tilt).

#include <array>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace engine {

// One stored field: its name as written in the source and the member it reads and writes.
template <class Owner, class Member>
struct RecordField {
    std::string_view name;
    Member Owner::*member;
};

// A record's name and its fields in declaration order.
template <class Owner, class... Members>
struct RecordDescription {
    std::string_view name;
    std::tuple<RecordField<Owner, Members>...> fields;
};

template <class Owner, class... Members>
constexpr RecordDescription<Owner, Members...> DescribeRecord(std::string_view name,
                                                              RecordField<Owner, Members>... fields) {
    return {name, {fields...}};
}

// Types that CD_RECORD describes.
template <class T>
concept Record = requires(const T* record) {
    CdDescribeRecord(record);
};

template <Record T>
constexpr auto RecordDescriptionOf() {
    return CdDescribeRecord(static_cast<const T*>(nullptr));
}

// Calls visit(field) for each RecordField of T in declaration order.
template <Record T, class Visit>
constexpr void ForEachField(Visit&& visit) {
    std::apply([&](const auto&... field) { (visit(field), ...); }, RecordDescriptionOf<T>().fields);
}

// Enums that CD_ENUM names.
template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(const T* value) {
    CdEnumNames(value);
};

// The enumerator called name, or nullopt.
template <NamedEnum T>
constexpr std::optional<T> EnumFromName(std::string_view name) {
    for (const auto& [text, value] : CdEnumNames(static_cast<const T*>(nullptr))) {
        if (text == name) return value;
    }
    return std::nullopt;
}

// The name of value, or an empty view for a value that CD_ENUM does not list.
template <NamedEnum T>
constexpr std::string_view EnumName(T value) {
    for (const auto& [text, candidate] : CdEnumNames(static_cast<const T*>(nullptr))) {
        if (candidate == value) return text;
    }
    return {};
}

}  // namespace engine

// clang-format off
// Each expansion level rescans its argument four times; three levels allow about 60 fields.
#define CD_RECORD_PARENS ()
#define CD_RECORD_EXPAND(...) \
    CD_RECORD_EXPAND2(CD_RECORD_EXPAND2(CD_RECORD_EXPAND2(CD_RECORD_EXPAND2(__VA_ARGS__))))
#define CD_RECORD_EXPAND2(...) \
    CD_RECORD_EXPAND1(CD_RECORD_EXPAND1(CD_RECORD_EXPAND1(CD_RECORD_EXPAND1(__VA_ARGS__))))
#define CD_RECORD_EXPAND1(...) \
    CD_RECORD_EXPAND0(CD_RECORD_EXPAND0(CD_RECORD_EXPAND0(CD_RECORD_EXPAND0(__VA_ARGS__))))
#define CD_RECORD_EXPAND0(...) __VA_ARGS__
#define CD_RECORD_FOR_EACH(macro, Type, ...) \
    __VA_OPT__(CD_RECORD_EXPAND(CD_RECORD_FOR_EACH_STEP(macro, Type, __VA_ARGS__)))
#define CD_RECORD_FOR_EACH_STEP(macro, Type, first, ...) \
    macro(Type, first) __VA_OPT__(CD_RECORD_FOR_EACH_AGAIN CD_RECORD_PARENS(macro, Type, __VA_ARGS__))
#define CD_RECORD_FOR_EACH_AGAIN() CD_RECORD_FOR_EACH_STEP
#define CD_RECORD_FIELD(Type, field) \
    , ::engine::RecordField<Type, decltype(Type::field)>{#field, &Type::field}

// Describes Type's stored fields; see the top of this file.
#define CD_RECORD(Type, ...)                                                                                 \
    constexpr auto CdDescribeRecord(const Type*) {                                                           \
        return ::engine::DescribeRecord<Type>(#Type CD_RECORD_FOR_EACH(CD_RECORD_FIELD, Type, __VA_ARGS__)); \
    }
// The same inside Type's class body, where private fields are reachable.
#define CD_FIELDS(Type, ...)                                                                                 \
    friend constexpr auto CdDescribeRecord(const Type*) {                                                    \
        return ::engine::DescribeRecord<Type>(#Type CD_RECORD_FOR_EACH(CD_RECORD_FIELD, Type, __VA_ARGS__)); \
    }

#define CD_ENUM_ENTRY(Type, name) , std::pair<std::string_view, Type>{#name, Type::name}
#define CD_ENUM(Type, first, ...)                                                                            \
    constexpr auto CdEnumNames(const Type*) {                                                                \
        return std::array{std::pair<std::string_view, Type>{#first, Type::first}                             \
                          CD_RECORD_FOR_EACH(CD_ENUM_ENTRY, Type, __VA_ARGS__)};                             \
    }
// clang-format on
