/*
 * Routes static calls to the core library's Java classes through one binding shared in static
 * members. An operation first runs GetInstance, which creates the JarLoader object and looks up
 * the activity, its context and the library classes; it then tests the references and calls Java
 * through CallJava or CallJavaVoid. Those two turn a Java exception into a log line and an error
 * report, after which the operation returns its fallback, if it has a result. UseScene must run
 * before an operation can reach Java, because the host is found through the scene; a link stored
 * in that scene clears the binding when the scene goes.
 */
#include "game/platform/JarLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"
#include "engine/math/Math.h"
#include "engine/scenedata/ComponentType.h"
#include "game/platform/FirebaseAnalyticsManager.h"
#include "sdk/android/AndroidHost.h"
#include "sdk/android/CoreLibrary.h"
#include "sdk/android/SystemMemory.h"

#include <malloc.h>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace game {
namespace {

using sdk::JavaObject;

// Lives as long as the scene the bridge uses, so the bridge never outlives its scene and host.
class JarLoaderSceneLink final : public engine::SceneSystem {
  public:
    explicit JarLoaderSceneLink(const engine::Scene& scene) : scene_(scene) {}
    // ForgetScene only compares the scene's address and reads nothing from it, so this may run
    // while the scene is being torn down.
    ~JarLoaderSceneLink() override { JarLoader::ForgetScene(scene_); }

