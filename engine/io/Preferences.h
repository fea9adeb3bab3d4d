#pragma once
// The persistent key-value store that game code keeps its records and flags in. Integers and strings
// are separate kinds: reading a key as the other kind gives the default, as in a game engine.
// Main thread only: implementations take no locks.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A store that cannot be opened, read or written; the message names the store and the cause.
class PreferencesError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Preferences {
  public:
    virtual ~Preferences() = default;

    // The string stored under key, or fallback when the key is absent or holds an integer.
    virtual std::string GetString(std::string_view key, std::string_view fallback = "") const = 0;
    // Stores a string under key, replacing any value of either kind.
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    // The integer stored under key, or fallback when the key is absent or holds a string.
    virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
    // Stores an integer under key, replacing any value of either kind.
    virtual void SetInt(std::string_view key, int value) = 0;
    // Whether key holds a value of either kind.
    virtual bool HasKey(std::string_view key) const = 0;
    // Removes key; absent keys are ignored.
    virtual void DeleteKey(std::string_view key) = 0;
    // Removes every key of every owner.
    virtual void DeleteAll() = 0;
    // Makes every change durable; a no-op for stores that write each change through.
    virtual void Save() = 0;
    // Every key, sorted, for state dumps and automation.
    virtual std::vector<std::string> Keys() const = 0;

  protected:
    Preferences() = default;
    Preferences(const Preferences&) = default;
    Preferences& operator=(const Preferences&) = default;
};

}  // namespace engine
