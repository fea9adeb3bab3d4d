/*
 * Turns argument values into words for messages and logs; ArgAs joins both results, as in
 * "expected a bool, got an integer 3".
 */
#include "engine/scenedata/ArgValue.h"

#include <fmt/format.h>

namespace engine {

const char* DescribeArg(const ArgValue& value) {
    // The case numbers follow the order of the alternatives in ArgValue, so reordering that
    // variant would mislabel values without a compile error.
    switch (value.index()) {
        case 0:
            return "nothing";
        case 1:
            return "a bool";
        case 2:
            return "an integer";
        case 3:
            return "a number";
        default:
            return "a string";
    }
}

std::string ArgToText(const ArgValue& value) {
    if (std::holds_alternative<std::monostate>(value)) return "nil";
    if (const bool* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
    if (const std::int64_t* integer = std::get_if<std::int64_t>(&value)) return std::to_string(*integer);
    if (const double* number = std::get_if<double>(&value)) return fmt::format("{}", *number);
    return fmt::format("\"{}\"", std::get<std::string>(value));
}

}  // namespace engine
