/*
 * Both kinds share one map of int-or-string variants, so a key holds one kind at a time and a read
 * looks the key up first, then checks the kind.
 */
#include "engine/io/MemoryPreferences.h"

namespace engine {

std::string MemoryPreferences::GetString(std::string_view key, std::string_view fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    // get_if gives null when the key holds an int, so a read of the wrong kind falls back where
    // std::get would throw.
    const auto* text = std::get_if<std::string>(&it->second);
    return text != nullptr ? *text : std::string(fallback);
}

void MemoryPreferences::SetString(std::string_view key, std::string_view value) {
    // Also switches the kind: after SetInt("a", 1) and SetString("a", "x"), GetInt("a") gives its
    // fallback.
    values_.insert_or_assign(std::string(key), std::string(value));
}

int MemoryPreferences::GetInt(std::string_view key, int fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int* number = std::get_if<int>(&it->second);
    return number != nullptr ? *number : fallback;
}

void MemoryPreferences::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
}

bool MemoryPreferences::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void MemoryPreferences::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    // Erasing end() is undefined, so an absent key is skipped.
    if (it != values_.end()) values_.erase(it);
}

void MemoryPreferences::DeleteAll() {
    values_.clear();
}

std::vector<std::string> MemoryPreferences::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    // The map iterates in key order, so the result is already sorted.
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
}

}  // namespace engine
