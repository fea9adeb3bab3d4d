/*
 * Defines how a recorded call looks as a line of JSON. The kind selects which payload field is
 * written, so fields that mean nothing for a kind stay out of the line. An event without
 * parameters gives {"seq":3,"call":"log_event","name":"app_open","params":{}}.
 */
#include "sdk/analytics/ServiceCall.h"

#include <nlohmann/json.hpp>

namespace sdk {

// These strings end up in the record file, so renaming one changes the format for whatever reads
// it.
std::string_view ToString(ServiceCallKind kind) {
    switch (kind) {
        case ServiceCallKind::CheckDependencies:
            return "check_dependencies";
        case ServiceCallKind::GetInstallationId:
            return "get_installation_id";
        case ServiceCallKind::SetLogLevel:
            return "set_log_level";
        case ServiceCallKind::LogEvent:
            return "log_event";
        case ServiceCallKind::SetUserProperty:
            return "set_user_property";
        case ServiceCallKind::SetUserId:
            return "set_user_id";
        case ServiceCallKind::SetAnalyticsCollection:
            return "set_analytics_collection";
        case ServiceCallKind::CrashLog:
            return "crash_log";
        case ServiceCallKind::CrashException:
            return "crash_exception";
        case ServiceCallKind::CrashCustomKey:
            return "crash_set_custom_key";
        case ServiceCallKind::CrashUserId:
            return "crash_set_user_id";
        case ServiceCallKind::SetCrashCollection:
            return "set_crash_collection";
        case ServiceCallKind::Subscribe:
            return "subscribe";
        case ServiceCallKind::Unsubscribe:
            return "unsubscribe";
    }
    return "unknown";
}

std::string ToJsonLine(const ServiceCall& call) {
    // The ordered variant keeps keys in insertion order, so lines begin with seq and call.
    nlohmann::ordered_json line;
    line["seq"] = call.sequence;
    line["call"] = ToString(call.kind);
    if (!call.name.empty()) line["name"] = call.name;
    switch (call.kind) {
        case ServiceCallKind::SetLogLevel:
        case ServiceCallKind::SetUserProperty:
        case ServiceCallKind::SetUserId:
        case ServiceCallKind::CrashLog:
        case ServiceCallKind::CrashException:
        case ServiceCallKind::CrashCustomKey:
        case ServiceCallKind::CrashUserId:
            line["value"] = call.value;
            break;
        case ServiceCallKind::SetAnalyticsCollection:
        case ServiceCallKind::SetCrashCollection:
            line["enabled"] = call.enabled;
            break;
        case ServiceCallKind::LogEvent: {
            // Starting from an explicit object makes an empty list print as {} instead of null.
            nlohmann::ordered_json params = nlohmann::ordered_json::object();
            for (const auto& p : call.parameters) {
                // The visit keeps each value's JSON type: integer 3 prints as 3, double 3 as 3.0.
                // When a name repeats, the later value replaces the earlier one.
                std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
            }
            line["params"] = std::move(params);
            break;
        }
        // The remaining kinds carry no payload beyond the name.
        default:
            break;
    }
    if (!call.collected) line["collected"] = false;
    // An indent of -1 keeps the output on one line, and newlines inside strings are escaped. The
    // replace handler substitutes U+FFFD for invalid UTF-8, where the default handler would throw.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace sdk
