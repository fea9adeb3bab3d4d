/*
 * Holds integers and strings in one map with no backing store, so a change shows in the next read
 * and Save has nothing to do.
 */
#pragma once
// An in-memory Preferences for tests and throwaway sessions; forgets everything when destroyed.

#include <map>
#include <string>
#include <variant>

#include "engine/io/Preferences.h"

namespace engine {

class MemoryPreferences final : public Preferences {
  public:
    MemoryPreferences() = default;

    std::string GetString(std::string_view key, std::string_view fallback = "") const override;
    void SetString(std::string_view key, std::string_view value) override;
    int GetInt(std::string_view key, int fallback = 0) const override;
    void SetInt(std::string_view key, int value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override {}
    std::vector<std::string> Keys() const override;

  private:
    // std::less<> lets find take a string_view without building a std::string; the variant's
    // active type records which kind the key holds.
    std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
};

}  // namespace engine
