/*
 * Translates keys to and from their automation names through one table indexed by the enum's
 * value.
 */
#include "engine/input/Key.h"

#include <array>

namespace engine {

namespace {

// Must follow the enum's order: "f1" sits at index 15, the value of Key::F1.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "back", "left",  "right", "up",        "down", "a",  "d",   "w",   "s", "p",
    "r",    "space", "enter", "backspace", "tab",  "f1", "f11", "f12", "c",
};

}  // namespace

std::string_view KeyName(Key key) {
    const auto index = static_cast<std::size_t>(key);
    // Key::Count is one past the table and gives "?".
    return index < kNames.size() ? kNames[index] : std::string_view("?");
}

std::optional<Key> KeyFromName(std::string_view name) {
    if (name == "escape") return Key::Back;
    if (name == "return") return Key::Enter;
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<Key>(i);
    }
    return std::nullopt;
}

std::string_view KeyNameList() {
    // Written out by hand, so a new key must be added here too.
    return "back (escape), left, right, up, down, a, d, w, s, p, r, space, enter (return), backspace, tab, "
           "f1, f11, f12, c";
}

}  // namespace engine
