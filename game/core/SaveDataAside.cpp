/*
 * Finds out what kind of value a preference holds and copies values the game cannot use to a
 * backup key. ReadStored is the base: KeepAside uses it both to fetch the value and to compare it
 * with earlier backups, and ReadFlag uses it to judge a flag. SetAsideUnreadable wraps KeepAside
 * and turns a failed copy into part of the log line.
 */
#include "game/core/SaveDataAside.h"

#include "engine/core/Log.h"
#include "engine/io/Preferences.h"

#include <exception>
#include <limits>

namespace game {

StoredValue ReadStored(const engine::Preferences& store, std::string_view key) {
    // The store gives the fallback for the other kind: two different fallbacks tell the kinds apart.
    StoredValue value;
    if (!store.HasKey(key)) return value;
    constexpr int kLow = std::numeric_limits<int>::min();
    constexpr int kHigh = std::numeric_limits<int>::max();
    // A stored 7 is found by the first query. A stored minimum int looks like the first fallback,
    // but the second query then returns it instead of kHigh, so it still counts as a number. Text
    // returns both fallbacks and leaves number empty.
    if (const int low = store.GetInt(key, kLow); low != kLow) {
        value.number = low;
    } else if (store.GetInt(key, kHigh) != kHigh) {
        value.number = kLow;
    }
    if (!value.number) {
        // Real text comes back the same both times, even if it equals one of the fallbacks;
        // anything else gives two different strings.
        std::string first = store.GetString(key, "\x01");
        if (first == store.GetString(key, "\x02")) value.text = std::move(first);
    }
    return value;
}

std::string KeepAside(engine::Preferences& store, std::string_view key) {
    const StoredValue value = ReadStored(store, key);
    if (!value.text && !value.number)
        throw engine::PreferencesError("the value of \"" + std::string(key) + "\" cannot be read to be copied");
    const std::string base = std::string(key) + std::string(kUnreadableSuffix);
    std::string backup = base;
    // An earlier copy of another value stays where it is: this one takes the next free key.
    for (int n = 2; store.HasKey(backup) && ReadStored(store, backup) != value; ++n) {
        // Stopping at an equal value means that setting the same value aside again adds no new
        // key.
        backup = base + "." + std::to_string(n);
    }
    if (value.text) {
        store.SetString(backup, *value.text);
    } else {
        // The throw above rules out both members being empty, so number has a value here.
        store.SetInt(backup, *value.number);
    }
    return backup;
}

void SetAsideUnreadable(engine::Preferences& store, std::string_view key, std::string_view why,
                        std::string_view then) {
    std::string kept;
    try {
        kept = "its value is kept under \"" + KeepAside(store, key) + "\"";
    } catch (const std::exception& e) {
        kept = "nor can its value be copied aside (" + std::string(e.what()) + ")";
    }
    engine::Log::Error("Preference \"{}\" cannot be read ({}); {} and {}", key, why, kept, then);
}

bool IsKeptAside(std::string_view key) {
    // Searches the whole key rather than its end, so numbered copies such as
    // "SettingsData.unreadable.2" match too.
    return key.find(kUnreadableSuffix) != std::string_view::npos;
}

std::optional<bool> ReadFlag(engine::Preferences& store, std::string_view key, std::string_view then) {
    const StoredValue value = ReadStored(store, key);
    if (value.number && (*value.number == 0 || *value.number == 1)) return *value.number == 1;
    // An absent flag is normal and must leave here; further down it would be logged as an error,
    // with a copy that cannot be made.
    if (!store.HasKey(key)) return std::nullopt;
    SetAsideUnreadable(store, key,
                       value.number ? "the number " + std::to_string(*value.number) + " is neither 1 nor 0"
                       : value.text ? std::string("it holds text, not the number 1 or 0")
                                    : std::string("it holds a number too wide to read"),
                       then);
    return std::nullopt;
}

}  // namespace game
