#pragma once
// The keys the game and its tools react to, with their automation names ("back", "left", ...).

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Back is Escape on desktop and the Android back key on a phone.
enum class Key : std::uint8_t {
    Back = 0,
    Left,
    Right,
    Up,
    Down,
    A,
    D,
    W,
    S,
    P,
    R,
    Space,
    Enter,
    Backspace,
    Tab,
    F1,
    F11,
    F12,
    C,
    Count  // not a key: the number of keys
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

// The lower-case automation name of a key ("back", "left", "f11", ...).
std::string_view KeyName(Key key);
// The key with that automation name; "escape" is accepted for Back and "return" for Enter.
std::optional<Key> KeyFromName(std::string_view name);
// Every automation name, comma-separated, for error messages.
std::string_view KeyNameList();

}  // namespace engine
