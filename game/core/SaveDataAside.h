#pragma once
// The one rule for a stored preference the game cannot read: before anything may replace it, its value
// (text or number, as stored) is copied to "<key>.unreadable" — ".unreadable.2" and on when that key
// holds something else — and an error naming the key is logged. The reader then goes on with its default.

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Preferences;
}

namespace game {

// Suffix of the key an unreadable value is kept under ("SettingsData.unreadable").
inline constexpr std::string_view kUnreadableSuffix = ".unreadable";

// A value as stored: text, a number, or neither (absent, or a number too wide to read).
struct StoredValue {
    std::optional<std::string> text;
    std::optional<int> number;

    bool operator==(const StoredValue&) const = default;
};

// What key holds. Throws what the store throws.
StoredValue ReadStored(const engine::Preferences& store, std::string_view key);

// Copies key's value to the first free backup key (or one already holding the same value) and returns
// that key. Throws what the store throws, and engine::PreferencesError when the value cannot be read.
std::string KeepAside(engine::Preferences& store, std::string_view key);

// Keeps key's value aside and logs "Preference "<key>" cannot be read (<why>); its value is kept under
// "<backup>" and <then>". Never throws: a copy that fails is said in the same line.
void SetAsideUnreadable(engine::Preferences& store, std::string_view key, std::string_view why,
                        std::string_view then);

// Whether key is a backup made by KeepAside, which readers that scan the keys leave alone.
bool IsKeptAside(std::string_view key);

// A flag stored as the integer 1 or 0; nullopt when absent. Any other value is set aside (logged,
// "then" saying what the game does instead) and reads as nullopt. Throws what the store throws.
std::optional<bool> ReadFlag(engine::Preferences& store, std::string_view key, std::string_view then);

}  // namespace game
