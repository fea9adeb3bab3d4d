#pragma once
// One call that the analytics service received, as it is kept in memory and written to analytics.jsonl.

#include "sdk/analytics/AnalyticsTypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

enum class ServiceCallKind : int {
    CheckDependencies,
    GetInstallationId,
    SetLogLevel,
    LogEvent,
    SetUserProperty,
    SetUserId,
    SetAnalyticsCollection,
    CrashLog,
    CrashException,
    CrashCustomKey,
    CrashUserId,
    SetCrashCollection,
    Subscribe,
    Unsubscribe,
};

// The kind's name in the JSON lines ("log_event", "crash_log", "subscribe" ...).
std::string_view ToString(ServiceCallKind kind);

struct ServiceCall {
    std::uint64_t sequence = 0;  // 1 for the first call the service received
    ServiceCallKind kind = ServiceCallKind::LogEvent;
    std::string name;       // event, property, custom key, exception type or topic; empty when none
    std::string value;      // property value, user id, crash-log line, exception message or log level
    bool enabled = false;   // the collection switches
    bool collected = true;  // false when the call arrived while its collection switch was off
    std::vector<Parameter> parameters;  // events only
};

// The call as one line of compact JSON (no newline). Invalid UTF-8 is replaced, never rejected.
std::string ToJsonLine(const ServiceCall& call);

}  // namespace sdk
