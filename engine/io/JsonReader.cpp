#include "engine/io/JsonReader.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/io/RecordError.h"

namespace engine {
namespace {

const nlohmann::ordered_json& Node(const void* node) {
    return *static_cast<const nlohmann::ordered_json*>(node);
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

}  // namespace

struct JsonDocument::Tree {
    nlohmann::ordered_json root;
};

JsonDocument::JsonDocument(std::unique_ptr<Tree> tree) : tree_(std::move(tree)) {}
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

JsonDocument JsonDocument::Parse(std::string_view text, bool allowComments) {
    auto tree = std::make_unique<Tree>();
    try {
        tree->root = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, true, allowComments);
    } catch (const nlohmann::json::parse_error& error) {
        throw RecordError("", "invalid JSON: " + WithoutExceptionId(error.what()));
    }
    return JsonDocument(std::move(tree));
}

JsonView JsonDocument::Root() const {
    return JsonView(&tree_->root);
}

const char* JsonView::Describe() const {
    switch (Node(node_).type()) {
        case nlohmann::ordered_json::value_t::null:
            return "null";
        case nlohmann::ordered_json::value_t::boolean:
            return "a boolean";
        case nlohmann::ordered_json::value_t::number_integer:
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
    if (node.is_number_integer() && !node.is_number_unsigned()) return node.get<std::int64_t>();
    if (node.is_number_unsigned()) {
        const auto value = node.get<std::uint64_t>();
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
        if (value >= 0) return static_cast<std::uint64_t>(value);
    }
    return std::nullopt;
}

std::optional<double> JsonView::AsDouble() const {
    const nlohmann::ordered_json& node = Node(node_);
    if (!node.is_number()) return std::nullopt;
    return node.get<double>();
}

std::optional<std::string_view> JsonView::AsString() const {
    const nlohmann::ordered_json& node = Node(node_);
    if (!node.is_string()) return std::nullopt;
    return std::string_view(node.get_ref<const std::string&>());
}

}  // namespace engine
