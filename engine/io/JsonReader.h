#pragma once
// A parsed JSON document and read-only views into it, for the record decoder and the scene data. The
// parser (nlohmann) stays in the .cpp, so headers that records include compile fast. Objects keep their
// members in document order, so scene data builds components in the order they are written.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/RecordError.h"

namespace engine {

// Deepest nesting of objects and arrays a document may have; deeper ones are refused when parsed.
inline constexpr std::size_t kMaxJsonDepth = 128;

// A value inside a JsonDocument; valid while the document lives.
class JsonView {
  public:
    // What the value is, as a phrase for error messages: "a string", "an integer", "an object", ...
    const char* Describe() const;
    // A number as JSON writes it ("1e+20", "5000000000"), for error messages; "" for other kinds.
    std::string NumberText() const;

    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;
    // The member named key of an object, or nullopt (also when this is not an object).
    std::optional<JsonView> Member(std::string_view key) const;
    // Calls visit(name, value) for each member of an object, in document order; nothing otherwise.
    void ForEachMember(const std::function<void(std::string_view name, const JsonView& value)>& visit) const;
    // Elements of an array (0 for anything else); At requires index < Size().
    std::size_t Size() const;
    JsonView At(std::size_t index) const;

    // The value as that kind, or nullopt when it is another kind or out of range.
    std::optional<bool> AsBool() const;
    std::optional<std::int64_t> AsInt64() const;
    std::optional<std::uint64_t> AsUint64() const;
    std::optional<double> AsDouble() const;  // integers too
    std::optional<std::string_view> AsString() const;

  private:
    friend class JsonDocument;
    explicit JsonView(const void* node) : node_(node) {}
    const void* node_;
};

class JsonDocument {
  public:
    // Parses text as one JSON value (UTF-8), with // and /* */ comments when allowComments.
    // Throws RecordError "invalid JSON: parse error at line L, column C: ...", "invalid JSON: nested
    // deeper than 128 levels", or, for a number beyond a double, one whose path names the value
    // ("levels[2]": "invalid JSON: number 1e999 is out of range (line L, column C)"). With
    // rejectDuplicateKeys a key given twice in one object is a RecordError whose path names the key
    // ("children[0].name": "invalid JSON: the key 'name' is given twice in one object"); without, the
    // last one wins. Given numbersOutOfRange, numbers beyond a double are read as null instead and
    // their errors added there, so a record can still read its other fields.
    static JsonDocument Parse(std::string_view text, bool allowComments = false,
                              bool rejectDuplicateKeys = false,
                              std::vector<RecordError>* numbersOutOfRange = nullptr);
    ~JsonDocument();
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;

    JsonView Root() const;

  private:
    struct Tree;
    explicit JsonDocument(std::unique_ptr<Tree> tree);
    std::unique_ptr<Tree> tree_;
};

}  // namespace engine
