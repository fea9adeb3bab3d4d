/*
 * Turns the JSON arguments of a verb call into checked C++ values, or throws an AutomationError
 * that says which argument was wrong and why. The public constructor cuts the call's signature
 * from the usage text and uses it both as message prefix and as source of the parameter names.
 * Typed reads fetch an argument through At, which applies the view's offset, and report a bad one
 * through FailExpected. Optional reads ask Has first. A VerbArgs keeps only a pointer to the
 * argument array, so that array must outlive it and the views made by Tail.
 */
#include "engine/automation/VerbArgs.h"

#include "engine/core/Scene.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {
namespace {

constexpr std::size_t kShownTextBytes = 60;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// "tap(path[, id]): presses ..." -> "tap(path[, id])", or the verb alone when the usage does not
// start with its call.
std::string SignatureOf(std::string_view verb, std::string_view usage) {
    // The size test comes before the index, which would otherwise read past a usage as short as
    // the verb. A verb "set" does not match the usage "set_x(n)", since '(' must follow at once.
    if (usage.substr(0, verb.size()) != verb || usage.size() <= verb.size() || usage[verb.size()] != '(')
        return std::string(verb);
    int depth = 0;
    for (std::size_t i = verb.size(); i < usage.size(); ++i) {
        if (usage[i] == '(') ++depth;
        if (usage[i] == ')' && --depth == 0) return std::string(usage.substr(0, i + 1));
    }
    return std::string(verb);
}

// The parameter names of a signature: "drag(path, dx, dy[, id=1])" -> path, dx, dy, id; "..." and
// anything past it has no name.
std::vector<std::string> NamesOf(std::string_view signature) {
    std::vector<std::string> names;
    const auto open = signature.find('(');
    if (open == std::string_view::npos || signature.back() != ')') return names;
    std::string params;
    // Cuts off both outer parentheses and drops the brackets of optional parameters:
    // "wait_until(fn[, timeout_s])" leaves "fn, timeout_s", which splits into fn and timeout_s.
    for (char c : signature.substr(open + 1, signature.size() - open - 2)) {
        if (c != '[' && c != ']') params += c;
    }
    std::string_view rest = params;
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        std::string_view name = Trim(rest.substr(0, comma));
        name = Trim(name.substr(0, name.find('=')));
        if (name == "...") break;
        names.emplace_back(name);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return names;
}

// lowest and highest mark a bound as the type's own limit, which the text leaves out. frames(n)
// has neither, giving "an integer from 0 to 100000000".
std::string Range(const char* what, std::string_view min, std::string_view max, bool lowest, bool highest) {
    if (lowest && highest) return what;
    if (lowest) return fmt::format("{} <= {}", what, max);
    if (highest) return fmt::format("{} >= {}", what, min);
    return fmt::format("{} from {} to {}", what, min, max);
}

}  // namespace

VerbArgs::VerbArgs(std::string_view verb, std::string_view usage, const nlohmann::json& args)
    : VerbArgs(SignatureOf(verb, usage), {}, &args, 0) {
    names_ = NamesOf(prefix_);
}

VerbArgs::VerbArgs(std::string prefix, std::vector<std::string> names, const nlohmann::json* args,
                   std::size_t offset)
    : prefix_(std::move(prefix)), names_(std::move(names)), args_(args), offset_(offset) {}

// A view of the arguments from first on, with names from its own usage. Offsets add up, so Tail(2)
// on a full view reads the call's third argument as index 0 and still labels it "argument 3".
VerbArgs VerbArgs::Tail(std::size_t first, std::string_view usage) const {
    const std::string sub(Trim(usage));
    return VerbArgs(prefix_ + ": " + sub, NamesOf(sub), args_, offset_ + first);
}

std::size_t VerbArgs::size() const {
    const std::size_t all = args_->is_array() ? args_->size() : 0;
    // The comparison keeps the unsigned subtraction from wrapping when a tail starts past the last
    // argument.
    return all > offset_ ? all - offset_ : 0;
}

const nlohmann::json* VerbArgs::At(std::size_t i) const {
    return i < size() ? &(*args_)[offset_ + i] : nullptr;
}

// An explicit nil counts as absent, so wait_until(fn, nil) takes the default timeout.
bool VerbArgs::Has(std::size_t i) const {
    const nlohmann::json* v = At(i);
    return v && !v->is_null();
}

