// The native bridge: its fallbacks and error reports on a device without the core library, the one
// binding attempt, the vibration argument conversions and Java errors that must not escape.
#include "PlatformFixture.h"

#include "engine/core/GameObject.h"
#include "game/platform/JarLoader.h"
#include "sdk/android/SystemMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace game {
namespace {

using testing::HasLine;
using testing::PlatformScene;

// The division to whole megabytes comes first, so a partial megabyte is dropped before the factor
// of 1000: 8 GiB gives 8192 and then "8192000". The available, total and max memory fallbacks are
// all expected to return this same figure.
std::string ThousandTimesMegabytes() {
    return std::to_string(1000 * (sdk::ReadSystemMemory().totalBytes / (1024 * 1024)));
}

TEST(JarLoader, WithoutTheCoreLibraryEveryOperationTakesItsFallbackAndReportsItsError) {
    // Bridge logging has to be on, because the failure lines checked below are not written without
    // it. The DPI of 100.5 shows that the fallbacks lose the fraction: density is "100" and both
    // axes are "100.000000".
    PlatformScene s({.settings = {"android.coreLibraryMissing=true", "android.screenDpi=100.5",
                                  "android.bridgeLogging=true"}});
    // Start-up has to be over first, so that its log lines are gone before the first operation
    // runs.
    ASSERT_TRUE(s.RunUntilReady());
    PlatformScene::TakeLog();
    struct Case {
        const char* operation;
        std::function<std::string()> call;
        std::string result;
        std::string failureLine;
    };
    using J = JarLoader;
    // Lets operations without a result share the table's string-returning column: the wrapper runs
    // the call and yields "-". It captures f by value because the returned lambda outlives the
    // parameter.
    const auto none = [](auto f) {
        return [f] {
            f();
            return std::string("-");
        };
    };
    // Nothing is called while the table is built, except for the expected memory figures. The
    // order of the first eight rows matters, since the crash reports at the end are compared in
    // that order. Used and free memory change between reads, so those rows check only a
    // comparison, which prints as "1" when it holds.
    const Case cases[] = {
        {"DoHapticFeedback", none([] { J::DoHapticFeedback(1); }), "-", "Failed to send haptic feedback!"},
        {"DoVibration", none([] { J::DoVibration(100, 1); }), "-", "Failed to send vibration!"},
        {"StopVibration", none([] { J::StopVibration(); }), "-", "Failed to send stop vibration!"},
        {"GetAppInstallTimestamp", [] { return std::to_string(J::GetAppInstallTimestamp()); }, "-1",
         "Failed to get app install timestamp!"},
        {"GetMillisecondsSinceBoot", [] { return std::to_string(J::GetMillisecondsSinceBoot()); }, "-1",
         "Failed to get milliseconds since boot!"},
        {"GetDensity", [] { return std::to_string(J::GetDensity()); }, "100",
         "Failed to get display density!"},
        {"GetXDPI", [] { return std::to_string(J::GetXDPI()); }, "100.000000", "Failed to get XDPI!"},
        {"GetYDPI", [] { return std::to_string(J::GetYDPI()); }, "100.000000", "Failed to get YDPI!"},
        {"GetSelfPackageName", [] { return J::GetSelfPackageName(); }, "Unknown",
         "Failed to get self package name!"},
        {"GetPackageList", [] { return J::GetPackageList("com.zandel."); }, "",
         "The Java class or ActivityContext wasn't ready when getting package list!"},
        {"DisplayToastMessage", none([] { J::DisplayToastMessage("hello"); }), "-",
         "The Java class wasn't ready when displaying a toast!"},
        {"CancelToastMessage", none([] { J::CancelToastMessage(); }), "-",
         "The Java class wasn't ready when cancelling a toast!"},
        {"GetAvailableMemory", [] { return std::to_string(J::GetAvailableMemory()); },
         ThousandTimesMegabytes(),
         "The Java class or AcitivtyContext wasn't ready when getting available memory!"},
        {"GetTotalMemory", [] { return std::to_string(J::GetTotalMemory()); }, ThousandTimesMegabytes(),
         "The Java class or AcitivtyContext wasn't ready when getting total memory!"},
        {"GetMaxMemory", [] { return std::to_string(J::GetMaxMemory()); }, ThousandTimesMegabytes(),
         "The Java class or AcitivtyContext wasn't ready when getting max memory!"},
        {"GetUsedMemory", [] { return std::to_string(J::GetUsedMemory() > 0); }, "1",
         "The Java class or AcitivtyContext wasn't ready when getting used memory!"},
        {"GetFreeMemory", [] { return std::to_string(J::GetFreeMemory() >= 0); }, "1",
         "The Java class or AcitivtyContext wasn't ready when getting free memory!"},
        {"CreateNotificationGroup", none([] { J::CreateNotificationGroup("g", "Group"); }), "-",
         "The Java class wasn't ready when calling CreateNotificationGroup(..)!"},
        {"CreateNotificationChannel",
         none([] { J::CreateNotificationChannel("c", "g", "C", "D", true, true, false); }), "-",
         "The Java class wasn't ready when calling CreateNotificationChannel(..)!"},
        {"SendNotification", none([] { J::SendNotification(1, "c", "T", "B", 60, "s", "l", true); }), "-",
         "The Java class wasn't ready when calling SendNotification(..)!"},
        {"CancelNotification", none([] { J::CancelNotification(1); }), "-",
         "The Java class wasn't ready when calling CancelNotification(..)!"},
        {"DoesAppContainBadPermissions", [] { return std::to_string(J::DoesAppContainBadPermissions()); },
         "0", "The Java class or AcitivtyContext wasn't ready when getting bad permissions!"},
        {"AppRunId", [] { return std::to_string(J::AppRunId()); }, "48276",
         "The Java class or AcitivtyContext wasn't ready when getting run id!"},
        {"GetLaunchIntentExtras", [] { return J::GetLaunchIntentExtras(); }, "",
         "The Java class wasn't ready when calling GetLaunchIntentExtras()!"},
    };
    // The log is emptied after each call, so a failure line can only come from the operation of
    // its own row.
    for (const auto& c : cases) {
        EXPECT_EQ(c.call(), c.result) << c.operation;
        const auto log = PlatformScene::TakeLog();
        EXPECT_TRUE(HasLine(log, "[info] " + c.failureLine)) << c.operation;
    }
    // The host's activity and context were found; only the library's classes were not.
    EXPECT_TRUE(static_cast<bool>(J::Activity));
    EXPECT_TRUE(static_cast<bool>(J::ActivityContext));
    // One check covers all five classes: a single one that was bound makes the whole expression
    // true and fails the test.
    EXPECT_FALSE(J::AppInfoClass || J::LocalNotificationsClass || J::SystemInfoClass || J::ToastsClass ||
                 J::VibrationClass);
    // The whole list is compared, so the operations from GetSelfPackageName onwards must write
    // their log line without adding a crash report.
    EXPECT_EQ(s.CrashLog(),
              (std::vector<std::string>{"Haptic feedback error", "Vibration error", "Stop vibration error",
                                        "Install timestamp failure", "Miliseconds since boot failure",
                                        "Java DPI error", "Java XDPI error", "Java YDPI error"}));
}

TEST(JarLoader, BindsOnceCreatesItsObjectOnceAndADuplicateComponentRemovesItself) {
    // With the library missing the calls below take their fallbacks, which is enough here: the
    // binding attempt is made either way.
    PlatformScene s({.settings = {"android.coreLibraryMissing=true", "android.bridgeLogging=true"}});
    s.Frames(1);
    PlatformScene::TakeLog();
    // The first bridge call creates and initialises the object on demand; the log was emptied just
    // before, so both lines must come from this call.
    JarLoader::GetDensity();
    const auto first = PlatformScene::TakeLog();
    EXPECT_TRUE(HasLine(first, "[info] JarLoader was created"));
    EXPECT_TRUE(HasLine(first, "[info] JarLoader was initialised"));
    JarLoader::AppRunId();
    JarLoader::GetPackageList("com.");
    // Logging still works for these two calls, as the last check shows, so the absent lines mean
    // that no second binding took place.
    const auto later = PlatformScene::TakeLog();
    EXPECT_FALSE(HasLine(later, "[info] JarLoader was created"));
    EXPECT_FALSE(HasLine(later, "[info] JarLoader was initialised"));
    EXPECT_TRUE(HasLine(later, "[info] Output was null or empty!"));

    // Each comparison adds 0 or 1, so a second root object of the same name would give 2.
    int objects = 0;
    for (auto* root : s.scene.Roots()) objects += root->name() == "JarLoaderObj";
    EXPECT_EQ(objects, 1);
    EXPECT_TRUE(JarLoader::ScriptReady && JarLoader::ScriptInitialised);

    // A second component may be added by hand. After a frame it has removed only itself: its
    // object stays in the scene, and the first JarLoader keeps its place.
    engine::GameObject& other = s.scene.CreateObject("Other");
    other.AddComponent<JarLoader>();
    s.Frames(1);
    EXPECT_EQ(other.GetComponent<JarLoader>(), nullptr);
    EXPECT_EQ(s.scene.Find("Other"), &other);
    EXPECT_NE(s.scene.Find("JarLoaderObj")->GetComponent<JarLoader>(), nullptr);
}

TEST(JarLoader, WithLoggingOffTheOnlyBridgeLineIsStoppingVibration) {
    // Bridge logging is left unset, which counts as off.
    PlatformScene s({.settings = {"android.coreLibraryMissing=true", "analytics.dependencyDelay=-1"}});
    s.Frames(1);
    PlatformScene::TakeLog();
    JarLoader::DoVibration(50, 0.5f);
    JarLoader::StopVibration();
    JarLoader::GetDensity();
    JarLoader::GetPackageList("com.zandel.");
    JarLoader::DisplayToastMessage("x");
    // The whole log is compared, so a line from the four other calls, or from a fallback, would
    // fail the test.
    EXPECT_EQ(PlatformScene::TakeLog(), (std::vector<std::string>{"[info] Stopping vibration.."}));
}

TEST(JarLoader, AttachFailureBindsNothing) {
    // The core library is not marked as missing here; the failed attach alone keeps the classes
    // from being bound.
    PlatformScene s({.settings = {"android.attachFails=true", "android.bridgeLogging=true"}});
    s.Frames(1);
    PlatformScene::TakeLog();
    EXPECT_EQ(JarLoader::GetSelfPackageName(), "Unknown");
    EXPECT_TRUE(
        HasLine(PlatformScene::TakeLog(), "[info] Failed to attach current thread to Java (Dalvik) VM"));
    // The flag records that the attempt was made, not that it succeeded, so it must not be read as
    // proof that the classes are usable.
    EXPECT_TRUE(JarLoader::ScriptInitialised);
    // Unlike with a missing library, the activity context is not bound either.
    EXPECT_FALSE(JarLoader::AppInfoClass || JarLoader::ActivityContext);
}

TEST(JarLoader, VibrationArgumentsAreConvertedAndJavaErrorsAreReportedNotThrown) {
    PlatformScene s;
    ASSERT_TRUE(s.RunUntilReady());
    struct Case {
        // Only the whole milliseconds are sent: 99.9 becomes 99 and 250.7 becomes 250.
        float milliseconds;
        float strength;
        std::int64_t sentMilliseconds;
        // Strength times 255, rounded and kept within 1 to 255: 0.1 gives 25.5 and then 26, 2 is
        // held at 255, and both 0 and -3 are raised to 1.
        int sentAmplitude;
    };
    // 126.5 and 128.5 go to the even neighbour; 127.5 (strength 0.5) to 128.
    const Case cases[] = {{100, 0, 100, 1},
                          {100, 2, 100, 255},
                          {99.9f, 0.5f, 99, 128},
                          {10, 0.496078432f, 10, 126},
                          {10, 0.503921568f, 10, 128},
                          {250.7f, 0.1f, 250, 26},
                          {10, -3, 10, 1},
                          {10, 1, 10, 255}};
    // This must refer to the device's own list, not a copy, so that back() is the vibration just
    // sent.
    const auto& vibrations = s.host->device().vibrations();
    for (const auto& c : cases) {
        JarLoader::DoVibration(c.milliseconds, c.strength);
        // Stops the test here if nothing was sent, because back() on an empty vector is undefined.
        ASSERT_FALSE(vibrations.empty());
        EXPECT_EQ(vibrations.back().milliseconds, c.sentMilliseconds) << c.milliseconds << " " << c.strength;
        EXPECT_EQ(vibrations.back().amplitude, c.sentAmplitude) << c.milliseconds << " " << c.strength;
    }
    const std::size_t sent = vibrations.size();
    PlatformScene::TakeLog();
    // A negative duration is passed on as it is, unlike a negative strength, which is raised to
    // the minimum. The unchanged count below shows that no vibration was recorded.
    EXPECT_NO_THROW(JarLoader::DoVibration(-5, 0.5f));  // the platform rejects it in Java
    EXPECT_EQ(vibrations.size(), sent);
    EXPECT_TRUE(
        HasLine(PlatformScene::TakeLog(),
                "[error] JarLoader.DoVibration: the Java call failed: java.lang.IllegalArgumentException: "
                "timing must be positive, got -5"));
    // The whole list is compared, so the eight accepted vibrations must have left no report. The
    // report and the log line carry the same Java message behind different prefixes.
    EXPECT_EQ(s.CrashLog(),
              (std::vector<std::string>{
                  "DoVibration Java error: java.lang.IllegalArgumentException: timing must be positive, "
                  "got -5"}));
}

TEST(JarLoader, WithTheCoreLibraryJavaResultsPassThrough) {
    PlatformScene s(
        {.settings = {"android.density=320", "android.runId=7", "android.packageName=com.zandel.drive",
                      "android.installedPackages=com.zandel.a,com.other.b,com.zandel.c"},
         .launchExtras = "from=notification"});
    s.Frames(1);
    EXPECT_EQ(JarLoader::GetDensity(), 320);
    // Packages are filtered by prefix and each match is followed by a comma, the last one too, so
    // splitting the result on commas leaves an empty last piece.
    EXPECT_EQ(JarLoader::GetPackageList("com.zandel."), "com.zandel.a,com.zandel.c,");
    // No match gives the same empty string as a bridge that could not be bound, so a caller cannot
    // tell the two apart from the result.
    EXPECT_EQ(JarLoader::GetPackageList("com.zovoruradozu."), "");
    EXPECT_EQ(JarLoader::GetSelfPackageName(), "com.zandel.drive");
    EXPECT_EQ(JarLoader::AppRunId(), 7);
    // The launch extras go in as key=value and come back as a JSON object.
    EXPECT_EQ(JarLoader::GetLaunchIntentExtras(), R"({"from":"notification"})");
    // Uptime and memory depend on the machine running the test, so only their sign is checked.
    EXPECT_GT(JarLoader::GetMillisecondsSinceBoot(), 0);
    EXPECT_GT(JarLoader::GetTotalMemory(), 0);
    JarLoader::DisplayToastMessage("Saved!");
    JarLoader::SendNotification(3, "daily", "Come back", "New levels", 3600, "icon_small", "icon_large",
                                true);
    // Uses the id of the notification just sent. Cancelling marks the entry and keeps it in the
    // list, so its delay of 3600 seconds can still be read below.
    JarLoader::CancelNotification(3);
    const auto toasts = s.host->device().ActiveToasts();
    // Guards the index into the list, as does the size check on the notifications.
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].text, "Saved!");
    EXPECT_NEAR(toasts[0].expiresAt - toasts[0].shownAt, 5.0, 1e-9);
    ASSERT_EQ(s.host->device().notifications().size(), 1u);
    EXPECT_TRUE(s.host->device().notifications()[0].cancelled);
    EXPECT_EQ(s.host->device().notifications()[0].sendAfterSeconds, 3600);
}

}  // namespace
}  // namespace game
