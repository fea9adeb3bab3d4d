/*
 * Converts review errors and event kinds to text, and errors back from text, through one constant
 * table per enum. The public functions only forward to these tables, so a name is spelled in a
 * single place for output, parsing and listing.
 */
#include "sdk/review/ReviewTypes.h"

#include "sdk/common/EnumNames.h"

namespace sdk {
namespace {

// A new ReviewError value needs its row here: ToString, ParseReviewError and ReviewErrorNames all
// work from this table.
constexpr auto kErrors = MakeEnumNames<ReviewError>({{ReviewError::None, "None"},
                                                     {ReviewError::ServiceUnavailable, "ServiceUnavailable"},
                                                     {ReviewError::NetworkError, "NetworkError"},
                                                     {ReviewError::InvalidRequest, "InvalidRequest"},
                                                     {ReviewError::InternalError, "InternalError"}},
                                                    "Unknown");

// Event kinds are only turned into text, so this table has no parsing or listing function beside
// it.
constexpr auto kEventKinds = MakeEnumNames<ReviewEventKind>({{ReviewEventKind::RequestAsked, "RequestAsked"},
                                                             {ReviewEventKind::RequestAnswered, "RequestAnswered"},
                                                             {ReviewEventKind::LaunchAsked, "LaunchAsked"},
                                                             {ReviewEventKind::PanelOpened, "PanelOpened"},
                                                             {ReviewEventKind::PanelClosed, "PanelClosed"},
                                                             {ReviewEventKind::LaunchAnswered, "LaunchAnswered"}},
                                                            "Unknown");

}  // namespace

std::string_view ToString(ReviewError error) {
    return kErrors.Name(error);
}

std::optional<ReviewError> ParseReviewError(std::string_view name) {
    return kErrors.Parse(name);
}

std::string ReviewErrorNames() {
    return kErrors.List();
}

std::string_view ToString(ReviewEventKind kind) {
    return kEventKinds.Name(kind);
}

}  // namespace sdk
