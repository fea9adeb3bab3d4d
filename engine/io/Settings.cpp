/*
 * Merges layers of settings into one map from dotted key to value and serves typed reads from it.
 * JSON text is parsed, kept in documents_ and flattened into entries_, while a command-line
 * override goes into the same map as plain text. A getter finds its entry, converts the JSON view
 * or the text, and throws SettingsError when the value doesn't fit. A later load or override
 * replaces an equal key, so call order sets precedence, and the catalogue has to come first.
 * Getters lock only the record of absent keys, so loading must not overlap with reads.
 */
#include "engine/io/Settings.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/io/BoundedFile.h"
#include "engine/io/RecordError.h"

namespace engine {
namespace {

constexpr std::string_view kOverrideSource = "--set";

// Gives "setting 'a.b' from --set" for an override and "setting 'a.b' in scene.json" for a file of
// that name.
std::string Where(std::string_view key, std::string_view source) {
    const bool isOverride = source == kOverrideSource;
    return "setting '" + std::string(key) + "' " + (isOverride ? "from " : "in ") + std::string(source);
}

// The whole text has to be the number: from_chars stops at the first character it can't use, so
// "42x" fails the end test. It also skips no leading space, takes no plus sign and reports a value
// too large for Number as an error.
template <class Number>
bool ParseNumber(std::string_view text, Number& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end && !text.empty();
}

}  // namespace

void Settings::LoadFile(const std::filesystem::path& file) {
    std::string text;
    try {
        text = ReadRegularFile(file, kMaxSettingsFileBytes);
    } catch (const FileReadError& error) {
        throw SettingsError("settings file " + file.string() + ": " + error.what());
    }
    LoadJson(text, file.string());
}

bool Settings::LoadFileIfPresent(const std::filesystem::path& file) {
    std::error_code error;
    // This overload reports a failed status query through error and returns false, so such a path
    // counts as absent instead of throwing.
    if (!std::filesystem::exists(file, error)) return false;
    LoadFile(file);
    return true;
}

void Settings::LoadCatalogue(const std::filesystem::path& file) {
    LoadFile(file);
    // Takes every key held so far, not just this file's. Anything loaded or overridden earlier
    // would become known too, and its typos would go unnoticed.
    for (const auto& entry : entries_) known_.insert(entry.first);
    catalogue_ = file.string();
}

void Settings::LoadJson(std::string_view json, std::string_view source) {
    const std::string name(source);
    JsonDocument document = [&] {
        try {
            return JsonDocument::Parse(json, true);
        } catch (const RecordError& error) {
            // A parse error that carries a path is reported against that key; one without a path,
            // against the file as a whole.
            if (!error.Path().empty()) throw SettingsError(Where(error.Path(), name) + ": " + error.Reason());
            throw SettingsError("settings file " + name + ": " + error.what());
        }
    }();
    const JsonView root = document.Root();
    if (!root.IsObject()) {
        throw SettingsError("settings file " + name + ": expected an object at the top, found " +
                            root.Describe());
    }
    // Views point into the document's heap tree, which stays put when the vector grows.
    documents_.push_back(std::move(document));
    Flatten(root, "", name);
}

// Merging is per leaf: after {"ads":{"a":1,"b":2}}, a later {"ads":{"b":3}} replaces only "ads.b"
// and leaves "ads.a". An array is one leaf and is replaced whole.
void Settings::Flatten(const JsonView& object, const std::string& prefix, const std::string& source) {
    object.ForEachMember([&](std::string_view name, const JsonView& value) {
        std::string key = prefix.empty() ? std::string(name) : prefix + "." + std::string(name);
        // Only an object with members is descended into. An empty object is stored under its own
        // key, so it still shows up in Keys and UnknownKeys.
        bool hasMembers = false;
        value.ForEachMember([&](std::string_view, const JsonView&) { hasMembers = true; });
        if (hasMembers) {
            Flatten(value, key, source);
        } else {
            entries_.insert_or_assign(std::move(key), Entry{value, "", source});
        }
    });
}

// Splits at the first '=', so "a.b=x=y" sets a.b to "x=y" and "a.b=" sets it to empty text. The
// value's type isn't checked until a getter reads it.
void Settings::Override(std::string_view assignment) {
    const std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos || equals == 0) {
        throw SettingsError("--set " + std::string(assignment) + ": expected key=value");
    }
    const std::string_view key = assignment.substr(0, equals);
    if (catalogue_ && !known_.contains(key)) {
        throw SettingsError("--set " + std::string(assignment) + ": unknown setting '" + std::string(key) +
                            "' (" + *catalogue_ + " lists every setting)");
    }
    entries_.insert_or_assign(
        std::string(key),
        Entry{std::nullopt, std::string(assignment.substr(equals + 1)), std::string(kOverrideSource)});
}

