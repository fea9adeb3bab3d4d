#pragma once
// A light reflection for plain records: CD_RECORD(Type, field, ...) after a struct lists its public
// fields in declaration order, so the JSON and binary codecs can walk them by name.
//
//   struct SettingsData { InputMethod inputMethod = InputMethod::SteeringWheel; bool isInputHandRight = true;
//   }; CD_RECORD(SettingsData, inputMethod, isInputHandRight)
//
// Place it in the struct's own namespace (it is found by argument-dependent lookup), list every field
// that is stored, in declaration order, up to 60 of them.

#include <string_view>
#include <tuple>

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
// clang-format on
