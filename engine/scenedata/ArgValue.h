#pragma once
// The values that cross into and out of a registered operation: what scene-data bindings and automation
// scripts pass ("LevelManager.SetLevel", 3, true) and what an operation returns.

#include "engine/io/RecordFields.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

using ArgValue = std::variant<std::monostate, bool, std::int64_t, double, std::string>;
using ArgList = std::vector<ArgValue>;

// A call that cannot be made: unknown operation, wrong arguments, no instance to run it on.
class OperationError : public std::runtime_error {
  public:
    explicit OperationError(const std::string& message) : std::runtime_error(message) {}
};

// What a value is, as a phrase for messages: "an integer", "a string", "nothing".
const char* DescribeArg(const ArgValue& value);
// The value as a script or a log line would write it: 3, true, "text", 0.5, nil.
std::string ArgToText(const ArgValue& value);

// The parameter type as its users know it: "bool", "int", "float", "string" or an enum's names.
template <class P>
std::string ArgTypeName() {
    using T = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<T, bool>) {
        return "bool";
    } else if constexpr (NamedEnum<T>) {
        std::string names;
        for (const auto& entry : CdEnumNames(static_cast<const T*>(nullptr))) {
            if (!names.empty()) names += '|';
            names += entry.first;
        }
        return names;
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        return "int";
    } else if constexpr (std::is_floating_point_v<T>) {
        return "float";
    } else {
        static_assert(std::is_same_v<T, std::string>,
                      "operation parameters are bool, int, float, string or enum");
        return "string";
    }
}

// value converted to parameter type P; throws OperationError saying what was expected. Integers take
// whole numbers in range; floats take any finite number; enums take a listed name or a listed value.
template <class P>
std::remove_cvref_t<P> ArgAs(const ArgValue& value) {
    using T = std::remove_cvref_t<P>;
    const auto fail = [&](const std::string& expected) -> T {
        throw OperationError("expected " + expected + ", got " + DescribeArg(value) + " " + ArgToText(value));
    };
    if constexpr (std::is_same_v<T, bool>) {
        if (const bool* flag = std::get_if<bool>(&value)) return *flag;
        return fail("a bool");
    } else if constexpr (std::is_enum_v<T>) {
        using Underlying = std::underlying_type_t<T>;
        if constexpr (NamedEnum<T>) {
            if (const std::string* name = std::get_if<std::string>(&value)) {
                if (const auto named = EnumFromName<T>(*name)) return *named;
                return fail("one of " + ArgTypeName<T>());
            }
            if (std::holds_alternative<std::int64_t>(value) || std::holds_alternative<double>(value)) {
                const T number = static_cast<T>(ArgAs<Underlying>(value));
                if (!EnumName(number).empty()) return number;
            }
            return fail("one of " + ArgTypeName<T>());
        } else {
            return static_cast<T>(ArgAs<Underlying>(value));
        }
    } else if constexpr (std::is_integral_v<T>) {
        std::int64_t whole = 0;
        if (const std::int64_t* integer = std::get_if<std::int64_t>(&value)) {
            whole = *integer;
        } else if (const double* number = std::get_if<double>(&value); number && std::isfinite(*number) &&
                                                                       std::trunc(*number) == *number &&
                                                                       std::fabs(*number) < 9.0e15) {
            whole = static_cast<std::int64_t>(*number);
        } else {
            return fail("an integer");
        }
        if (whole < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            (whole > 0 && static_cast<std::uint64_t>(whole) > std::numeric_limits<T>::max())) {
            return fail("an integer in range");
        }
        return static_cast<T>(whole);
    } else if constexpr (std::is_floating_point_v<T>) {
        double number = 0.0;
        if (const std::int64_t* integer = std::get_if<std::int64_t>(&value)) {
            number = static_cast<double>(*integer);
        } else if (const double* real = std::get_if<double>(&value)) {
            number = *real;
        } else {
            return fail("a number");
        }
        if (!std::isfinite(number) ||
            (std::is_same_v<T, float> && std::fabs(number) > std::numeric_limits<float>::max())) {
            return fail("a finite number");
        }
        return static_cast<T>(number);
    } else {
        static_assert(std::is_same_v<T, std::string>,
                      "operation parameters are bool, int, float, string or enum");
        if (const std::string* text = std::get_if<std::string>(&value)) return *text;
        return fail("a string");
    }
}

// An operation's result as an ArgValue (nothing for void).
template <class R>
ArgValue ArgFrom(const R& result) {
    if constexpr (std::is_same_v<R, bool>) {
        return result;
    } else if constexpr (NamedEnum<R>) {
        return std::string(EnumName(result));
    } else if constexpr (std::is_enum_v<R>) {
        return static_cast<std::int64_t>(result);
    } else if constexpr (std::is_integral_v<R>) {
        return static_cast<std::int64_t>(result);
    } else if constexpr (std::is_floating_point_v<R>) {
        return static_cast<double>(result);
    } else {
        static_assert(std::is_convertible_v<R, std::string>,
                      "operation results are bool, int, float, string or enum");
        return std::string(result);
    }
}

}  // namespace engine
