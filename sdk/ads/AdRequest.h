#pragma once
// What the app sends with a load: the ad request with its extras (key/value text, such as "npa"), and the
// request configuration that applies to every later request once set on the network (test devices, the
// child-directed tag).

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sdk::ads {

using Extras = std::vector<std::pair<std::string, std::string>>;

class AdRequest {
  public:
    class Builder {
      public:
        // A key given again replaces its value in place. Throws std::invalid_argument for an empty key.
        Builder& AddExtra(std::string key, std::string value);
        AdRequest Build() const { return AdRequest(extras_); }

      private:
        Extras extras_;
    };

    AdRequest() = default;
    // In the order first added.
    const Extras& extras() const { return extras_; }
    std::optional<std::string> Extra(std::string_view key) const;

  private:
    explicit AdRequest(Extras extras) : extras_(std::move(extras)) {}
    Extras extras_;
};

// The child-directed-treatment tag: left out, or explicitly true or false.
enum class ChildDirectedTag : int { Unspecified = -1, False = 0, True = 1 };
// "unspecified", "false", "true".
std::string_view ToString(ChildDirectedTag tag);

class RequestConfiguration {
  public:
    class Builder {
      public:
        Builder& SetTestDeviceIds(std::vector<std::string> ids);
        Builder& SetTagForChildDirectedTreatment(ChildDirectedTag tag);
        RequestConfiguration Build() const;

      private:
        std::vector<std::string> testDeviceIds_;
        ChildDirectedTag childDirected_ = ChildDirectedTag::Unspecified;
    };

    const std::vector<std::string>& testDeviceIds() const { return testDeviceIds_; }
    ChildDirectedTag childDirectedTag() const { return childDirected_; }
    bool operator==(const RequestConfiguration&) const = default;

  private:
    std::vector<std::string> testDeviceIds_;
    ChildDirectedTag childDirected_ = ChildDirectedTag::Unspecified;
};

}  // namespace sdk::ads
