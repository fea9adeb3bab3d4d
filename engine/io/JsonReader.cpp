#include "engine/io/JsonReader.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "engine/io/RecordError.h"

namespace engine {
namespace {

// Objects keep their members in document order (scene data builds components in that order).
using Json = nlohmann::ordered_json;

// The cast undoes the const void* that keeps nlohmann out of the header. It holds because Root,
// Member, ForEachMember and At all store the address of a Json node.
const Json& Node(const void* node) {
    return *static_cast<const Json*>(node);
}

// nlohmann prefixes its messages with "[json.exception.parse_error.101] ", which helps nobody.
std::string WithoutExceptionId(const char* what) {
    std::string message(what);
    if (!message.empty() && message.front() == '[') {
        const std::size_t end = message.find("] ");
        if (end != std::string::npos) message.erase(0, end + 2);
    }
    return message;
}

// "line L, column C" of a byte offset into text.
std::string Position(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    // For offset 3 in "a\nbc", before is "a\nb": the newline sits at 1, so lineStart is 2, the
    // line is 2 and the column is 3 - 2 + 1 = 2. Columns count bytes, not characters.
    const std::size_t lineStart = before.rfind('\n') + 1;  // npos + 1 is 0
    const auto line = std::count(before.begin(), before.end(), '\n') + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(before.size() - lineStart + 1);
}

// Builds the tree with nlohmann's own builder, with two additions: it refuses nesting deeper than
// kMaxJsonDepth (every walk over a tree recurses, and 100,000 levels overflow the stack), and it knows
// the path of the value being read, so a number out of range can name its key.
class BoundedBuilder {
  public:
    BoundedBuilder(Json& root, std::string_view text, bool rejectDuplicateKeys)
        : dom_(root, false), text_(text), rejectDuplicateKeys_(rejectDuplicateKeys) {}

    bool null() { return Value() && dom_.null(); }
    bool boolean(bool value) { return Value() && dom_.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return Value() && dom_.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Value() && dom_.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        return Value() && dom_.number_float(value, text);
    }
    bool string(Json::string_t& value) { return Value() && dom_.string(value); }
    bool binary(Json::binary_t& value) { return Value() && dom_.binary(value); }
    bool start_object(std::size_t size) { return Open(false) && dom_.start_object(size); }
    bool key(Json::string_t& name) {
        Frame& frame = frames_.back();
        frame.key = name;
        // nlohmann keeps the last of two equal keys; a file that says a thing twice is a mistake.
        if (rejectDuplicateKeys_ && !frame.keys.insert(name).second) {
            error_ = RecordError(Path(), "invalid JSON: the key '" + name + "' is given twice in one object");
            return false;
        }
        return dom_.key(name);
    }
    bool end_object() {
        frames_.pop_back();
        return dom_.end_object();
    }
    bool start_array(std::size_t size) { return Open(true) && dom_.start_array(size); }
    bool end_array() {
        frames_.pop_back();
        return dom_.end_array();
    }
    bool parse_error(std::size_t offset, const std::string& token, const nlohmann::detail::exception& error) {
        if (dynamic_cast<const Json::out_of_range*>(&error) != nullptr) {
            // offset is just past the number.
            numberStart_ = offset - std::min(offset, token.size());
            numberSize_ = offset - numberStart_;
            error_ = RecordError(Path(), "invalid JSON: number " + token + " is out of range (" +
                                             Position(text_, numberStart_) + ")");
        } else {
            error_ = RecordError("", "invalid JSON: " + WithoutExceptionId(error.what()));
        }
        return false;
    }

    // Why the parse stopped; meaningful after sax_parse returned false.
    const RecordError& error() const { return error_; }
    // Where the number out of range is, when that stopped the parse.
    std::optional<std::pair<std::size_t, std::size_t>> OutOfRangeNumber() const {
        if (!numberSize_) return std::nullopt;
        return std::pair{numberStart_, numberSize_};
    }

  private:
    struct Frame {
        bool array = false;
        std::string key;        // objects: the member being read
        std::size_t count = 0;  // arrays: the elements begun so far
        std::set<std::string, std::less<>> keys;  // objects: the keys seen, when duplicates are refused
    };

