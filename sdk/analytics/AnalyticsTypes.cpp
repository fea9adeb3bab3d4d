/*
 * Converts the service's enums to and from text and formats the full text of a task error. One
 * table drives the three dependency-status functions, so printing, parsing and the list of
 * accepted names cannot drift apart. ParseTaskOutcome likewise compares against what ToString
 * returns instead of keeping spellings of its own. The returned views point at string literals, so
 * they stay valid for the whole run.
 */
#include "sdk/analytics/AnalyticsTypes.h"

#include <array>
#include <cctype>
#include <utility>

namespace sdk {
namespace {

// A new enumerator needs a row here and a larger size. Fewer rows than the size still compile, but
// leave entries that pair Available with an empty name, which parsing would match against empty
// text.
constexpr std::array<std::pair<DependencyStatus, std::string_view>, 8> kStatusNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter because std::tolower is undefined for negative values, which a plain
        // char above 127 can give.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

std::string_view ToString(DependencyStatus status) {
    for (const auto& [s, name] : kStatusNames) {
        if (s == status) return name;
    }
    // Reached when the value matches no row, such as an integer 9 cast to the enum.
    return "UnavailableOther";
}

std::optional<DependencyStatus> ParseDependencyStatus(std::string_view text) {
    for (const auto& [s, name] : kStatusNames) {
        if (name == text) return s;
    }
    return std::nullopt;
}

std::string DependencyStatusNames() {
    std::string out;
    for (const auto& [s, name] : kStatusNames) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

std::string_view ToString(ServiceLogLevel level) {
    switch (level) {
        case ServiceLogLevel::Verbose:
            return "verbose";
        case ServiceLogLevel::Debug:
            return "debug";
        case ServiceLogLevel::Info:
            return "info";
        case ServiceLogLevel::Warning:
            return "warning";
        case ServiceLogLevel::Error:
            return "error";
        case ServiceLogLevel::Assert:
            return "assert";
    }
    return "error";
}

std::string_view ToString(TaskOutcome outcome) {
    switch (outcome) {
        case TaskOutcome::Succeeded:
            return "succeeded";
        case TaskOutcome::Failed:
            return "failed";
        case TaskOutcome::Cancelled:
            return "cancelled";
    }
    return "failed";
}

std::optional<TaskOutcome> ParseTaskOutcome(std::string_view text) {
    for (TaskOutcome o : {TaskOutcome::Succeeded, TaskOutcome::Failed, TaskOutcome::Cancelled}) {
        // "CANCELLED" matches, while "canceled" has 8 letters against 9 and gives nullopt, as does
        // text with surrounding spaces.
        if (EqualsIgnoringCase(text, ToString(o))) return o;
    }
    return std::nullopt;
}

std::string TaskError::FullText() const {
    return "MessagingError (code " + std::to_string(code) + "): " + message;
}

}  // namespace sdk
