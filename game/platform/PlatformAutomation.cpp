#include "game/platform/PlatformAutomation.h"

#include "engine/automation/AutomationRegistry.h"
#include "engine/automation/VerbArgs.h"
#include "engine/core/Scene.h"
#include "engine/io/Preferences.h"
#include "game/platform/FirebaseAnalyticsManager.h"
#include "game/platform/FirebaseManager.h"
#include "game/platform/FirebaseMessagingManager.h"
#include "game/platform/JarLoader.h"
#include "game/platform/ShareManager.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/android/AndroidHost.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>

namespace game {
namespace {

using engine::VerbArgs;
using nlohmann::json;

// Turns a missing service into a failure of the calling verb. The code relies on Fail not
// returning, since the pointer is dereferenced right after it.
sdk::AnalyticsService& Service(engine::Scene& scene, const VerbArgs& args) {
    auto* service = scene.services().Get<sdk::AnalyticsService>();
    if (!service) args.Fail("no analytics service in this scene");
    return *service;
}

// --- state().analytics ---

json Parameters(const std::vector<sdk::Parameter>& parameters) {
    // Starting from an explicit object makes an empty list come out as {} and not as null.
    json out = json::object();
    // The visitor stores whichever alternative the variant holds, so numbers stay numbers and
    // strings stay strings in the JSON. A name that occurs twice keeps its last value: "a"=1
    // followed by "a"=2 gives {"a": 2}.
    for (const auto& p : parameters) std::visit([&](const auto& v) { out[p.name] = v; }, p.value);
    return out;
}

// Lists of the snapshot hold their newest entries only, so that reading the state stays cheap in runs
// that log a lot; the totals say how many there were.
constexpr std::size_t kListLimit = 1000;

// Writes a call in short form: empty names and values are left out, and "collected" appears only
// when it is false. A reader must therefore take a missing "collected" as true.
json CallJson(const sdk::ServiceCall& call) {
    json c = {{"seq", call.sequence}, {"call", std::string(sdk::ToString(call.kind))}};
    if (!call.name.empty()) c["name"] = call.name;
    if (!call.value.empty()) c["value"] = call.value;
    // Chosen by kind and not by value, because false is a meaningful setting here and has to show
    // up, while for other kinds the field would only mislead.
    if (call.kind == sdk::ServiceCallKind::SetAnalyticsCollection ||
        call.kind == sdk::ServiceCallKind::SetCrashCollection)
        c["enabled"] = call.enabled;
    // A logged event gets "params" even when it has none, as an empty object.
    if (call.kind == sdk::ServiceCallKind::LogEvent) c["params"] = Parameters(call.parameters);
    if (!call.collected) c["collected"] = false;
    return c;
}

// Converts the last kListLimit entries with make, keeping them in the order oldest to newest. The
// pointers must stay valid during the call only, as the result holds JSON copies.
template <typename Make>
json Newest(const std::vector<const sdk::ServiceCall*>& calls, Make make) {
    json out = json::array();
    // With 1200 calls, first is 200 and the entries 200 to 1199 are written. The size is compared
    // before subtracting because the type is unsigned: 3 - 1000 would wrap to a huge index.
    const std::size_t first = calls.size() > kListLimit ? calls.size() - kListLimit : 0;
    for (std::size_t i = first; i < calls.size(); ++i) out.push_back(make(*calls[i]));
    return out;
}

// Merges three sources, each of which may be absent: the FirebaseManager instance, the scene's
// analytics service and the preferences. Without a manager its fields fall back to empty or false.
// Without a service the keys "dependency_status", "dependency_pending" and "calls_total" are
// missing altogether, while the lists are still there and empty.
json AnalyticsState(engine::Scene& scene) {
    json out;
    const FirebaseManager* manager = FirebaseManager::instance.Get();
    out["initialised"] = FirebaseManager::IsInitialised();
    out["queue_length"] = FirebaseManager::QueueLength();
    out["persistant_user_id"] = manager ? manager->persistantUserId() : std::string();
    out["first_session"] = manager && manager->isFirstSession();
    const FirebaseMessagingManager* messaging = manager ? manager->messagingManager() : nullptr;
    out["registration_token"] = messaging ? messaging->registrationToken : std::string();

    // Owns the calls that the pointer lists below refer to. It is declared outside the if so that
    // it outlives them, and it must not be changed once the loop has started taking addresses.
    std::vector<sdk::ServiceCall> received;
    if (auto* service = scene.services().Get<sdk::AnalyticsService>()) {
        out["dependency_status"] = std::string(sdk::ToString(service->dependencyStatus()));
        out["dependency_pending"] = service->dependencyCheckPending();
        received = service->Calls();
        // This total is the recorder's own count, whereas "events_total" further down counts the
        // events found in received.
        out["calls_total"] = service->recorder().Count();
    }
    std::vector<const sdk::ServiceCall*> all;
    std::vector<const sdk::ServiceCall*> events;
    std::vector<const sdk::ServiceCall*> crashLog;
    std::vector<const sdk::ServiceCall*> exceptions;
    json properties = json::object();
    std::string userId;
    // One pass in recorded order both sorts the calls into their lists and replays the setters, so
    // the user properties and user id end up as the latest calls left them.
    for (const auto& call : received) {
        all.push_back(&call);
        switch (call.kind) {
            case sdk::ServiceCallKind::LogEvent:
                events.push_back(&call);
                break;
            case sdk::ServiceCallKind::SetUserProperty:
                // A later call for the same property replaces the earlier one: "level" set to "1"
                // and then to "2" is reported as "2".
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
            // The remaining kinds have no list of their own and show up under "calls" only.
            default:
                break;
        }
    }
    out["calls"] = Newest(all, CallJson);
    // Unlike CallJson, an entry here carries "collected" whether it is true or false, so scripts
    // can test it directly.
    out["events"] = Newest(events, [](const sdk::ServiceCall& c) {
        return json{{"name", c.name}, {"params", Parameters(c.parameters)}, {"collected", c.collected}};
    });
    // Counted before the list limit applies: 1500 events give 1000 entries in "events" and 1500
    // here.
    out["events_total"] = events.size();
    out["user_properties"] = std::move(properties);
    out["user_id"] = userId;
    out["crash_log"] = Newest(crashLog, [](const sdk::ServiceCall& c) { return json(c.value); });
    out["exceptions"] = Newest(exceptions, [](const sdk::ServiceCall& c) {
        return json{{"type", c.name}, {"message", c.value}};
    });

    // Topic states are read from the stored preferences, not from the messaging manager, so they
    // are available even when no manager exists.
    json topics = json::object();
    if (auto* prefs = scene.services().Get<engine::Preferences>()) {
        const std::string prefix(FirebaseMessagingManager::PREF_MESSAGING_STATE);
        for (const auto& key : prefs->Keys()) {
            // The key must be longer than the prefix, so a key equal to the prefix, which would
            // give a topic with an empty name, is skipped. The part after the prefix becomes the
            // topic: prefix plus "news" is listed as "news".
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
    // nlohmann::json turns a braced list into an object only when every element is a pair starting
    // with a string; otherwise it becomes an array. The other braced records in these snapshots
    // depend on the same rule.
    return {
        {"text", t.text}, {"shown_at", t.shownAt}, {"expires_at", t.expiresAt}, {"cancelled", t.cancelled}};
}

// The device lists are created before the host is looked up and are always written, so a script
// can loop over them in a scene without a host and simply finds them empty. "core_library" is the
// exception: it exists only when "host" is true.
json DeviceState(engine::Scene& scene) {
    json out;
    // These values are static members of JarLoader and are reported with or without a host in this
    // scene. The casts reduce the held Java references to whether they are set.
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
    json shares = json::array();
    if (host) {
        const sdk::AndroidDevice& d = host->device();
        out["core_library"] = host->coreLibraryInstalled();
        // "toasts" takes what the device reports as active now, "toasts_shown" the device's list
        // of toasts shown; both use the same record form.
        for (const auto& t : d.ActiveToasts()) toasts.push_back(ToastJson(t));
        for (const auto& t : d.toastsShown()) shown.push_back(ToastJson(t));
        for (const auto& v : d.vibrations()) {
            // Indexed by the numeric value of v.kind, so the names must stay in the enum's order
            // and cover each of its values. A new kind without a name here would read past the
            // array.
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
        for (const auto& c : d.shares()) {
            shares.push_back({{"type", c.type},
                              {"subject", c.subject},
                              {"text", c.text},
                              {"stream", c.stream},
                              {"flags", c.flags},
                              {"chooser", c.chooser},
                              {"chooser_title", c.chooserTitle},
                              {"shared_at", c.sharedAt},
                              {"copied", c.copied}});
        }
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
    out["shares"] = std::move(shares);
    // May be null when no ShareManager has claimed the instance; the && below then yields false
    // without touching the pointer.
    const ShareManager* sharing = ShareManager::instance.Get();
    out["share_manager"] = {{"present", sharing != nullptr},
                            {"android_objects_ready", sharing && sharing->androidObjectsReady},
                            {"share_scheduled", sharing && sharing->isShareScheduled()}};
    return out;
}

// --- bridge(operation, ...) ---

// An operation of the native bridge: its parameters, as a usage lists them, and the call; the call
// reads its arguments from the first one after the operation's name.
struct BridgeCall {
    // Parameter list as text, without parentheses; the bridge verb puts the operation's name and
    // the parentheses around it.
    const char* parameters;
    // Gives the value the script receives, which is null for operations without a result.
    std::function<json(const VerbArgs& args)> call;
};

// Wraps a function that takes no arguments and whose result converts to JSON. The usage text is
// empty, so the operation is shown as, for example, GetDensity().
template <typename F>
BridgeCall Returns(F f) {
    return BridgeCall{"", [f](const VerbArgs&) { return json(f()); }};
}

// Wraps a function without a result: it runs f and then returns a default json, which is null.
BridgeCall Does(const char* parameters, std::function<void(const VerbArgs& args)> f) {
    return BridgeCall{parameters, [f = std::move(f)](const VerbArgs& a) {
                          f(a);
                          return json();
                      }};
}

// Built on the first call and kept for the rest of the process, which works across scenes because
// the entries call static JarLoader functions and capture no scene. Argument positions start after
// the operation's name: bridge("DoVibration", 50, 0.5) reads 50 as Float(0) and 0.5 as Float(1).
const std::map<std::string, BridgeCall, std::less<>>& BridgeOperations() {
    static const std::map<std::string, BridgeCall, std::less<>> operations{
        {"DoHapticFeedback", Does("Type", [](const VerbArgs& a) { JarLoader::DoHapticFeedback(a.Int(0)); })},
        {"DoVibration", Does("Miliseconds, Strength",
                             [](const VerbArgs& a) { JarLoader::DoVibration(a.Float(0), a.Float(1)); })},
        {"StopVibration", Does("", [](const VerbArgs&) { JarLoader::StopVibration(); })},
        {"GetAppInstallTimestamp", Returns(JarLoader::GetAppInstallTimestamp)},
        {"GetMillisecondsSinceBoot", Returns(JarLoader::GetMillisecondsSinceBoot)},
        {"GetDensity", Returns(JarLoader::GetDensity)},
        {"GetXDPI", Returns(JarLoader::GetXDPI)},
        {"GetYDPI", Returns(JarLoader::GetYDPI)},
        {"GetSelfPackageName", Returns(JarLoader::GetSelfPackageName)},
        {"GetPackageList",
         BridgeCall{"searchString",
                    [](const VerbArgs& a) { return json(JarLoader::GetPackageList(a.String(0))); }}},
        {"DoesAppContainBadPermissions", Returns(JarLoader::DoesAppContainBadPermissions)},
        {"AppRunId", Returns(JarLoader::AppRunId)},
        {"GetLaunchIntentExtras", Returns(JarLoader::GetLaunchIntentExtras)},
        {"DisplayToastMessage",
         Does("inString", [](const VerbArgs& a) { JarLoader::DisplayToastMessage(a.String(0)); })},
        {"CancelToastMessage", Does("", [](const VerbArgs&) { JarLoader::CancelToastMessage(); })},
        {"GetAvailableMemory", Returns(JarLoader::GetAvailableMemory)},
        {"GetUsedMemory", Returns(JarLoader::GetUsedMemory)},
        {"GetTotalMemory", Returns(JarLoader::GetTotalMemory)},
        {"GetMaxMemory", Returns(JarLoader::GetMaxMemory)},
        {"GetFreeMemory", Returns(JarLoader::GetFreeMemory)},
        {"CreateNotificationGroup",
         Does("groupId, groupName",
              [](const VerbArgs& a) { JarLoader::CreateNotificationGroup(a.String(0), a.String(1)); })},
        {"CreateNotificationChannel",
         Does("channelId, groupId, channelName, channelDescription, showOnStatusBar, playSound, showHeadsUp",
              [](const VerbArgs& a) {
                  // The positions follow the parameter text above, with the three switches at 4 to
                  // 6. Text and reads are not linked by the compiler, so they have to be changed
                  // together.
                  JarLoader::CreateNotificationChannel(a.String(0), a.String(1), a.String(2), a.String(3),
                                                       a.Bool(4), a.Bool(5), a.Bool(6));
              })},
        {"SendNotification",
         Does("notificationId, channelId, msgTitle, msgBody, sendAfterSeconds, smallIconName, largeIconName, "
              "dismissAfterTapped",
              [](const VerbArgs& a) {
                  // Numbers and strings are mixed here: 0 is the id, 4 the delay in seconds and 7
                  // the dismiss switch. A shifted index would read an argument as the wrong type
                  // or put a text in the wrong field.
                  JarLoader::SendNotification(a.Int(0), a.String(1), a.String(2), a.String(3), a.Int(4),
                                              a.String(5), a.String(6), a.Bool(7));
              })},
        {"CancelNotification",
         Does("notificationId", [](const VerbArgs& a) { JarLoader::CancelNotification(a.Int(0)); })},
    };
    return operations;
}

// --- Verbs ---

void RegisterAnalyticsVerbs(engine::Scene& scene, engine::AutomationRegistry& registry) {
    registry.AddVerb("analytics_dependency", "analytics_dependency(status [, delaySeconds=0])",
                     [&scene](const VerbArgs& a) {
                         // The arguments are read before the service is fetched, so a misspelt
                         // status is reported as such even in a scene that has no service.
                         const auto status = a.Enum(0, "a dependency status", sdk::ParseDependencyStatus,
                                                    sdk::DependencyStatusNames());
                         const double delay = a.OptNumber(1).value_or(0.0);  // negative: held
                         Service(scene, a).SetDependencyOutcome(status, delay);
                         return json();
                     });
    registry.AddVerb(
        "analytics_subscription", "analytics_subscription(outcome [, error])", [&scene](const VerbArgs& a) {
            sdk::TaskResult result;
            result.outcome = a.Enum(0, "an outcome", sdk::ParseTaskOutcome, "succeeded, failed or cancelled");
            // The message is filled in whatever the outcome is. analytics_subscription("failed")
            // thus carries "topic operation failed", and a second argument replaces that text.
            result.error.message = a.OptString(1).value_or("topic operation failed");
            Service(scene, a).messaging().SetTopicOutcome(result);
            return json();
        });
    registry.AddVerb("analytics_deliver_token", "analytics_deliver_token(token)",
                     [&scene](const VerbArgs& a) {
                         Service(scene, a).messaging().DeliverToken(a.String(0));
                         return json();
                     });
    registry.AddVerb("analytics_deliver_message", "analytics_deliver_message(sender)",
                     [&scene](const VerbArgs& a) {
                         // Only the sender is set; the message's other fields keep their defaults.
                         sdk::RemoteMessage message;
                         message.from = a.String(0);
                         Service(scene, a).messaging().DeliverMessage(std::move(message));
                         return json();
                     });
    registry.AddVerb("analytics_log_event", "analytics_log_event(name [, label, value])",
                     [](const VerbArgs& a) {
                         const std::string name = a.String(0);
                         // The number of arguments picks the LogEvent overload: name alone, name
                         // with a label, or name with a label and a value.
                         if (a.size() == 1) {
                             FirebaseAnalyticsManager::LogEvent(name);
                         } else if (a.size() == 2) {
                             FirebaseAnalyticsManager::LogEvent(name, a.String(1));
                         } else {
                             const std::string label = a.String(1);
                             // Taken as raw JSON because its type decides which overload is
                             // called.
                             const json& value = a.Value(2);
                             if (value.is_string()) {
                                 FirebaseAnalyticsManager::LogEvent(name, label, value.get<std::string>());
                             } else if (value.is_number_integer()) {
                                 // Has to come before the is_number test, which is true for
                                 // integers as well. A JSON 5 is logged as an integer and 5.5 as a
                                 // float; in the other order both would be logged as floats.
                                 FirebaseAnalyticsManager::LogEvent(name, label, a.Int64(2));
                             } else if (value.is_number()) {
                                 FirebaseAnalyticsManager::LogEvent(name, label, a.Float(2));
                             } else {
                                 // Reached by booleans, null, arrays and objects.
                                 a.FailExpected(2, "a string or a number");
                             }
                         }
                         return json();
                     });
    registry.AddVerb("analytics_log_error", "analytics_log_error(message)", [](const VerbArgs& a) {
        FirebaseAnalyticsManager::LogError(a.String(0));
        return json();
    });
    registry.AddVerb("analytics_set_user_property", "analytics_set_user_property(name, value)",
                     [](const VerbArgs& a) {
                         FirebaseAnalyticsManager::SetUserProperty(a.String(0), a.String(1));
                         return json();
                     });
}

}  // namespace

// The callbacks hold the scene by reference, so the scene must outlive their use by the registry.
void RegisterPlatformAutomation(engine::Scene& scene, engine::AutomationRegistry& registry) {
    registry.AddSection("analytics", [&scene] { return AnalyticsState(scene); });
    registry.AddSection("device", [&scene] { return DeviceState(scene); });
    RegisterAnalyticsVerbs(scene, registry);
    registry.AddVerb("bridge", "bridge(operation, ...): calls JarLoader.<operation> and returns its result",
                     [](const VerbArgs& a) {
                         const std::string operation = a.String(0);
                         const auto& operations = BridgeOperations();
                         const auto it = operations.find(operation);
                         // As in Service, FailArgument is relied on not to return, because the
                         // iterator is dereferenced next.
                         if (it == operations.end())
                             a.FailArgument(0, "unknown operation " + VerbArgs::Quote(operation));
                         // Tail drops the operation's name, so each entry counts its arguments
                         // from 0, and hands over the usage text for that operation. For
                         // bridge("CancelNotification", 7) the entry sees 7 as argument 0, with
                         // the usage "CancelNotification(notificationId)".
                         return it->second.call(a.Tail(1, operation + "(" + it->second.parameters + ")"));
                     });
}

}  // namespace game
