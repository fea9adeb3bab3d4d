#include "sdk/ads/AdRequest.h"

#include "sdk/common/EnumNames.h"

#include <algorithm>
#include <stdexcept>

namespace sdk::ads {

AdRequest::Builder& AdRequest::Builder::AddExtra(std::string key, std::string value) {
    if (key.empty()) throw std::invalid_argument("ad request: an extra needs a key");
    // A linear search keeps the order of first adding: "npa" set to "0" and later to "1" stays in
    // its place with "1".
    auto it = std::find_if(extras_.begin(), extras_.end(), [&](const auto& e) { return e.first == key; });
    if (it != extras_.end()) {
        it->second = std::move(value);
    } else {
        extras_.emplace_back(std::move(key), std::move(value));
    }
    return *this;
}

// An absent key gives nullopt, which differs from a key stored with empty text.
std::optional<std::string> AdRequest::Extra(std::string_view key) const {
    for (const auto& [k, v] : extras_) {
        if (k == key) return v;
    }
    return std::nullopt;
}

std::string_view ToString(ChildDirectedTag tag) {
    static constexpr auto kNames = MakeEnumNames<ChildDirectedTag>(
        {{ChildDirectedTag::False, "false"}, {ChildDirectedTag::True, "true"}}, "unspecified");
    return kNames.Name(tag);
}

RequestConfiguration::Builder& RequestConfiguration::Builder::SetTestDeviceIds(std::vector<std::string> ids) {
    testDeviceIds_ = std::move(ids);
    return *this;
}

RequestConfiguration::Builder& RequestConfiguration::Builder::SetTagForChildDirectedTreatment(
    ChildDirectedTag tag) {
    childDirected_ = tag;
    return *this;
}

RequestConfiguration RequestConfiguration::Builder::Build() const {
    RequestConfiguration config;
    config.testDeviceIds_ = testDeviceIds_;
    config.childDirected_ = childDirected_;
    return config;
}

}  // namespace sdk::ads