const nlohmann::json& VerbArgs::Value(std::size_t i) const {
    if (!Has(i)) FailExpected(i, "a value");
    return *At(i);
}

std::string VerbArgs::ArgumentLabel(std::size_t i) const {
    // Counted from 1 over the whole call, while names_ is indexed from the start of this view.
    std::string label = fmt::format("argument {}", offset_ + i + 1);
    if (i < names_.size() && !names_[i].empty()) label += " '" + names_[i] + "'";
    return label;
}

void VerbArgs::FailExpected(std::size_t i, std::string_view expected) const {
    // frames("x") ends up as "frames(n): argument 1 'n': expected an integer from 0 to 100000000,
    // got 'x'".
    FailArgument(i, fmt::format("expected {}, got {}", expected, Describe(At(i))));
}

void VerbArgs::FailArgument(std::size_t i, std::string_view message) const {
    throw AutomationError(fmt::format("{}: {}: {}", prefix_, ArgumentLabel(i), message));
}

void VerbArgs::Fail(std::string_view message) const {
    throw AutomationError(fmt::format("{}: {}", prefix_, message));
}

std::string VerbArgs::Named(std::string_view message) const {
    // Messages from the Fail methods already carry the prefix; the test keeps it from appearing
    // twice when a caller names a caught error.
    if (message.substr(0, prefix_.size()) == prefix_) return std::string(message);
    return fmt::format("{}: {}", prefix_, message);
}

std::string VerbArgs::Quote(std::string_view text) {
    std::string out = "'";
    for (std::size_t i = 0; i < text.size() && i < kShownTextBytes; ++i) {
        // Built-ins hand the message to Lua as a C string, where a raw NUL byte would cut it
        // short.
        if (text[i] == '\0') {
            out += "\\0";
        } else {
            out += text[i];
        }
    }
    if (text.size() > kShownTextBytes) out += "...";
    return out + "'";
}

std::string VerbArgs::Describe(const nlohmann::json* value) {
    // An argument that was not passed reads "nothing", one passed as nil reads "nil".
    if (!value) return "nothing";
    switch (value->type()) {
        case nlohmann::json::value_t::boolean:
            return value->get<bool>() ? "true" : "false";
        case nlohmann::json::value_t::number_integer:
            return fmt::format("{}", value->get<std::int64_t>());
        case nlohmann::json::value_t::number_unsigned:
            return fmt::format("{}", value->get<std::uint64_t>());
        case nlohmann::json::value_t::number_float:
            return fmt::format("{}", value->get<double>());
        case nlohmann::json::value_t::string:
            return Quote(value->get_ref<const std::string&>());
        case nlohmann::json::value_t::array:
            return fmt::format("a list of {}", value->size());
        case nlohmann::json::value_t::object:
            return "a table";
        default:
            return "nil";
    }
}

bool VerbArgs::Bool(std::size_t i) const {
    const nlohmann::json* v = At(i);
    // No Lua truthiness here: 0, "true" and nil are refused.
    if (!v || !v->is_boolean()) FailExpected(i, "true or false");
    return v->get<bool>();
}

