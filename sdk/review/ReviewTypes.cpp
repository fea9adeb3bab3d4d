/*
 * Converts error codes to names and back, and event kinds to names. One table serves the printing,
 * parsing and listing of errors, so the three agree on the names and their order.
 */
#include "sdk/review/ReviewTypes.h"

#include <array>
#include <utility>

namespace sdk {
namespace {

// A new error needs a row here and a larger array size; without a row it prints as "Unknown" and
// cannot be parsed.
constexpr std::array<std::pair<std::string_view, ReviewError>, 5> kErrors{{
    {"None", ReviewError::None},
    {"ServiceUnavailable", ReviewError::ServiceUnavailable},
    {"NetworkError", ReviewError::NetworkError},
    {"InvalidRequest", ReviewError::InvalidRequest},
    {"InternalError", ReviewError::InternalError},
}};

}  // namespace

std::string_view ToString(ReviewError error) {
    for (const auto& [name, value] : kErrors) {
        if (value == error) return name;
    }
    return "Unknown";
}

std::optional<ReviewError> ParseReviewError(std::string_view name) {
    for (const auto& [text, value] : kErrors) {
        // The match is exact, so "networkerror" gives nullopt.
        if (text == name) return value;
    }
    return std::nullopt;
}

std::string ReviewErrorNames() {
    std::string names;
    for (const auto& entry : kErrors) names += (names.empty() ? "" : ", ") + std::string(entry.first);
    return names;
}

std::string_view ToString(ReviewEventKind kind) {
    switch (kind) {
        case ReviewEventKind::RequestAsked:
            return "RequestAsked";
        case ReviewEventKind::RequestAnswered:
            return "RequestAnswered";
        case ReviewEventKind::LaunchAsked:
            return "LaunchAsked";
        case ReviewEventKind::PanelOpened:
            return "PanelOpened";
        case ReviewEventKind::PanelClosed:
            return "PanelClosed";
        case ReviewEventKind::LaunchAnswered:
            return "LaunchAnswered";
    }
    // Reached only by a value outside the enumerators. Leaving out a default lets compilers warn
    // when a new kind has no case.
    return "Unknown";
}

}  // namespace sdk
