#pragma once
// Reads the arguments of one call of an automation verb and words every refusal the same way, naming
// the verb once, then the argument by position and name, then what was expected and what came:
//   tap(path[, id]): argument 1 'path': no object at path 'Canvas/Nope'
//   drag(path, dx, dy[, id]): argument 2 'dx': expected a finite number, got nan
// The usage ("name(a, b[, c=1])", optionally followed by ": what it does") gives the parameter names.
//
//   VerbArgs a("teleport", "teleport(name, x, y, z[, heading])", args);
//   GameObject& car = a.Object(0, scene, Lookup::NameOrPath);
//   const float heading = a.OptFloat(4).value_or(car.transform().heading());
//
// Every failure throws AutomationError with the whole message.

#include "engine/automation/AutomationError.h"
#include "engine/core/GameObject.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;

class VerbArgs {
  public:
    // How an object argument is found: a path from a root ("Canvas/Garage/Buy"), or first an object of
    // that name anywhere and then a path.
    enum class Lookup { Path, NameOrPath };
    // What a string argument may hold: anything, no NUL byte (keys, file names), or at least one byte
    // and no NUL.
    enum class Text { Any, NoNul, NonEmpty };

    // args is the JSON array of the call (anything else reads as no arguments); it must outlive this.
    VerbArgs(std::string_view verb, std::string_view usage, const nlohmann::json& args);

    // "tap(path[, id])": the verb and its parameters, as messages start.
    const std::string& signature() const { return prefix_; }
    std::size_t size() const;
    // Whether argument i was given and is not nil.
    bool Has(std::size_t i) const;
    // Argument i, any value but nil.
    const nlohmann::json& Value(std::size_t i) const;
    const nlohmann::json& json() const { return *args_; }

    bool Bool(std::size_t i) const;
    // A whole number within [min, max]; a float with a whole value counts (as Lua's 2.0 does).
    int Int(std::size_t i, int min = std::numeric_limits<int>::min(),
            int max = std::numeric_limits<int>::max()) const;
    std::int64_t Int64(std::size_t i, std::int64_t min = std::numeric_limits<std::int64_t>::min(),
                       std::int64_t max = std::numeric_limits<std::int64_t>::max()) const;
    // A finite number within [min, max].
    double Number(std::size_t i, double min = std::numeric_limits<double>::lowest(),
                  double max = std::numeric_limits<double>::max()) const;
    // A number that stays finite as a float (1e39 does not), within [min, max].
    float Float(std::size_t i, float min = std::numeric_limits<float>::lowest(),
                float max = std::numeric_limits<float>::max()) const;
    std::string String(std::size_t i, Text text = Text::Any) const;

    // The same reads for arguments that may be left out or nil: nullopt then, a refusal when given
    // but wrong. Defaults come with value_or.
    std::optional<bool> OptBool(std::size_t i) const;
    std::optional<int> OptInt(std::size_t i, int min = std::numeric_limits<int>::min(),
                              int max = std::numeric_limits<int>::max()) const;
    std::optional<double> OptNumber(std::size_t i, double min = std::numeric_limits<double>::lowest(),
                                    double max = std::numeric_limits<double>::max()) const;
    std::optional<float> OptFloat(std::size_t i, float min = std::numeric_limits<float>::lowest(),
                                  float max = std::numeric_limits<float>::max()) const;
    std::optional<std::string> OptString(std::size_t i, Text text = Text::Any) const;

    // Argument i as T (bool, an integer type, float, double or std::string), for argument lists that
    // are described by types rather than by code.
    template <typename T>
    T As(std::size_t i) const;

    // A name read through parse (returning std::optional<E>), e.g. Enum(0, "a key", KeyFromName,
    // KeyNameList()); a name parse refuses is "expected a key (back, left, ...), got 'hyperspace'".
    template <typename Parse>
    auto Enum(std::size_t i, std::string_view what, Parse&& parse, std::string_view known) const
        -> std::remove_cvref_t<decltype(*parse(std::string_view()))> {
        const std::string name = String(i);
        if (auto value = parse(std::string_view(name))) return *value;
        FailExpected(i, std::string(what) + " (" + std::string(known) + ")");
    }

    // The object argument i names; "no object at path '...'" (or "named") when there is none.
    GameObject& Object(std::size_t i, const Scene& scene, Lookup lookup = Lookup::Path) const;
    // The component of type T on that object; "'Canvas/Play' has no Text" when it has none.
    template <typename T>
    T& Component(std::size_t i, const Scene& scene, std::string_view typeName,
                 Lookup lookup = Lookup::Path) const {
        GameObject& object = Object(i, scene, lookup);
        if (T* component = object.GetComponent<T>()) return *component;
        FailArgument(i, Quote(object.path()) + " has no " + std::string(typeName));
    }

    // The arguments from `first` on, read as those of another usage ("DoVibration(ms, strength)"):
    // messages name this verb, then that usage, and keep the positions of the whole call.
    VerbArgs Tail(std::size_t first, std::string_view usage) const;

    // "<signature>: argument N 'name': expected <expected>, got <what argument i is>".
    [[noreturn]] void FailExpected(std::size_t i, std::string_view expected) const;
    // "<signature>: argument N 'name': <message>".
    [[noreturn]] void FailArgument(std::size_t i, std::string_view message) const;
    // "<signature>: <message>", for a call whose arguments are fine but that cannot be done now.
    [[noreturn]] void Fail(std::string_view message) const;
    // A message from elsewhere (a failing frame, a store) in the same shape: the signature first,
    // once; a message that already starts with it is kept as it is.
    std::string Named(std::string_view message) const;

    // How a message shows a value: nothing, nil, true, 12, 0.5, nan, 'text' (quoted, NUL bytes as \0,
    // cut short past 60 bytes), a list of 3, a table.
    static std::string Describe(const nlohmann::json* value);
    static std::string Quote(std::string_view text);

  private:
    VerbArgs(std::string prefix, std::vector<std::string> names, const nlohmann::json* args,
             std::size_t offset);
    const nlohmann::json* At(std::size_t i) const;
    // An integer or a finite number in [min, max]; lowest and highest say a bound is only the type's,
    // left unsaid in the message.
    std::int64_t IntegerIn(std::size_t i, std::int64_t min, std::int64_t max, bool lowest,
                           bool highest) const;
    double NumberIn(std::size_t i, double min, double max, bool lowest, bool highest) const;
    std::string ArgumentLabel(std::size_t i) const;

    std::string prefix_;
    std::vector<std::string> names_;
    const nlohmann::json* args_;
    std::size_t offset_ = 0;  // position in the whole call of this reader's first argument
};

template <typename T>
T VerbArgs::As(std::size_t i) const {
    if constexpr (std::is_same_v<T, bool>) {
        return Bool(i);
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<T>(
            Int64(i, std::numeric_limits<T>::min(),
                  static_cast<std::int64_t>(std::min<std::uint64_t>(
                      std::numeric_limits<T>::max(),
                      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())))));
    } else if constexpr (std::is_same_v<T, float>) {
        return Float(i);
    } else if constexpr (std::is_same_v<T, double>) {
        return Number(i);
    } else {
        static_assert(std::is_same_v<T, std::string>,
                      "VerbArgs::As reads bool, integers, float, double, string");
        return String(i);
    }
}

}  // namespace engine