    // A value begins: in an array it is one more element.
    bool Value() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().count;
        return true;
    }
    bool Open(bool array) {
        Value();
        if (frames_.size() >= kMaxJsonDepth) {
            error_ = RecordError(
                "", "invalid JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
            return false;
        }
        frames_.push_back(Frame{array, {}, 0, {}});
        return true;
    }
    // "camera.smoothFollow.height", "levelsStars[2]": where the value that failed sits. It was not
    // begun, so the innermost array has not counted it.
    std::string Path() const {
        std::string path;
        for (const Frame& frame : frames_) {
            if (frame.array) {
                const std::size_t index = &frame == &frames_.back() ? frame.count : frame.count - 1;
                path += "[" + std::to_string(index) + "]";
            } else {
                if (!path.empty()) path += '.';
                path += frame.key;
            }
        }
        return path;
    }

    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    std::string_view text_;
    bool rejectDuplicateKeys_;
    std::vector<Frame> frames_;
    RecordError error_{"", "invalid JSON"};
    std::size_t numberStart_ = 0;
    std::size_t numberSize_ = 0;
};

}  // namespace

struct JsonDocument::Tree {
    nlohmann::ordered_json root;
};

JsonDocument::JsonDocument(std::unique_ptr<Tree> tree) : tree_(std::move(tree)) {}
// Defaulted here, where Tree is complete, because unique_ptr needs the full type to delete it.
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

JsonDocument JsonDocument::Parse(std::string_view text, bool allowComments, bool rejectDuplicateKeys,
                                 std::vector<RecordError>* numbersOutOfRange) {
    std::string patched;  // the text with each number out of range read so far replaced by null
    for (;;) {
        auto tree = std::make_unique<Tree>();
        BoundedBuilder builder(tree->root, text, rejectDuplicateKeys);
        if (Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true,
                            allowComments)) {
            return JsonDocument(std::move(tree));
        }
        const auto number = builder.OutOfRangeNumber();
        if (!numbersOutOfRange || !number) throw builder.error();
        // Each pass removes one number, so this ends.
        numbersOutOfRange->push_back(builder.error());
        patched = std::string(text.substr(0, number->first)) + "null" +
                  std::string(text.substr(number->first + number->second));
        text = patched;
    }
}

JsonView JsonDocument::Root() const {
    // Needs a document that has not been moved from, since a move leaves tree_ null.
    return JsonView(&tree_->root);
}

const char* JsonView::Describe() const {
    switch (Node(node_).type()) {
        case nlohmann::ordered_json::value_t::null:
            return "null";
        case nlohmann::ordered_json::value_t::boolean:
            return "a boolean";
        case nlohmann::ordered_json::value_t::number_integer:
        // The parser stores non-negative integers as unsigned and negative ones as signed;
        // messages treat both as one kind.
        case nlohmann::ordered_json::value_t::number_unsigned:
            return "an integer";
        case nlohmann::ordered_json::value_t::number_float:
            return "a floating-point number";
        case nlohmann::ordered_json::value_t::string:
            return "a string";
        case nlohmann::ordered_json::value_t::array:
            return "an array";
        case nlohmann::ordered_json::value_t::object:
            return "an object";
        default:
            return "a binary value";
    }
}

std::string JsonView::NumberText() const {
    const Json& node = Node(node_);
    return node.is_number() ? node.dump() : std::string();
}

bool JsonView::IsNull() const {
    return Node(node_).is_null();
}

bool JsonView::IsObject() const {
    return Node(node_).is_object();
}
bool JsonView::IsArray() const {
    return Node(node_).is_array();
}

std::optional<JsonView> JsonView::Member(std::string_view key) const {
    const nlohmann::ordered_json& node = Node(node_);
    if (!node.is_object()) return std::nullopt;
    // ordered_json searches its members one after another, so a lookup takes longer as the object
    // grows.
    const auto it = node.find(key);
    if (it == node.end()) return std::nullopt;
    return JsonView(&*it);
}

void JsonView::ForEachMember(const std::function<void(std::string_view, const JsonView&)>& visit) const {
    const nlohmann::ordered_json& node = Node(node_);
    if (!node.is_object()) return;
    for (auto it = node.begin(); it != node.end(); ++it) visit(it.key(), JsonView(&*it));
}

std::size_t JsonView::Size() const {
    const nlohmann::ordered_json& node = Node(node_);
    return node.is_array() ? node.size() : 0;
}

JsonView JsonView::At(std::size_t index) const {
    return JsonView(&Node(node_)[index]);
}

std::optional<bool> JsonView::AsBool() const {
    const nlohmann::ordered_json& node = Node(node_);
    if (!node.is_boolean()) return std::nullopt;
    return node.get<bool>();
}

std::optional<std::int64_t> JsonView::AsInt64() const {
    const nlohmann::ordered_json& node = Node(node_);
    // is_number_integer is also true for unsigned values, so the second test leaves just the
    // signed ones, which fit as they are.
    if (node.is_number_integer() && !node.is_number_unsigned()) return node.get<std::int64_t>();
    if (node.is_number_unsigned()) {
        const auto value = node.get<std::uint64_t>();
        // 9223372036854775807 passes; 9223372036854775808 is one too large and gives nullopt.
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return static_cast<std::int64_t>(value);
        }
    }
    return std::nullopt;
}

std::optional<std::uint64_t> JsonView::AsUint64() const {
    const nlohmann::ordered_json& node = Node(node_);
    if (node.is_number_unsigned()) return node.get<std::uint64_t>();
    if (node.is_number_integer()) {
        const auto value = node.get<std::int64_t>();
        // A negative value such as -1 gives nullopt instead of wrapping to a huge unsigned number.
        if (value >= 0) return static_cast<std::uint64_t>(value);
    }
    return std::nullopt;
}

std::optional<double> JsonView::AsDouble() const {
    const nlohmann::ordered_json& node = Node(node_);
    if (!node.is_number()) return std::nullopt;
    // Integers beyond 2^53 may be rounded to the nearest double.
    return node.get<double>();
}

std::optional<std::string_view> JsonView::AsString() const {
    const nlohmann::ordered_json& node = Node(node_);
    if (!node.is_string()) return std::nullopt;
    // get_ref avoids a copy: the view points at the string inside the tree and is valid only as
    // long as the document.
    return std::string_view(node.get_ref<const std::string&>());
}

}  // namespace engine