namespace {

// The exact whole value of a JSON number (a double with a whole value counts), or nullopt.
std::optional<std::int64_t> WholeNumber(const nlohmann::json* v) {
    if (!v || !v->is_number()) return std::nullopt;
    // Must come before is_number_integer, which is also true for unsigned values; read as signed,
    // 2^63 would wrap to a negative number.
    if (v->is_number_unsigned()) {
        const std::uint64_t u = v->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (v->is_number_integer()) return v->get<std::int64_t>();
    // 2^63 is the first double past the range; a whole double below it converts exactly.
    const double d = v->get<double>();
    // Written as a negated range so that NaN fails it too. The check precedes the cast because
    // converting an out-of-range double is undefined. 3.0 gives 3, 3.5 gives nothing.
    if (!(d >= -0x1p63 && d < 0x1p63) || std::trunc(d) != d) return std::nullopt;
    return static_cast<std::int64_t>(d);
}

}  // namespace

std::int64_t VerbArgs::IntegerIn(std::size_t i, std::int64_t min, std::int64_t max, bool lowest,
                                 bool highest) const {
    // Read as 64 bits so that a value past the range shows itself, not a wrapped remainder.
    // A bound that is only the type's goes unsaid unless the value broke it.
    const auto n = WholeNumber(At(i));
    if (!n || *n < min || *n > max) {
        // For the full int range, 3000000000 breaks the upper bound and reads "an integer <=
        // 2147483647", while 3.5 breaks neither and reads just "an integer".
        FailExpected(i, Range("an integer", fmt::format("{}", min), fmt::format("{}", max),
                              lowest && !(n && *n < min), highest && !(n && *n > max)));
    }
    return *n;
}

std::int64_t VerbArgs::Int64(std::size_t i, std::int64_t min, std::int64_t max) const {
    return IntegerIn(i, min, max, min == std::numeric_limits<std::int64_t>::min(),
                     max == std::numeric_limits<std::int64_t>::max());
}

int VerbArgs::Int(std::size_t i, int min, int max) const {
    return static_cast<int>(IntegerIn(i, min, max, min == std::numeric_limits<int>::min(),
                                      max == std::numeric_limits<int>::max()));
}

double VerbArgs::NumberIn(std::size_t i, double min, double max, bool lowest, bool highest) const {
    const nlohmann::json* v = At(i);
    // NaN marks a missing or non-numeric argument, so the one isfinite test refuses those together
    // with real NaN and infinity.
    const double d = v && v->is_number() ? v->get<double>() : std::nan("");
    if (!std::isfinite(d) || d < min || d > max) {
        FailExpected(
            i, Range("a finite number", fmt::format("{}", min), fmt::format("{}", max), lowest, highest));
    }
    return d;
}

double VerbArgs::Number(std::size_t i, double min, double max) const {
    // lowest(), not min(): for floating types min() is the smallest positive value.
    return NumberIn(i, min, max, min == std::numeric_limits<double>::lowest(),
                    max == std::numeric_limits<double>::max());
}

float VerbArgs::Float(std::size_t i, float min, float max) const {
    // The float range bounds the value either way: a double past it would reach the game as infinity.
    return static_cast<float>(NumberIn(i, min, max, min == std::numeric_limits<float>::lowest(),
                                       max == std::numeric_limits<float>::max()));
}

std::string VerbArgs::String(std::size_t i, Text text) const {
    const nlohmann::json* v = At(i);
    const char* expected = text == Text::Any     ? "a string"
                           : text == Text::NoNul ? "a string without NUL bytes"
                                                 : "a non-empty string without NUL bytes";
    if (!v || !v->is_string()) FailExpected(i, expected);
    const std::string& s = v->get_ref<const std::string&>();
    if (text != Text::Any && s.find('\0') != std::string::npos) FailExpected(i, expected);
    if (text == Text::NonEmpty && s.empty()) FailExpected(i, expected);
    return s;
}

std::optional<bool> VerbArgs::OptBool(std::size_t i) const {
    // Only absence gives nullopt, here and in the other optional reads; a present value of the
    // wrong type or range still throws.
    return Has(i) ? std::optional(Bool(i)) : std::nullopt;
}
std::optional<int> VerbArgs::OptInt(std::size_t i, int min, int max) const {
    return Has(i) ? std::optional(Int(i, min, max)) : std::nullopt;
}
std::optional<double> VerbArgs::OptNumber(std::size_t i, double min, double max) const {
    return Has(i) ? std::optional(Number(i, min, max)) : std::nullopt;
}
std::optional<float> VerbArgs::OptFloat(std::size_t i, float min, float max) const {
    return Has(i) ? std::optional(Float(i, min, max)) : std::nullopt;
}
std::optional<std::string> VerbArgs::OptString(std::size_t i, Text text) const {
    return Has(i) ? std::optional(String(i, text)) : std::nullopt;
}

GameObject& VerbArgs::Object(std::size_t i, const Scene& scene, Lookup lookup) const {
    const std::string path = String(i);
    // Find runs first for NameOrPath, with FindByPath as the fallback; a Path lookup goes straight
    // to FindByPath.
    GameObject* object = lookup == Lookup::NameOrPath ? scene.Find(path) : nullptr;
    if (!object) object = scene.FindByPath(path);
    if (!object) {
        FailArgument(i, (lookup == Lookup::Path ? "no object at path " : "no object named ") + Quote(path));
    }
    return *object;
}

}  // namespace engine
