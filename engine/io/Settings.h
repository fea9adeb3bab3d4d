#pragma once
// The scene's tunables: assets/scene.json, then the user's config file, then --set key=value
// overrides, each layer replacing keys of the one before. Nested objects are flattened to dotted keys
// ("ads.bannerUnitId"). Every setting has its default in code: a missing key returns it, a present
// but malformed value is a SettingsError naming the key and where the value came from.
// assets/scene.json is the list of settings: it holds every key the code reads, with its default, so
// a key it lacks is unknown (an --set of one is refused; a user file's are reported by UnknownKeys).

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/JsonReader.h"

namespace engine {

class SettingsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Settings {
  public:
    // Adds the settings of a JSON file whose top level is an object. Throws SettingsError naming the
    // file when it cannot be read, is not a regular file, is larger than kMaxSettingsFileBytes, is not JSON (with the line and column), nests deeper than
    // kMaxJsonDepth or is not an object, and naming the key too for a number out of range.
    // Comments (// and /* */) are allowed.
    void LoadFile(const std::filesystem::path& file);
    // LoadFile for the file that lists every setting (assets/scene.json): its keys become the known
    // ones. Without it any key is accepted.
    void LoadCatalogue(const std::filesystem::path& file);
    // LoadFile when file exists (whatever it is: a FIFO there is an error, not absent); false (and
    // nothing changed) when it does not.
    bool LoadFileIfPresent(const std::filesystem::path& file);
    // Adds the settings of JSON text; source names it in error messages.
    void LoadJson(std::string_view json, std::string_view source);
    // A command-line override "key=value"; the value is text that the typed getters parse
    // (a list is comma-separated). Throws SettingsError without "=", with an empty key or with a key
    // the catalogue does not list.
    void Override(std::string_view assignment);

    // The setting as that type, or fallback when the key is absent. Throws SettingsError when the value
    // has another type: from a file the JSON type must match (an integer for GetInt, any number for
    // GetFloat and GetDouble, true/false, a string, an array of strings); from --set the text must parse
    // ("42", "0.5", "true"/"false"/"1"/"0", any text, "a,b,c").
    int GetInt(std::string_view key, int fallback) const;
    float GetFloat(std::string_view key, float fallback) const;
    double GetDouble(std::string_view key, double fallback) const;
    bool GetBool(std::string_view key, bool fallback) const;
    std::string GetString(std::string_view key, std::string_view fallback) const;
    std::vector<std::string> GetStringList(std::string_view key,
                                           const std::vector<std::string>& fallback) const;

    bool Has(std::string_view key) const;
    // Every key, sorted.
    std::vector<std::string> Keys() const;
    // Where key's value came from: the file or source name, or "--set"; empty when absent.
    std::string SourceOf(std::string_view key) const;

    struct UnknownKey {
        std::string key;
        std::string source;
    };
    // Keys loaded from files that the catalogue does not list, sorted (none without a catalogue):
    // typos, or settings of another version. Nothing reads them.
    std::vector<UnknownKey> UnknownKeys() const;
    // Keys a getter was asked for that no layer holds, sorted: with the catalogue loaded, settings the
    // code reads and the catalogue forgot. Any thread.
    std::vector<std::string> AbsentReads() const;

  private:
    // A value from a file points into one of documents_; an override keeps its text.
    struct Entry {
        std::optional<JsonView> json;
        std::string text;
        std::string source;
    };

    const Entry* Find(std::string_view key) const;
    // Find for a getter: remembers keys that are absent.
    const Entry* Read(std::string_view key) const;
    void Flatten(const JsonView& object, const std::string& prefix, const std::string& source);

    std::vector<JsonDocument> documents_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::optional<std::string> catalogue_;  // the file that lists the settings, once loaded
    std::set<std::string, std::less<>> known_;
    mutable std::mutex absentMutex_;
    mutable std::set<std::string, std::less<>> absent_;
};

}  // namespace engine