const Settings::Entry* Settings::Find(std::string_view key) const {
    const auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

// Getters are const yet record misses, hence the mutable set and its mutex. A key recorded here
// stays listed even if a later layer supplies it.
const Settings::Entry* Settings::Read(std::string_view key) const {
    const Entry* entry = Find(key);
    if (entry == nullptr) {
        std::lock_guard lock(absentMutex_);
        absent_.emplace(key);
    }
    return entry;
}

namespace {

// Being noreturn lets a getter end in this call without a return statement.
[[noreturn]] void Malformed(std::string_view key, const std::optional<JsonView>& json,
                            const std::string& text, std::string_view source, std::string_view expected) {
    std::string found = "got \"" + text + "\"";
    if (json) {
        const std::string number = json->NumberText();
        found = std::string("found ") + json->Describe() + (number.empty() ? "" : " " + number);
    }
    throw SettingsError(Where(key, source) + ": expected " + std::string(expected) + ", " + found);
}

}  // namespace

int Settings::GetInt(std::string_view key, int fallback) const {
    const Entry* entry = Read(key);
    if (entry == nullptr) return fallback;
    int value = 0;
    if (entry->json) {
        const std::optional<std::int64_t> number = entry->json->AsInt64();
        // Checked at 64 bits before narrowing, so 3000000000 is an error, not a wrapped int. For
        // override text, from_chars makes the same range check.
        if (number && *number >= std::numeric_limits<int>::min() &&
            *number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(*number);
        }
    } else if (ParseNumber(entry->text, value)) {
        return value;
    }
    Malformed(key, entry->json, entry->text, entry->source, "a 32-bit integer");
}

namespace {

// The entry's number: a JSON number, or --set text that parses as one.
std::optional<double> NumberOf(const std::optional<JsonView>& json, const std::string& text) {
    if (json) return json->AsDouble();
    double value = 0.0;
    return ParseNumber(text, value) ? std::optional<double>(value) : std::nullopt;
}

}  // namespace

// The bound lies midway between FLT_MAX and 2^128, where a tie would round to infinity, hence the
// strict comparison. 3.4028235e38 passes and 3.5e38 is refused. NaN fails the comparison as well.
float Settings::GetFloat(std::string_view key, float fallback) const {
    const Entry* entry = Read(key);
    if (entry == nullptr) return fallback;
    // Below FLT_MAX plus half a step a double rounds to a finite float.
    if (const std::optional<double> number = NumberOf(entry->json, entry->text);
        number && std::fabs(*number) < 0x1.ffffffp127) {
        return static_cast<float>(*number);
    }
    Malformed(key, entry->json, entry->text, entry->source, "a finite number");
}

double Settings::GetDouble(std::string_view key, double fallback) const {
    const Entry* entry = Read(key);
    if (entry == nullptr) return fallback;
    // from_chars accepts "inf" and "nan" as override text, so the finite test is still needed
    // after a successful parse.
    if (const std::optional<double> number = NumberOf(entry->json, entry->text);
        number && std::isfinite(*number)) {
        return *number;
    }
    Malformed(key, entry->json, entry->text, entry->source, "a finite number");
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
    const Entry* entry = Read(key);
    if (entry == nullptr) return fallback;
    if (entry->json) {
        if (const std::optional<bool> flag = entry->json->AsBool()) return *flag;
    } else {
        // Matching is exact, so "True" or "yes" is refused.
        if (entry->text == "true" || entry->text == "1") return true;
        if (entry->text == "false" || entry->text == "0") return false;
    }
    Malformed(key, entry->json, entry->text, entry->source,
              entry->json ? "true or false" : "true, false, 1 or 0");
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
    const Entry* entry = Read(key);
    if (entry == nullptr) return std::string(fallback);
    // Override text is returned unparsed: --set k=42 yields "42", whereas a JSON value must be a
    // string.
    if (!entry->json) return entry->text;
    if (const std::optional<std::string_view> text = entry->json->AsString()) return std::string(*text);
    Malformed(key, entry->json, entry->text, entry->source, "a string");
}

std::vector<std::string> Settings::GetStringList(std::string_view key,
                                                 const std::vector<std::string>& fallback) const {
    const Entry* entry = Read(key);
    if (entry == nullptr) return fallback;
    std::vector<std::string> list;
    if (!entry->json) {
        std::string_view rest = entry->text;
        // "a,,b" gives "a", "" and "b", but a trailing comma adds nothing: after "a,b," the rest
        // is empty and the loop ends. Empty text gives an empty list, not the fallback, and spaces
        // are kept.
        while (!rest.empty()) {
            const std::size_t comma = rest.find(',');
            list.emplace_back(rest.substr(0, comma));
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
        return list;
    }
    if (!entry->json->IsArray())
        Malformed(key, entry->json, entry->text, entry->source, "an array of strings");
    for (std::size_t i = 0; i < entry->json->Size(); ++i) {
        const JsonView element = entry->json->At(i);
        const std::optional<std::string_view> text = element.AsString();
        if (!text) {
            // Thrown here rather than through Malformed so that the message can name the offending
            // element, counted from 0.
            throw SettingsError(Where(key, entry->source) + ": expected an array of strings, element " +
                                std::to_string(i) + " is " + element.Describe());
        }
        list.emplace_back(*text);
    }
    return list;
}

// Uses Find, not Read, so probing for a key doesn't add it to AbsentReads.
bool Settings::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

std::vector<std::string> Settings::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const auto& entry : entries_) keys.push_back(entry.first);
    return keys;
}

std::string Settings::SourceOf(std::string_view key) const {
    const Entry* entry = Find(key);
    return entry == nullptr ? std::string() : entry->source;
}

std::vector<Settings::UnknownKey> Settings::UnknownKeys() const {
    std::vector<UnknownKey> unknown;
    if (!catalogue_) return unknown;
    for (const auto& [key, entry] : entries_) {
        // The source is that of the last layer to set the key.
        if (!known_.contains(key)) unknown.push_back(UnknownKey{key, entry.source});
    }
    return unknown;
}

std::vector<std::string> Settings::AbsentReads() const {
    // The set is copied under the lock because a getter on another thread may be inserting.
    std::lock_guard lock(absentMutex_);
    return {absent_.begin(), absent_.end()};
}

}  // namespace engine
