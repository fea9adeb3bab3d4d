#pragma once
// The scene's tunables: assets/scene.json, then the user's config file, then --set key=value
// overrides, each layer replacing keys of the one before. Nested objects are flattened to dotted keys
// ("ads.bannerUnitId"). Every setting has its default in code: a missing key returns it, a present
// but malformed value is a SettingsError naming the key and where the value came from.

#include <filesystem>
#include <map>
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
    // file when it cannot be read, is not JSON (with the line and column) or is not an object.
    // Comments (// and /* */) are allowed.
    void LoadFile(const std::filesystem::path& file);
    // LoadFile when file exists; false (and nothing changed) when it does not.
    bool LoadFileIfPresent(const std::filesystem::path& file);
    // Adds the settings of JSON text; source names it in error messages.
    void LoadJson(std::string_view json, std::string_view source);
    // A command-line override "key=value"; the value is text that the typed getters parse
    // (a list is comma-separated). Throws SettingsError without "=" or with an empty key.
    void Override(std::string_view assignment);

    // The setting as that type, or fallback when the key is absent. Throws SettingsError when the value
    // has another type: from a file the JSON type must match (an integer for GetInt, any number for
    // GetFloat, true/false, a string, an array of strings); from --set the text must parse
    // ("42", "0.5", "true"/"false"/"1"/"0", any text, "a,b,c").
    int GetInt(std::string_view key, int fallback) const;
    float GetFloat(std::string_view key, float fallback) const;
    bool GetBool(std::string_view key, bool fallback) const;
    std::string GetString(std::string_view key, std::string_view fallback) const;
    std::vector<std::string> GetStringList(std::string_view key,
                                           const std::vector<std::string>& fallback) const;

    bool Has(std::string_view key) const;
    // Every key, sorted.
    std::vector<std::string> Keys() const;
    // Where key's value came from: the file or source name, or "--set"; empty when absent.
    std::string SourceOf(std::string_view key) const;

  private:
    // A value from a file points into one of documents_; an override keeps its text.
    struct Entry {
        std::optional<JsonView> json;
        std::string text;
        std::string source;
    };

    const Entry* Find(std::string_view key) const;
    void Flatten(const JsonView& object, const std::string& prefix, const std::string& source);

    std::vector<JsonDocument> documents_;
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
