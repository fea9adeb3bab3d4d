#pragma once
// The values the in-app review stand-in hands out: error codes, the one-use token of a requested flow,
// the state of the desktop's "rate this game" panel and the record of what happened.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

enum class ReviewError : std::int32_t {
    None = 0,
    // The store's review service is not on this device.
    ServiceUnavailable = 1,
    NetworkError = 2,
    // An unknown or used token, or a launch while a flow is showing.
    InvalidRequest = 3,
    InternalError = 4,
};

// "None", "ServiceUnavailable", ...; and back (nullopt for an unknown name).
std::string_view ToString(ReviewError error);
std::optional<ReviewError> ParseReviewError(std::string_view name);
// "None, ServiceUnavailable, ..." for error messages.
std::string ReviewErrorNames();

// What a successful request returns and a launch takes; good for one launch. Id 0 is no token.
struct ReviewToken {
    std::uint64_t id = 0;
    bool valid() const { return id != 0; }
};

enum class ReviewPanelState : std::int32_t { Closed = 0, Open = 1 };

enum class ReviewEventKind : std::int32_t {
    RequestAsked,
    RequestAnswered,  // error, and the token when None
    LaunchAsked,      // the token given
    PanelOpened,
    PanelClosed,  // stars: 1 to 5 rated, 0 dismissed or timed out
    LaunchAnswered,
};
std::string_view ToString(ReviewEventKind kind);

struct ReviewEvent {
    ReviewEventKind kind = ReviewEventKind::RequestAsked;
    ReviewError error = ReviewError::None;
    std::uint64_t token = 0;
    int stars = 0;
    double time = 0.0;  // service seconds
    std::uint64_t sequence = 0;  // 1 for the first event
};

}  // namespace sdk
