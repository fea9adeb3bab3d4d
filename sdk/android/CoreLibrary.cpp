/*
 * Builds the core library's Java classes and defines them in the VM. Each builder creates one
 * class whose static methods unpack their arguments by position, call the AndroidDevice and
 * convert the answer to a Java value. The classes keep no state of their own. Their lambdas hold
 * the device by reference, so it must outlive any call made through the VM.
 */
#include "sdk/android/CoreLibrary.h"

#include "sdk/android/AndroidDevice.h"
#include "sdk/android/JavaArgs.h"
#include "sdk/android/JavaVm.h"

#include <memory>
#include <string>

namespace sdk {
namespace {

using namespace java_args;
using T = JavaType;

// The context is passed to RequireObject and not used for the answer, which comes from the device
// or its configuration.
std::shared_ptr<JavaClass> AppInfo(AndroidDevice& d) {
    auto c = std::make_shared<JavaClass>(std::string(kAppInfoClass));
    c->AddStaticMethod("GetInstallTimestamp", {T::Object}, T::Long, [&d](const Args& a) -> JavaValue {
        RequireObject(a, 0, "context", "AppInfo.GetInstallTimestamp");
        // The device's -1 for a missing data directory is passed on to the game unchanged.
        return d.InstallTimestampMs();
    });
    c->AddStaticMethod("GetSelfPackageName", {T::Object}, T::String, [&d](const Args& a) -> JavaValue {
        RequireObject(a, 0, "context", "AppInfo.GetSelfPackageName");
        return d.config().packageName;
    });
    c->AddStaticMethod("GetPackageList", {T::Object, T::String}, T::String, [&d](const Args& a) -> JavaValue {
        RequireObject(a, 0, "context", "AppInfo.GetPackageList");
        // The result keeps the device's format, in which a comma also follows the last name:
        // "a,b,".
        return d.PackageList(Str(a, 1));
    });
    c->AddStaticMethod("DoesAppContainBadPermissions", {T::Object}, T::Boolean,
                       [&d](const Args& a) -> JavaValue {
                           RequireObject(a, 0, "context", "AppInfo.DoesAppContainBadPermissions");
                           return d.config().badPermissions;
                       });
    c->AddStaticMethod("GetRunId", {T::Object}, T::Int, [&d](const Args& a) -> JavaValue {
        RequireObject(a, 0, "context", "AppInfo.GetRunId");
        // The braces give exactly the 32-bit type declared as T::Int and would refuse a narrowing
        // conversion at compile time.
        return std::int32_t{d.runId()};
    });
    return c;
}

// Argument 0 is the context or activity in these methods, so the notification data starts at index
// 1, or at index 2 where both objects are passed.
std::shared_ptr<JavaClass> LocalNotifications(AndroidDevice& d) {
    auto c = std::make_shared<JavaClass>(std::string(kLocalNotificationsClass));
    c->AddStaticMethod("CreateNotificationGroup", {T::Object, T::String, T::String}, T::Void,
                       [&d](const Args& a) -> JavaValue {
                           RequireObject(a, 0, "context", "LocalNotifications.CreateNotificationGroup");
                           d.CreateNotificationGroup({Str(a, 1), Str(a, 2)});
                           return {};
                       });
    c->AddStaticMethod(
        "CreateNotificationChannel",
        {T::Object, T::String, T::String, T::String, T::String, T::Boolean, T::Boolean, T::Boolean}, T::Void,
        [&d](const Args& a) -> JavaValue {
            RequireObject(a, 0, "context", "LocalNotifications.CreateNotificationChannel");
            // The values fill NotificationChannel in the order its fields are declared: id, group
            // id, name, description, then the three switches. Swapping two fields of the same type
            // in the struct would still compile but mix up their meaning.
            d.CreateNotificationChannel(
                {Str(a, 1), Str(a, 2), Str(a, 3), Str(a, 4), Bool(a, 5), Bool(a, 6), Bool(a, 7)});
            return {};
        });
    c->AddStaticMethod("SendNotification",
                       {T::Object, T::Object, T::Int, T::String, T::String, T::String, T::Int, T::String,
                        T::String, T::Boolean},
                       T::Void, [&d](const Args& a) -> JavaValue {
                           RequireObject(a, 0, "context", "LocalNotifications.SendNotification");
                           RequireObject(a, 1, "activity", "LocalNotifications.SendNotification");
                           // Filled by name because the struct also has scheduledAt and cancelled,
                           // which Java does not send. The device sets the first, and the second
                           // keeps its default of false.
                           LocalNotification n;
                           n.id = Int(a, 2);
                           n.channelId = Str(a, 3);
                           n.title = Str(a, 4);
                           n.body = Str(a, 5);
                           n.sendAfterSeconds = Int(a, 6);
                           n.smallIconName = Str(a, 7);
                           n.largeIconName = Str(a, 8);
                           n.dismissAfterTapped = Bool(a, 9);
                           d.SendNotification(std::move(n));
                           return {};
                       });
    c->AddStaticMethod("CancelNotification", {T::Object, T::Object, T::Int}, T::Void,
                       [&d](const Args& a) -> JavaValue {
                           RequireObject(a, 0, "context", "LocalNotifications.CancelNotification");
                           // The id is argument 2, after the context and the activity. An unknown
                           // id is not an error for the device, which only logs it.
                           d.CancelNotification(Int(a, 2));
                           return {};
                       });
    c->AddStaticMethod("GetLaunchIntentExtras", {T::Object}, T::String, [&d](const Args& a) -> JavaValue {
        // This method takes the activity where the others here take a context first. The extras
        // were parsed when the device was constructed, so repeated calls describe the same launch.
        RequireObject(a, 0, "activity", "LocalNotifications.GetLaunchIntentExtras");
        return LaunchExtrasJson(d.launchExtras());
    });
    return c;
}

// Memory() reads the figures anew on each call. Two getters called in a row can therefore report
// different moments, and their values need not add up.
std::shared_ptr<JavaClass> SystemInfo(AndroidDevice& d) {
    auto c = std::make_shared<JavaClass>(std::string(kSystemInfoClass));
    c->AddStaticMethod("GetMillisecondsSinceBoot", {}, T::Long,
                       [&d](const Args&) -> JavaValue { return d.MillisecondsSinceBoot(); });
    c->AddStaticMethod("GetDensity", {T::Object}, T::Int, [&d](const Args& a) -> JavaValue {
        RequireObject(a, 0, "context", "SystemInfo.GetDensity");
        // The density can be 0, when none is configured and the screen DPI is unusable.
        return std::int32_t{d.Density()};
    });
    c->AddStaticMethod("GetXDPI", {T::Object}, T::Float, [&d](const Args& a) -> JavaValue {
        RequireObject(a, 0, "context", "SystemInfo.GetXDPI");
        return d.ScreenDpi();
    });
    c->AddStaticMethod("GetYDPI", {T::Object}, T::Float, [&d](const Args& a) -> JavaValue {
        RequireObject(a, 0, "context", "SystemInfo.GetYDPI");
        // The device knows a single DPI, so the vertical value comes from the same call as the
        // horizontal one.
        return d.ScreenDpi();
    });
    c->AddStaticMethod("GetAvailableMemory", {}, T::Long,
                       [&d](const Args&) -> JavaValue { return d.Memory().availableBytes; });
    // Used memory is the resident figure, not total minus free.
    c->AddStaticMethod("GetUsedMemory", {}, T::Long,
                       [&d](const Args&) -> JavaValue { return d.Memory().residentBytes; });
    c->AddStaticMethod("GetTotalMemory", {}, T::Long,
                       [&d](const Args&) -> JavaValue { return d.Memory().totalBytes; });
    // A desktop process has no heap limit of its own: the machine's memory is the most it can get.
    c->AddStaticMethod("GetMaxMemory", {}, T::Long,
                       [&d](const Args&) -> JavaValue { return d.Memory().totalBytes; });
    c->AddStaticMethod("GetFreeMemory", {}, T::Long,
                       [&d](const Args&) -> JavaValue { return d.Memory().freeBytes; });
    return c;
}

std::shared_ptr<JavaClass> Toasts(AndroidDevice& d) {
    auto c = std::make_shared<JavaClass>(std::string(kToastsClass));
    c->AddStaticMethod("Show", {T::Object, T::String, T::Int}, T::Void, [&d](const Args& a) -> JavaValue {
        RequireObject(a, 0, "context", "Toasts.Show");
        // The duration goes through as the game gave it, and the device turns it into seconds: 0
        // becomes 2 s, 1 becomes 3.5 s and 10 stays 10 s.
        d.ShowToast(Str(a, 1), Int(a, 2));
        return {};
    });
    c->AddStaticMethod("Hide", {}, T::Void, [&d](const Args&) -> JavaValue {
        // Hides one toast at most, the newest still showing. With none showing it does nothing.
        d.HideToast();
        return {};
    });
    return c;
}

std::shared_ptr<JavaClass> Vibration(AndroidDevice& d) {
    auto c = std::make_shared<JavaClass>(std::string(kVibrationClass));
    c->AddStaticMethod("DoHapticFeedback", {T::Object, T::Object, T::Int}, T::Void,
                       [&d](const Args& a) -> JavaValue {
                           RequireObject(a, 0, "activity", "Vibration.DoHapticFeedback");
                           // The feedback type is argument 2. Argument 1 is part of the Java
                           // signature but is not read here.
                           d.HapticFeedback(Int(a, 2));
                           return {};
                       });
    c->AddStaticMethod("DoVibrate", {T::Object, T::Long, T::Int}, T::Void, [&d](const Args& a) -> JavaValue {
        RequireObject(a, 0, "context", "Vibration.DoVibrate");
        // Both values are read and checked before the device is called, so a rejected request
        // leaves no vibration record and no log line.
        const std::int64_t ms = Long(a, 1);
        const std::int32_t amplitude = Int(a, 2);
        // The platform's one-shot vibration rejects these, and so the library throws.
        if (ms <= 0) {
            // The duration is tested first, so a call with 0 ms and amplitude 0 reports the
            // timing.
            throw JavaException("java.lang.IllegalArgumentException: timing must be positive, got " +
                                std::to_string(ms));
        }
        // Both ends are allowed: 1 and 255 pass, 0 and 256 throw. The bounds also keep the
        // strength that the device computes, amplitude divided by 255, above 0 and at most 1.
        if (amplitude < 1 || amplitude > 255) {
            throw JavaException("java.lang.IllegalArgumentException: amplitude must be 1..255, got " +
                                std::to_string(amplitude));
        }
        d.Vibrate(ms, amplitude);
        return {};
    });
    c->AddStaticMethod("StopVibrate", {}, T::Void, [&d](const Args&) -> JavaValue {
        // Takes no arguments and needs no earlier DoVibrate, as the device records a stop in
        // either case.
        d.StopVibration();
        return {};
    });
    return c;
}

}  // namespace

// Call this once the device exists, since the builders bind to it. Until it runs, these classes
// are not defined in the VM, which is how AndroidHost models a missing core library: it skips this
// call.
void RegisterCoreLibrary(JavaVm& vm, AndroidDevice& device) {
    vm.DefineClass(AppInfo(device));
    vm.DefineClass(LocalNotifications(device));
    vm.DefineClass(SystemInfo(device));
    vm.DefineClass(Toasts(device));
    vm.DefineClass(Vibration(device));
}

}  // namespace sdk
