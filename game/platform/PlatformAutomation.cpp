#include "game/platform/PlatformAutomation.h"

#include "engine/automation/AutomationError.h"
#include "engine/automation/AutomationRegistry.h"
#include "engine/core/Scene.h"
#include "engine/io/Preferences.h"
#include "game/platform/FirebaseAnalyticsManager.h"
#include "game/platform/FirebaseManager.h"
#include "game/platform/FirebaseMessagingManager.h"
#include "game/platform/JarLoader.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/android/AndroidHost.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>

namespace game {
namespace {

using engine::AutomationError;
using nlohmann::json;

// --- Arguments ---

const json& Arg(const json& args, std::size_t i, const char* verb, const char* what) {
    if (!args.is_array() || i >= args.size() || args[i].is_null()) {
        throw AutomationError(std::string(verb) + ": argument " + std::to_string(i + 1) + " (" + what +
                              ") is missing");
    }
    return args[i];
}

std::string Text(const json& args, std::size_t i, const char* verb, const char* what) {
    const json& v = Arg(args, i, verb, what);
    if (!v.is_string()) throw AutomationError(std::string(verb) + ": " + what + " must be a string");
    return v.get<std::string>();
}

double Number(const json& args, std::size_t i, const char* verb, const char* what) {
    const json& v = Arg(args, i, verb, what);
    if (!v.is_number()) throw AutomationError(std::string(verb) + ": " + what + " must be a number");
    return v.get<double>();
}

int Integer(const json& args, std::size_t i, const char* verb, const char* what) {
    const json& v = Arg(args, i, verb, what);
    if (!v.is_number_integer())
        throw AutomationError(std::string(verb) + ": " + what + " must be an integer");
    return v.get<int>();
}

bool Flag(const json& args, std::size_t i, const char* verb, const char* what) {
    const json& v = Arg(args, i, verb, what);
    if (!v.is_boolean()) throw AutomationError(std::string(verb) + ": " + what + " must be true or false");
    return v.get<bool>();
}

sdk::AnalyticsService& Service(engine::Scene& scene, const char* verb) {
    auto* service = scene.services().Get<sdk::AnalyticsService>();
    if (!service) throw AutomationError(std::string(verb) + ": no analytics service in this scene");
    return *service;
}

// --- state().analytics ---

json Parameters(const std::vector<sdk::Parameter>& parameters) {
    json out = json::object();
    for (const auto& p : parameters) std::visit([&](const auto& v) { out[p.name] = v; }, p.value);
    return out;
}

// Lists of the snapshot hold their newest entries only, so that reading the state stays cheap in runs
// that log a lot; the totals say how many there were.
constexpr std::size_t kListLimit = 1000;

json CallJson(const sdk::ServiceCall& call) {
    json c = {{"seq", call.sequence}, {"call", std::string(sdk::ToString(call.kind))}};
    if (!call.name.empty()) c["name"] = call.name;
    if (!call.value.empty()) c["value"] = call.value;
    if (call.kind == sdk::ServiceCallKind::SetAnalyticsCollection ||
        call.kind == sdk::ServiceCallKind::SetCrashCollection)
        c["enabled"] = call.enabled;
    if (call.kind == sdk::ServiceCallKind::LogEvent) c["params"] = Parameters(call.parameters);
    if (!call.collected) c["collected"] = false;
    return c;
}

template <typename Make>
json Newest(const std::vector<const sdk::ServiceCall*>& calls, Make make) {
    json out = json::array();
    const std::size_t first = calls.size() > kListLimit ? calls.size() - kListLimit : 0;
    for (std::size_t i = first; i < calls.size(); ++i) out.push_back(make(*calls[i]));
    return out;
}

json AnalyticsState(engine::Scene& scene) {
    json out;
    const FirebaseManager* manager = FirebaseManager::instance.Get();
    out["initialised"] = FirebaseManager::IsInitialised();
    out["queue_length"] = FirebaseManager::QueueLength();
    out["persistant_user_id"] = manager ? manager->persistantUserId() : std::string();
    out["first_session"] = manager && manager->isFirstSession();
    const FirebaseMessagingManager* messaging = manager ? manager->messagingManager() : nullptr;
    out["registration_token"] = messaging ? messaging->registrationToken : std::string();

    std::vector<sdk::ServiceCall> received;
    if (auto* service = scene.services().Get<sdk::AnalyticsService>()) {
        out["dependency_status"] = std::string(sdk::ToString(service->dependencyStatus()));
        out["dependency_pending"] = service->dependencyCheckPending();
        received = service->Calls();
        out["calls_total"] = service->recorder().Count();
    }
    std::vector<const sdk::ServiceCall*> all;
    std::vector<const sdk::ServiceCall*> events;
    std::vector<const sdk::ServiceCall*> crashLog;
    std::vector<const sdk::ServiceCall*> exceptions;
    json properties = json::object();
    std::string userId;
    for (const auto& call : received) {
        all.push_back(&call);
        switch (call.kind) {
            case sdk::ServiceCallKind::LogEvent:
                events.push_back(&call);
                break;
            case sdk::ServiceCallKind::SetUserProperty:
                properties[call.name] = call.value;
                break;
            case sdk::ServiceCallKind::SetUserId:
                userId = call.value;
                break;
            case sdk::ServiceCallKind::CrashLog:
                crashLog.push_back(&call);
                break;
            case sdk::ServiceCallKind::CrashException:
                exceptions.push_back(&call);
                break;
            default:
                break;
        }
    }
    out["calls"] = Newest(all, CallJson);
    out["events"] = Newest(events, [](const sdk::ServiceCall& c) {
        return json{{"name", c.name}, {"params", Parameters(c.parameters)}, {"collected", c.collected}};
    });
    out["events_total"] = events.size();
    out["user_properties"] = std::move(properties);
    out["user_id"] = userId;
    out["crash_log"] = Newest(crashLog, [](const sdk::ServiceCall& c) { return json(c.value); });
    out["exceptions"] = Newest(exceptions, [](const sdk::ServiceCall& c) {
        return json{{"type", c.name}, {"message", c.value}};
    });

    json topics = json::object();
    if (auto* prefs = scene.services().Get<engine::Preferences>()) {
        const std::string prefix(FirebaseMessagingManager::PREF_MESSAGING_STATE);
        for (const auto& key : prefs->Keys()) {
            if (key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0) {
                topics[key.substr(prefix.size())] = prefs->GetInt(key, 1);
            }
        }
    }
    out["topics"] = std::move(topics);
    return out;
}

// --- state().device ---

json ToastJson(const sdk::Toast& t) {
    return {
        {"text", t.text}, {"shown_at", t.shownAt}, {"expires_at", t.expiresAt}, {"cancelled", t.cancelled}};
}

json DeviceState(engine::Scene& scene) {
    json out;
    json bridge = {{"script_ready", JarLoader::ScriptReady},
                   {"script_initialised", JarLoader::ScriptInitialised},
                   {"logging_enabled", JarLoader::LoggingEnabled},
                   {"activity", static_cast<bool>(JarLoader::Activity)},
                   {"context", static_cast<bool>(JarLoader::ActivityContext)},
                   {"classes",
                    {{"AppInfo", static_cast<bool>(JarLoader::AppInfoClass)},
                     {"LocalNotifications", static_cast<bool>(JarLoader::LocalNotificationsClass)},
                     {"SystemInfo", static_cast<bool>(JarLoader::SystemInfoClass)},
                     {"Toasts", static_cast<bool>(JarLoader::ToastsClass)},
                     {"Vibration", static_cast<bool>(JarLoader::VibrationClass)}}}};
    out["bridge"] = std::move(bridge);
    auto* host = scene.services().Get<sdk::AndroidHost>();
    out["host"] = host != nullptr;
    json toasts = json::array();
    json shown = json::array();
    json vibrations = json::array();
    json notifications = json::array();
    json groups = json::array();
    json channels = json::array();
    if (host) {
        const sdk::AndroidDevice& d = host->device();
        out["core_library"] = host->coreLibraryInstalled();
        for (const auto& t : d.ActiveToasts()) toasts.push_back(ToastJson(t));
        for (const auto& t : d.toastsShown()) shown.push_back(ToastJson(t));
        for (const auto& v : d.vibrations()) {
            static constexpr const char* kKinds[] = {"vibrate", "haptic", "stop"};
            vibrations.push_back({{"kind", kKinds[static_cast<int>(v.kind)]},
                                  {"milliseconds", v.milliseconds},
                                  {"amplitude", v.amplitude},
                                  {"haptic_type", v.hapticType},
                                  {"rumbled", v.rumbled}});
        }
        for (const auto& n : d.notifications()) {
            notifications.push_back({{"id", n.id},
                                     {"channel", n.channelId},
                                     {"title", n.title},
                                     {"body", n.body},
                                     {"send_after_seconds", n.sendAfterSeconds},
                                     {"small_icon", n.smallIconName},
                                     {"large_icon", n.largeIconName},
                                     {"dismiss_after_tapped", n.dismissAfterTapped},
                                     {"scheduled_at", n.scheduledAt},
                                     {"cancelled", n.cancelled}});
        }
        for (const auto& g : d.notificationGroups()) groups.push_back({{"id", g.id}, {"name", g.name}});
        for (const auto& c : d.notificationChannels()) {
            channels.push_back(
                {{"id", c.id}, {"group", c.groupId}, {"name", c.name}, {"description", c.description}});
        }
    }
    out["toasts"] = std::move(toasts);
    out["toasts_shown"] = std::move(shown);
    out["vibrations"] = std::move(vibrations);
    out["notifications"] = std::move(notifications);
    out["notification_groups"] = std::move(groups);
    out["notification_channels"] = std::move(channels);
    return out;
}

// --- bridge(operation, ...) ---

using BridgeCall = std::function<json(const json& args)>;

const std::map<std::string, BridgeCall, std::less<>>& BridgeOperations() {
    static const std::map<std::string, BridgeCall, std::less<>> operations{
        {"DoHapticFeedback",
         [](const json& a) {
             JarLoader::DoHapticFeedback(Integer(a, 1, "bridge", "Type"));
             return json();
         }},
        {"DoVibration",
         [](const json& a) {
             JarLoader::DoVibration(static_cast<float>(Number(a, 1, "bridge", "Miliseconds")),
                                    static_cast<float>(Number(a, 2, "bridge", "Strength")));
             return json();
         }},
        {"StopVibration",
         [](const json&) {
             JarLoader::StopVibration();
             return json();
         }},
        {"GetAppInstallTimestamp", [](const json&) { return json(JarLoader::GetAppInstallTimestamp()); }},
        {"GetMillisecondsSinceBoot", [](const json&) { return json(JarLoader::GetMillisecondsSinceBoot()); }},
        {"GetDensity", [](const json&) { return json(JarLoader::GetDensity()); }},
        {"GetXDPI", [](const json&) { return json(JarLoader::GetXDPI()); }},
        {"GetYDPI", [](const json&) { return json(JarLoader::GetYDPI()); }},
        {"GetSelfPackageName", [](const json&) { return json(JarLoader::GetSelfPackageName()); }},
        {"GetPackageList",
         [](const json& a) { return json(JarLoader::GetPackageList(Text(a, 1, "bridge", "searchString"))); }},
        {"DoesAppContainBadPermissions",
         [](const json&) { return json(JarLoader::DoesAppContainBadPermissions()); }},
        {"AppRunId", [](const json&) { return json(JarLoader::AppRunId()); }},
        {"GetLaunchIntentExtras", [](const json&) { return json(JarLoader::GetLaunchIntentExtras()); }},
        {"DisplayToastMessage",
         [](const json& a) {
             JarLoader::DisplayToastMessage(Text(a, 1, "bridge", "inString"));
             return json();
         }},
        {"CancelToastMessage",
         [](const json&) {
             JarLoader::CancelToastMessage();
             return json();
         }},
        {"GetAvailableMemory", [](const json&) { return json(JarLoader::GetAvailableMemory()); }},
        {"GetUsedMemory", [](const json&) { return json(JarLoader::GetUsedMemory()); }},
        {"GetTotalMemory", [](const json&) { return json(JarLoader::GetTotalMemory()); }},
        {"GetMaxMemory", [](const json&) { return json(JarLoader::GetMaxMemory()); }},
        {"GetFreeMemory", [](const json&) { return json(JarLoader::GetFreeMemory()); }},
        {"CreateNotificationGroup",
         [](const json& a) {
             JarLoader::CreateNotificationGroup(Text(a, 1, "bridge", "groupId"),
                                                Text(a, 2, "bridge", "groupName"));
             return json();
         }},
        {"CreateNotificationChannel",
         [](const json& a) {
             JarLoader::CreateNotificationChannel(
                 Text(a, 1, "bridge", "channelId"), Text(a, 2, "bridge", "groupId"),
                 Text(a, 3, "bridge", "channelName"), Text(a, 4, "bridge", "channelDescription"),
                 Flag(a, 5, "bridge", "showOnStatusBar"), Flag(a, 6, "bridge", "playSound"),
                 Flag(a, 7, "bridge", "showHeadsUp"));
             return json();
         }},
        {"SendNotification",
         [](const json& a) {
             JarLoader::SendNotification(
                 Integer(a, 1, "bridge", "notificationId"), Text(a, 2, "bridge", "channelId"),
                 Text(a, 3, "bridge", "msgTitle"), Text(a, 4, "bridge", "msgBody"),
                 Integer(a, 5, "bridge", "sendAfterSeconds"), Text(a, 6, "bridge", "smallIconName"),
                 Text(a, 7, "bridge", "largeIconName"), Flag(a, 8, "bridge", "dismissAfterTapped"));
             return json();
         }},
        {"CancelNotification",
         [](const json& a) {
             JarLoader::CancelNotification(Integer(a, 1, "bridge", "notificationId"));
             return json();
         }},
    };
    return operations;
}

// --- Verbs ---

void RegisterAnalyticsVerbs(engine::Scene& scene, engine::AutomationRegistry& registry) {
    registry.AddVerb("analytics_dependency", "analytics_dependency(status [, delaySeconds=0])",
                     [&scene](const json& a) {
                         const char* verb = "analytics_dependency";
                         const std::string name = Text(a, 0, verb, "status");
                         const auto status = sdk::ParseDependencyStatus(name);
                         if (!status) {
                             throw AutomationError(std::string(verb) + ": unknown status '" + name +
                                                   "' (one of " + sdk::DependencyStatusNames() + ")");
                         }
                         const double delay = a.size() > 1 ? Number(a, 1, verb, "delaySeconds") : 0.0;
                         Service(scene, verb).SetDependencyOutcome(*status, delay);
                         return json();
                     });
    registry.AddVerb(
        "analytics_subscription", "analytics_subscription(outcome [, error])", [&scene](const json& a) {
            const char* verb = "analytics_subscription";
            const std::string name = Text(a, 0, verb, "outcome");
            const auto outcome = sdk::ParseTaskOutcome(name);
            if (!outcome) {
                throw AutomationError(std::string(verb) + ": unknown outcome '" + name +
                                      "' (succeeded, failed or cancelled)");
            }
            sdk::TaskResult result;
            result.outcome = *outcome;
            result.error.message = a.size() > 1 ? Text(a, 1, verb, "error") : "topic operation failed";
            Service(scene, verb).messaging().SetTopicOutcome(result);
            return json();
        });
    registry.AddVerb("analytics_deliver_token", "analytics_deliver_token(token)", [&scene](const json& a) {
        Service(scene, "analytics_deliver_token")
            .messaging()
            .DeliverToken(Text(a, 0, "analytics_deliver_token", "token"));
        return json();
    });
    registry.AddVerb(
        "analytics_deliver_message", "analytics_deliver_message(sender)", [&scene](const json& a) {
            sdk::RemoteMessage message;
            message.from = Text(a, 0, "analytics_deliver_message", "sender");
            Service(scene, "analytics_deliver_message").messaging().DeliverMessage(std::move(message));
            return json();
        });
    registry.AddVerb("analytics_log_event", "analytics_log_event(name [, label, value])", [](const json& a) {
        const char* verb = "analytics_log_event";
        const std::string name = Text(a, 0, verb, "name");
        if (a.size() == 1) {
            FirebaseAnalyticsManager::LogEvent(name);
        } else if (a.size() == 2) {
            FirebaseAnalyticsManager::LogEvent(name, Text(a, 1, verb, "value"));
        } else {
            const std::string label = Text(a, 1, verb, "label");
            const json& value = Arg(a, 2, verb, "value");
            if (value.is_string()) {
                FirebaseAnalyticsManager::LogEvent(name, label, value.get<std::string>());
            } else if (value.is_number_integer()) {
                FirebaseAnalyticsManager::LogEvent(name, label, value.get<std::int64_t>());
            } else if (value.is_number()) {
                FirebaseAnalyticsManager::LogEvent(name, label, value.get<float>());
            } else {
                throw AutomationError(std::string(verb) + ": value must be a string or a number");
            }
        }
        return json();
    });
    registry.AddVerb("analytics_log_error", "analytics_log_error(message)", [](const json& a) {
        FirebaseAnalyticsManager::LogError(Text(a, 0, "analytics_log_error", "message"));
        return json();
    });
    registry.AddVerb(
        "analytics_set_user_property", "analytics_set_user_property(name, value)", [](const json& a) {
            const char* verb = "analytics_set_user_property";
            FirebaseAnalyticsManager::SetUserProperty(Text(a, 0, verb, "name"), Text(a, 1, verb, "value"));
            return json();
        });
}

}  // namespace

void RegisterPlatformAutomation(engine::Scene& scene, engine::AutomationRegistry& registry) {
    registry.AddSection("analytics", [&scene] { return AnalyticsState(scene); });
    registry.AddSection("device", [&scene] { return DeviceState(scene); });
    RegisterAnalyticsVerbs(scene, registry);
    registry.AddVerb("bridge", "bridge(operation, ...): calls JarLoader.<operation> and returns its result",
                     [](const json& a) {
                         const std::string operation = Text(a, 0, "bridge", "operation");
                         const auto& operations = BridgeOperations();
                         const auto it = operations.find(operation);
                         if (it == operations.end()) {
                             throw AutomationError("bridge: unknown operation '" + operation + "'");
                         }
                         return it->second(a);
                     });
}

}  // namespace game
