#pragma once
// Value types shared by the analytics service stand-in and its callers: dependency statuses, task
// outcomes, event parameters and the service's predefined event names.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace sdk {

// The answer of the service's dependency check on this device.
enum class DependencyStatus : int {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdating = 5,
    UnavailableUpdateRequired = 6,
    UnavailableOther = 7,
};

// The status's name, as the service logs it ("Available", "UnavailableMissing" ...).
std::string_view ToString(DependencyStatus status);
// The status named by text (exact names as ToString gives them), or nullopt.
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view text);
// Every name ParseDependencyStatus accepts, comma-separated, for error messages.
std::string DependencyStatusNames();

// How much of its own logging the service lets through.
enum class ServiceLogLevel : int { Verbose = 0, Debug = 1, Info = 2, Warning = 3, Error = 4, Assert = 5 };
std::string_view ToString(ServiceLogLevel level);

// How an asynchronous service task (a topic subscription) ended.
enum class TaskOutcome : int { Succeeded = 0, Failed = 1, Cancelled = 2 };
std::string_view ToString(TaskOutcome outcome);
// "succeeded", "failed" or "cancelled" in any letter case; nullopt otherwise.
std::optional<TaskOutcome> ParseTaskOutcome(std::string_view text);

// The error of a failed task: a short message and the full text with the error's kind and code.
struct TaskError {
    int code = 0;
    std::string message;
    // "MessagingError (code N): message".
    std::string FullText() const;
};

struct TaskResult {
    TaskOutcome outcome = TaskOutcome::Succeeded;
    TaskError error;  // meaningful when Failed
};

// One parameter of an analytics event: text, a 64-bit integer or a double.
using ParameterValue = std::variant<std::string, std::int64_t, double>;
struct Parameter {
    std::string name;
    ParameterValue value;
    bool operator==(const Parameter&) const = default;
};

// A push message as the service delivers it.
struct RemoteMessage {
    std::string from;       // the sender
    std::string messageId;  // may be empty
};

// The service's predefined event and parameter names.
inline constexpr std::string_view kEventAppOpen = "app_open";
inline constexpr std::string_view kEventScreenView = "screen_view";
inline constexpr std::string_view kParameterScreenName = "screen_name";

}  // namespace sdk
