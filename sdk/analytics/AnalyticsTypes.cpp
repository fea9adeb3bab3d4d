#include "sdk/analytics/AnalyticsTypes.h"

#include "sdk/common/EnumNames.h"

namespace sdk {
namespace {

constexpr auto kStatusNames = MakeEnumNames<DependencyStatus>(
    {
        {DependencyStatus::Available, "Available"},
        {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
        {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
        {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
        {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
        {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
        {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
        {DependencyStatus::UnavailableOther, "UnavailableOther"},
    },
    "UnavailableOther");

constexpr auto kLogLevelNames = MakeEnumNames<ServiceLogLevel>({{ServiceLogLevel::Verbose, "verbose"},
                                                                {ServiceLogLevel::Debug, "debug"},
                                                                {ServiceLogLevel::Info, "info"},
                                                                {ServiceLogLevel::Warning, "warning"},
                                                                {ServiceLogLevel::Error, "error"},
                                                                {ServiceLogLevel::Assert, "assert"}},
                                                               "error");

constexpr auto kOutcomeNames = MakeEnumNames<TaskOutcome>(
    {{TaskOutcome::Succeeded, "succeeded"}, {TaskOutcome::Failed, "failed"}, {TaskOutcome::Cancelled, "cancelled"}},
    "failed");

}  // namespace

std::string_view ToString(DependencyStatus status) {
    return kStatusNames.Name(status);
}

std::optional<DependencyStatus> ParseDependencyStatus(std::string_view text) {
    return kStatusNames.Parse(text);
}

std::string DependencyStatusNames() {
    return kStatusNames.List();
}

std::string_view ToString(ServiceLogLevel level) {
    return kLogLevelNames.Name(level);
}

std::string_view ToString(TaskOutcome outcome) {
    return kOutcomeNames.Name(outcome);
}

std::optional<TaskOutcome> ParseTaskOutcome(std::string_view text) {
    return kOutcomeNames.ParseIgnoringCase(text);
}

std::string TaskError::FullText() const {
    return "MessagingError (code " + std::to_string(code) + "): " + message;
}

}  // namespace sdk
