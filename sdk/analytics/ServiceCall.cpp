/*
 * Turns a recorded service call into one line of compact JSON. ToJsonLine writes the sequence
 * number and the kind's name from ToString, then lets the kind decide which payload field follows.
 * The ordered JSON type keeps keys in the order they are inserted, so the order of the statements
 * is the order in the output.
 */
#include "sdk/analytics/ServiceCall.h"

#include "sdk/common/EnumNames.h"

#include <nlohmann/json.hpp>

namespace sdk {

std::string_view ToString(ServiceCallKind kind) {
    using K = ServiceCallKind;
    // A new kind needs a row here, and also a case in ToJsonLine if it carries a payload.
    static constexpr auto kNames = MakeEnumNames<K>({{K::CheckDependencies, "check_dependencies"},
                                                     {K::GetInstallationId, "get_installation_id"},
                                                     {K::SetLogLevel, "set_log_level"},
                                                     {K::LogEvent, "log_event"},
                                                     {K::SetUserProperty, "set_user_property"},
                                                     {K::SetUserId, "set_user_id"},
                                                     {K::SetAnalyticsCollection, "set_analytics_collection"},
                                                     {K::CrashLog, "crash_log"},
                                                     {K::CrashException, "crash_exception"},
                                                     {K::CrashCustomKey, "crash_set_custom_key"},
                                                     {K::CrashUserId, "crash_set_user_id"},
                                                     {K::SetCrashCollection, "set_crash_collection"},
                                                     {K::Subscribe, "subscribe"},
                                                     {K::Unsubscribe, "unsubscribe"}},
                                                    "unknown");
    return kNames.Name(kind);
}

std::string ToJsonLine(const ServiceCall& call) {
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
            // Starting from an explicit object makes an event without parameters print {} instead
            // of null.
            nlohmann::ordered_json params = nlohmann::ordered_json::object();
            for (const auto& p : call.parameters) {
                // The visit stores the value under its own JSON type. If two parameters share a
                // name, the later value replaces the earlier one.
                std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
            }
            line["params"] = std::move(params);
            break;
        }
        // The remaining kinds, such as Subscribe, have no payload beyond the name written above.
        default:
            break;
    }
    // Written only when false, so a line without this key means the call was collected.
    if (!call.collected) line["collected"] = false;
    // An indent of -1 gives the compact form, and line breaks inside strings are escaped, so the
    // result stays on one line. The replace handler matters because the default one throws on
    // invalid UTF-8.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace sdk