  private:
    const engine::Scene& scene_;
};

// A Java error inside a guarded call: the operation is abandoned with its fallback, and the error is
// logged and reported instead of escaping into the game's frame.
void ReportJavaError(std::string_view operation, const sdk::JavaException& error) {
    // operation is the bridge's own name for the call, which can differ from the Java method:
    // DoVibration calls DoVibrate and AppRunId calls GetRunId.
    engine::Log::Error("JarLoader.{}: the Java call failed: {}", operation, error.what());
    FirebaseAnalyticsManager::LogError(std::string(operation) + " Java error: " + error.what());
}

// An empty result means that Java threw, so a caller can tell failure from a genuine 0, false or
// "". vm must not be null; callers ensure this by testing a class reference first, since
// GetInstance stores _vm before it looks up a class. Exceptions other than JavaException pass
// through.
template <typename R, typename... A>
std::optional<R> CallJava(sdk::JavaVm* vm, std::string_view operation, const sdk::JavaClassRef& javaClass,
                          std::string_view method, A&&... args) {
    try {
        return vm->CallStatic<R>(javaClass, method, std::forward<A>(args)...);
    } catch (const sdk::JavaException& e) {
        ReportJavaError(operation, e);
        return std::nullopt;
    }
}

// The counterpart for Java methods without a result, as std::optional cannot hold void. True means
// that the call returned without throwing, not that Java achieved anything.
template <typename... A>
bool CallJavaVoid(sdk::JavaVm* vm, std::string_view operation, const sdk::JavaClassRef& javaClass,
                  std::string_view method, A&&... args) {
    try {
        vm->CallStatic<void>(javaClass, method, std::forward<A>(args)...);
        return true;
    } catch (const sdk::JavaException& e) {
        ReportJavaError(operation, e);
        return false;
    }
}

// Gives Java arguments a string that owns its characters, and lets log lines be joined with +.
std::string Text(std::string_view s) {
    return std::string(s);
}

// 1000 x the machine's memory in megabytes: the figure the fallbacks report.
std::int64_t ThousandTimesSystemMegabytes() {
    return 1000 * (sdk::ReadSystemMemory().totalBytes / (1024 * 1024));
}

// The heap this process has allocated now, without forcing anything; the resident size when the
// allocator keeps no such figure (sanitizer builds replace it).
std::int64_t ManagedHeapBytes() {
    const auto heap = static_cast<std::int64_t>(mallinfo2().uordblks);
    return heap > 0 ? heap : sdk::ReadSystemMemory().residentBytes;
}

std::int64_t VibrationMilliseconds(float milliseconds) {
    // NaN fails both range tests below and would reach the cast, where converting it to an integer
    // is undefined.
    if (std::isnan(milliseconds)) return 0;
    constexpr float kLimit = 9.2e18f;  // inside the 64-bit range, so the conversion is defined
    if (milliseconds >= kLimit) return std::numeric_limits<std::int64_t>::max();
    // Negative durations are passed on rather than raised to 0: -5.7 becomes -5.
    if (milliseconds <= -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(milliseconds);  // truncates toward zero
}

// Scales 0..1 to 1..255 and never returns 0, so a strength of 0 or less still gives amplitude 1.
// NaN also gives 1.
int VibrationAmplitude(float strength) {
    if (std::isnan(strength)) return 1;
    const float scaled = strength * 255.0f;
    // The ends are settled before rounding, so huge or infinite strengths never reach the integer
    // conversion.
    if (!(scaled < 255.0f)) return 255;
    if (!(scaled > 1.0f)) return 1;
    // Only values strictly between 1 and 255 arrive here. A strength of 0.5 scales to 127.5, a tie
    // that goes to the even neighbour, 128.
    return engine::Clamp(engine::RoundToEven(scaled), 1, 255);
}

// The engine's screen DPI: what the host's display reports; 0 without a host.
float EngineScreenDpi(engine::Scene* scene) {
    // The scene is null before UseScene and after ResetState, so both states yield 0 here.
    sdk::AndroidHost* host = scene ? scene->services().Get<sdk::AndroidHost>() : nullptr;
    return host ? host->device().ScreenDpi() : 0.0f;
}

int RoundedDpi(engine::Scene* scene) {
    const float dpi = EngineScreenDpi(scene);
    // The bound keeps the rounded value well within int, and NaN or infinity becomes 0. For
    // example, 420.4 gives 420 and the tie 160.5 gives 160.
    return std::isfinite(dpi) && std::fabs(dpi) < 1e6f ? engine::RoundToEven(dpi) : 0;
}

// What is left of the memory figure once the heap is taken off; never negative.
std::int64_t FreeMemoryFallback() {
    const std::int64_t free = ThousandTimesSystemMegabytes() - ManagedHeapBytes();
    return free > 0 ? free : 0;
}

}  // namespace

void JarLoader::DebugLog(std::string_view Message) {
    // Message is passed as an argument, not as the format, so braces in package names or launch
    // data are printed as they are. Callers build their joined text even when logging is off.
    if (LoggingEnabled) engine::Log::Info("{}", Message);
}

// Returns the bridge to its unbound state, so the next operation makes a new binding attempt.
// LoggingEnabled is left alone: once on, it stays on across scenes.
void JarLoader::ResetState() {
    ScriptReady = false;
    ScriptInitialised = false;
    Activity = {};
    ActivityContext = {};
    AppInfoClass = nullptr;
    LocalNotificationsClass = nullptr;
    SystemInfoClass = nullptr;
    ToastsClass = nullptr;
    VibrationClass = nullptr;
    _scene = nullptr;
    _vm = nullptr;
    _instance.Clear();
}

void JarLoader::UseScene(engine::Scene& scene) {
    // The reset comes first because references and the ScriptInitialised flag from an earlier
    // scene would otherwise stop GetInstance from binding through the new host.
    ResetState();
    _scene = &scene;
    // Ties the binding to the scene's lifetime: when the scene destroys this system, its
    // destructor calls ForgetScene.
    scene.GetOrAddSystem<JarLoaderSceneLink>(scene);
}

void JarLoader::ForgetScene(const engine::Scene& scene) {
    // Guards against a late goodbye: if UseScene has already moved on to scene B, the destruction
    // of scene A must not wipe B's binding.
    if (_scene == &scene) ResetState();
}

void JarLoader::Awake() {
    if (!_instance.Claim(*this, engine::Duplicates::DestroyComponent)) return;
    ScriptReady = true;
    // Only ever switches logging on. A scene value of false does not silence a switch that
    // something else has set.
    if (_sceneLogging) LoggingEnabled = true;
}

// Works in a fixed order: leave if already done, make sure a component exists, bind the Java side,
// then mark the attempt as made. It reports nothing to its caller, so each operation has to test
// the references afterwards.
void JarLoader::GetInstance() {
    DebugLog("Running GetInstance..");
    if (ScriptInitialised) return;
    // Without a scene no object is created, yet the code carries on: the binding below then finds
    // no host, and the attempt still counts as made until UseScene resets it.
    if (!ScriptReady && _scene) {
        engine::GameObject& object = _scene->CreateObject("JarLoaderObj");
        // Claimed at once: the scene may not have started, and this one is the instance either way.
        _instance.Claim(object.AddComponent<JarLoader>(), engine::Duplicates::DestroyComponent);
        // Set here as well as in Awake, because Awake may not have run yet on an object added
        // before the scene starts.
        ScriptReady = true;
        DebugLog("JarLoader was created");
    }
    if (!ActivityContext || !AppInfoClass || !LocalNotificationsClass || !SystemInfoClass || !ToastsClass ||
        !VibrationClass) {
        sdk::AndroidHost* host = _scene ? _scene->services().Get<sdk::AndroidHost>() : nullptr;
        sdk::JavaVm* vm = host ? &host->vm() : nullptr;
        // No scene, no host and a negative attach result all end the same way: the references stay
        // empty and operations use their fallbacks.
        if (!vm || vm->AttachCurrentThread() < 0) {
            DebugLog("Failed to attach current thread to Java (Dalvik) VM");
        } else {
            // Stored before the lookups, so that if one of them throws, the classes already found
            // can still be called through it.
            _vm = vm;
            // A throw leaves a partial binding. If the lookup of SystemInfoClass fails,
            // AppInfoClass and LocalNotificationsClass stay usable while the system, toast and
            // vibration classes remain empty. This is why operations test their own class instead
            // of one common flag.
            try {
                const sdk::JavaClassRef player = vm->FindClass(sdk::kPlayerClass);
                // Each step depends on the one before: without the player class there is no
                // activity, and without an activity no context is requested.
                Activity =
                    player ? vm->GetStaticObjectField(player, sdk::kCurrentActivityField) : JavaObject();
                ActivityContext = Activity ? vm->CallMethod<JavaObject>(Activity, sdk::kGetApplicationContext)
                                           : JavaObject();
                // The library classes are looked up even when the activity is missing, so
                // operations that test only their class can still run.
                AppInfoClass = vm->FindClass(sdk::kAppInfoClass);
                LocalNotificationsClass = vm->FindClass(sdk::kLocalNotificationsClass);
                SystemInfoClass = vm->FindClass(sdk::kSystemInfoClass);
                ToastsClass = vm->FindClass(sdk::kToastsClass);
                VibrationClass = vm->FindClass(sdk::kVibrationClass);
            } catch (const sdk::JavaException& e) {
                engine::Log::Error("JarLoader: binding the core library failed: {}", e.what());
            }
        }
    }
    // Set after a failed attempt too, so a device without the library does not repeat the lookups
    // on every call. Only ResetState allows another try.
    ScriptInitialised = true;
    DebugLog("JarLoader was initialised");
}

// --- Haptics and vibration ---

void JarLoader::DoHapticFeedback(int Type) {
    GetInstance();
    DebugLog("Doing haptic feedback..");
    // Unlike the vibration calls, this one also needs the activity itself, which Java receives
    // ahead of the context.
    if (VibrationClass && ActivityContext && Activity) {
        // The result is ignored because CallJavaVoid has already reported a Java error. The report
        // below is for a missing binding only, so one failure never sends two.
        CallJavaVoid(_vm, "DoHapticFeedback", VibrationClass, "DoHapticFeedback", Activity, ActivityContext,
                     std::int32_t{Type});
        return;
    }
    DebugLog("Failed to send haptic feedback!");
    FirebaseAnalyticsManager::LogError("Haptic feedback error");
}

void JarLoader::DoVibration(float Miliseconds, float Strength) {
    GetInstance();
    DebugLog("Doing vibration..");
    if (VibrationClass && ActivityContext) {
        // DoVibration(49.9, 0.5) sends 49 milliseconds at amplitude 128.
        CallJavaVoid(_vm, "DoVibration", VibrationClass, "DoVibrate", ActivityContext,
                     VibrationMilliseconds(Miliseconds), std::int32_t{VibrationAmplitude(Strength)});
        return;
    }
    DebugLog("Failed to send vibration!");
    FirebaseAnalyticsManager::LogError("Vibration error");
}

void JarLoader::StopVibration() {
    GetInstance();
    // Goes straight to the engine's log, so it appears even when LoggingEnabled is off.
    engine::Log::Info("Stopping vibration..");
    if (VibrationClass && ActivityContext) {
        CallJavaVoid(_vm, "StopVibration", VibrationClass, "StopVibrate");
        return;
    }
    DebugLog("Failed to send stop vibration!");
    FirebaseAnalyticsManager::LogError("Stop vibration error");
}

// --- Device information ---

std::int64_t JarLoader::GetAppInstallTimestamp() {
    GetInstance();
    DebugLog("Getting app install timestamp..");
    if (AppInfoClass && ActivityContext) {
        // A Java error and a missing binding both give -1, but they are reported differently: the
        // first by CallJava with the exception's text, the second by the fixed message below.
        return CallJava<std::int64_t>(_vm, "GetAppInstallTimestamp", AppInfoClass, "GetInstallTimestamp",
                                      ActivityContext)
            .value_or(-1);
    }
    DebugLog("Failed to get app install timestamp!");
    FirebaseAnalyticsManager::LogError("Install timestamp failure");
    return -1;
}

std::int64_t JarLoader::GetMillisecondsSinceBoot() {
    GetInstance();
    DebugLog("Getting milliseconds since boot..");
    if (SystemInfoClass && ActivityContext) {
        return CallJava<std::int64_t>(_vm, "GetMillisecondsSinceBoot", SystemInfoClass,
                                      "GetMillisecondsSinceBoot")
            .value_or(-1);
    }
    DebugLog("Failed to get milliseconds since boot!");
    FirebaseAnalyticsManager::LogError("Miliseconds since boot failure");
    return -1;
}

int JarLoader::GetDensity() {
    GetInstance();
    DebugLog("Getting display density..");
    if (SystemInfoClass && ActivityContext) {
        // Tests whether a value came back, not whether it is non-zero, so a density of 0 from Java
        // is returned unchanged.
        if (auto density =
                CallJava<std::int32_t>(_vm, "GetDensity", SystemInfoClass, "GetDensity", ActivityContext))
            return *density;
        // Java threw and has been reported, so the host's display figure is used without a second
        // report. It is 0 if there is no usable figure.
        return RoundedDpi(_scene);
    }
    DebugLog("Failed to get display density!");
    FirebaseAnalyticsManager::LogError("Java DPI error");
    return RoundedDpi(_scene);
}

float JarLoader::GetXDPI() {
    GetInstance();
    DebugLog("Getting XDPI..");
    if (SystemInfoClass && ActivityContext) {
        if (auto dpi = CallJava<float>(_vm, "GetXDPI", SystemInfoClass, "GetXDPI", ActivityContext))
            return *dpi;
        // The fallback is a whole number, while Java's own value keeps its fraction: a host DPI of
        // 420.4 comes back as 420.0.
        return static_cast<float>(RoundedDpi(_scene));
    }
    DebugLog("Failed to get XDPI!");
    FirebaseAnalyticsManager::LogError("Java XDPI error");
    return static_cast<float>(RoundedDpi(_scene));
}

float JarLoader::GetYDPI() {
    GetInstance();
    DebugLog("Getting YDPI..");
    if (SystemInfoClass && ActivityContext) {
        if (auto dpi = CallJava<float>(_vm, "GetYDPI", SystemInfoClass, "GetYDPI", ActivityContext))
            return *dpi;
        // The host offers a single DPI, so when both axis queries fail, X and Y get the same
        // value.
        return static_cast<float>(RoundedDpi(_scene));
    }
    DebugLog("Failed to get YDPI!");
    FirebaseAnalyticsManager::LogError("Java YDPI error");
    return static_cast<float>(RoundedDpi(_scene));
}

std::string JarLoader::GetSelfPackageName() {
    GetInstance();
    DebugLog("Getting self package name..");
    if (AppInfoClass && ActivityContext) {
        // "Unknown" covers both kinds of failure, but a missing binding leaves only a debug line
        // here and sends no error report.
        return CallJava<std::string>(_vm, "GetSelfPackageName", AppInfoClass, "GetSelfPackageName",
                                     ActivityContext)
            .value_or("Unknown");
    }
    DebugLog("Failed to get self package name!");
    return "Unknown";
}

std::string JarLoader::GetPackageList(std::string_view searchString) {
    GetInstance();
    DebugLog("Getting package list..");
    std::string output;
    if (AppInfoClass && ActivityContext) {
        // A Java error becomes "", the same as an empty answer, so callers cannot tell the two
        // apart from the result.
        output = CallJava<std::string>(_vm, "GetPackageList", AppInfoClass, "GetPackageList", ActivityContext,
                                       Text(searchString))
                     .value_or("");
    } else {
        DebugLog("The Java class or ActivityContext wasn't ready when getting package list!");
    }
    if (output.empty()) {
        DebugLog("Output was null or empty!");
    } else {
        DebugLog("Output: " + output);
    }
    return output;
}

bool JarLoader::DoesAppContainBadPermissions() {
    GetInstance();
    if (AppInfoClass && ActivityContext) {
        DebugLog("DoesAppContainBadPermissions about to run");
        // False can mean that Java said no or that it could not be asked; callers that care must
        // not read it as proof.
        return CallJava<bool>(_vm, "DoesAppContainBadPermissions", AppInfoClass,
                              "DoesAppContainBadPermissions", ActivityContext)
            .value_or(false);
    }
    DebugLog("The Java class or AcitivtyContext wasn't ready when getting bad permissions!");
    return false;
}

int JarLoader::AppRunId() {
    GetInstance();
    // Shared by both failure paths. Callers receive it as an ordinary run id, with nothing to mark
    // it as the fallback.
    constexpr int kFallbackRunId = 48276;
    if (AppInfoClass && ActivityContext) {
        DebugLog("AppRunId about to run");
        return CallJava<std::int32_t>(_vm, "AppRunId", AppInfoClass, "GetRunId", ActivityContext)
            .value_or(kFallbackRunId);
    }
    DebugLog("The Java class or AcitivtyContext wasn't ready when getting run id!");
    return kFallbackRunId;
}

std::string JarLoader::GetLaunchIntentExtras() {
    GetInstance();
    if (LocalNotificationsClass) {
        auto extras = CallJava<std::string>(_vm, "GetLaunchIntentExtras", LocalNotificationsClass,
                                            "GetLaunchIntentExtras", Activity);
        // A Java error returns "" before the success line is logged; extras that are merely empty
        // do log it.
        if (!extras) return {};
        DebugLog("GetLaunchIntentExtras was ran");
        return *extras;
    }
    DebugLog("The Java class wasn't ready when calling GetLaunchIntentExtras()!");
    return {};
}

// --- Toasts ---

void JarLoader::DisplayToastMessage(std::string_view inString) {
    GetInstance();
    if (ToastsClass) {
        constexpr std::int32_t kToastDuration = 5;
        // The success line depends on the result, so it is not written after a Java error, which
        // CallJavaVoid has already logged.
        if (CallJavaVoid(_vm, "DisplayToastMessage", ToastsClass, "Show", ActivityContext, Text(inString),
                         kToastDuration))
            DebugLog("Toast has been popped!");
        return;
    }
    DebugLog("The Java class wasn't ready when displaying a toast!");
}

void JarLoader::CancelToastMessage() {
    GetInstance();
    if (ToastsClass) {
        if (CallJavaVoid(_vm, "CancelToastMessage", ToastsClass, "Hide"))
            DebugLog("Toast has been cancelled!");
        return;
    }
    DebugLog("The Java class wasn't ready when cancelling a toast!");
}

// --- Memory ---

std::int64_t JarLoader::GetAvailableMemory() {
    GetInstance();
    if (SystemInfoClass) {
        // As with the display queries, only a missing value triggers the fallback; a 0 from Java
        // is returned as it is.
        if (auto v = CallJava<std::int64_t>(_vm, "GetAvailableMemory", SystemInfoClass, "GetAvailableMemory"))
            return *v;
        return ThousandTimesSystemMegabytes();
    }
    DebugLog("The Java class or AcitivtyContext wasn't ready when getting available memory!");
    return ThousandTimesSystemMegabytes();
}

std::int64_t JarLoader::GetUsedMemory() {
    GetInstance();
    if (SystemInfoClass) {
        if (auto v = CallJava<std::int64_t>(_vm, "GetUsedMemory", SystemInfoClass, "GetUsedMemory"))
            return *v;
        // Falls back to this process's own allocations, where the available, total and maximum
        // figures fall back to one based on the whole machine.
        return ManagedHeapBytes();
    }
    DebugLog("The Java class or AcitivtyContext wasn't ready when getting used memory!");
    return ManagedHeapBytes();
}

std::int64_t JarLoader::GetTotalMemory() {
    GetInstance();
    if (SystemInfoClass) {
        if (auto v = CallJava<std::int64_t>(_vm, "GetTotalMemory", SystemInfoClass, "GetTotalMemory"))
            return *v;
        // The same fallback as GetAvailableMemory and GetMaxMemory, so the three figures coincide
        // when Java cannot answer.
        return ThousandTimesSystemMegabytes();
    }
    DebugLog("The Java class or AcitivtyContext wasn't ready when getting total memory!");
    return ThousandTimesSystemMegabytes();
}

std::int64_t JarLoader::GetMaxMemory() {
    GetInstance();
    if (SystemInfoClass) {
        if (auto v = CallJava<std::int64_t>(_vm, "GetMaxMemory", SystemInfoClass, "GetMaxMemory")) return *v;
        return ThousandTimesSystemMegabytes();
    }
    DebugLog("The Java class or AcitivtyContext wasn't ready when getting max memory!");
    return ThousandTimesSystemMegabytes();
}

std::int64_t JarLoader::GetFreeMemory() {
    GetInstance();
    if (SystemInfoClass) {
        if (auto v = CallJava<std::int64_t>(_vm, "GetFreeMemory", SystemInfoClass, "GetFreeMemory"))
            return *v;
        // Computed from the two other fallbacks, the machine figure less the heap, and held at 0
        // when the heap is the larger.
        return FreeMemoryFallback();
    }
    DebugLog("The Java class or AcitivtyContext wasn't ready when getting free memory!");
    return FreeMemoryFallback();
}

// --- Local notifications ---

void JarLoader::CreateNotificationGroup(std::string_view groupId, std::string_view groupName) {
    GetInstance();
    if (LocalNotificationsClass) {
        if (CallJavaVoid(_vm, "CreateNotificationGroup", LocalNotificationsClass, "CreateNotificationGroup",
                         ActivityContext, Text(groupId), Text(groupName)))
            DebugLog("CreateNotificationGroup calls with id: " + Text(groupId) +
                     " and name: " + Text(groupName));
        return;
    }
    DebugLog("The Java class wasn't ready when calling CreateNotificationGroup(..)!");
}

void JarLoader::CreateNotificationChannel(std::string_view channelId, std::string_view groupId,
                                          std::string_view channelName, std::string_view channelDescription,
                                          bool showOnStatusBar, bool playSound, bool showHeadsUp) {
    GetInstance();
    if (LocalNotificationsClass) {
        // The channel's id goes before its group's id, followed by name and description. All four
        // are strings and the three flags are all bool, so the compiler will not notice a swap.
        if (CallJavaVoid(_vm, "CreateNotificationChannel", LocalNotificationsClass,
                         "CreateNotificationChannel", ActivityContext, Text(channelId), Text(groupId),
                         Text(channelName), Text(channelDescription), showOnStatusBar, playSound,
                         showHeadsUp))
            DebugLog("CreateNotificationChannel was ran");
        return;
    }
    DebugLog("The Java class wasn't ready when calling CreateNotificationChannel(..)!");
}

void JarLoader::SendNotification(int notificationId, std::string_view channelId, std::string_view msgTitle,
                                 std::string_view msgBody, int sendAfterSeconds,
                                 std::string_view smallIconName, std::string_view largeIconName,
                                 bool dismissAfterTapped) {
    GetInstance();
    if (LocalNotificationsClass) {
        // Here the context comes before the activity, the reverse of DoHapticFeedback. The delay
        // is handed over in seconds, unscaled, and the braces fix the integers' type as 32-bit for
        // the template.
        if (CallJavaVoid(_vm, "SendNotification", LocalNotificationsClass, "SendNotification",
                         ActivityContext, Activity, std::int32_t{notificationId}, Text(channelId),
                         Text(msgTitle), Text(msgBody), std::int32_t{sendAfterSeconds}, Text(smallIconName),
                         Text(largeIconName), dismissAfterTapped))
            DebugLog("SendNotification was ran");
        return;
    }
    DebugLog("The Java class wasn't ready when calling SendNotification(..)!");
}

void JarLoader::CancelNotification(int notificationId) {
    GetInstance();
    if (LocalNotificationsClass) {
        // Takes context, activity and id in the same order as SendNotification.
        if (CallJavaVoid(_vm, "CancelNotification", LocalNotificationsClass, "CancelNotification",
                         ActivityContext, Activity, std::int32_t{notificationId}))
            DebugLog("CancelNotification was ran");
        return;
    }
    DebugLog("The Java class wasn't ready when calling CancelNotification(..)!");
}

CD_REGISTER_COMPONENT(JarLoader);

// The setter stores only the component's own value, so a change made after Awake does not alter
// LoggingEnabled. The getter also reads true whenever the process-wide switch is on, even if this
// component's value is false.
void JarLoader::Describe(engine::ComponentType<JarLoader>& type) {
    // The bridge's switch is process-wide; the scene's value reaches it when the instance wakes.
    type.Property(
        "LoggingEnabled", [](const JarLoader& bridge) { return bridge.sceneLogging(); },
        [](JarLoader& bridge, bool on) { bridge.SetSceneLogging(on); });
}

}  // namespace game
