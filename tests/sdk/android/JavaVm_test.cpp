// The JNI-like layer finds classes by full name and methods by name and exact argument types, and
// fails like a device would: unattached threads, missing classes, wrong signatures, null objects.
#include "sdk/android/AndroidHost.h"
#include "sdk/android/CoreLibrary.h"

#include <gtest/gtest.h>

#include <thread>

namespace sdk {
namespace {

// Goes from the player class to its static current activity and asks that for the application
// context. The calling thread must be attached first, because FindClass throws otherwise.
JavaObject Context(AndroidHost& host) {
    JavaVm& vm = host.vm();
    const JavaObject activity = vm.GetStaticObjectField(vm.FindClass(kPlayerClass), kCurrentActivityField);
    return vm.CallMethod<JavaObject>(activity, kGetApplicationContext);
}

TEST(JavaVm, CallsNeedAnAttachedThreadAndAttachCanFail) {
    AndroidConfig config;
    AndroidHost host(config);
    EXPECT_THROW(host.vm().FindClass(kToastsClass), JavaException);
    EXPECT_EQ(host.vm().AttachCurrentThread(), kJniOk);
    EXPECT_TRUE(host.vm().FindClass(kToastsClass));
    // Attachment is per thread.
    bool otherThreadRefused = false;
    // The exception is caught inside the thread, since one that leaves a thread function ends the
    // process. The join comes before the flag is read, so the plain bool needs no lock.
    std::thread([&] {
        try {
            host.vm().FindClass(kToastsClass);
        } catch (const JavaException&) {
            otherThreadRefused = true;
        }
    }).join();
    EXPECT_TRUE(otherThreadRefused);

    config.attachFails = true;
    AndroidHost broken(config);
    // A failed attach is reported by its return code, not by an exception.
    EXPECT_EQ(broken.vm().AttachCurrentThread(), kJniErr);
}

TEST(JavaVm, MethodsAreFoundByNameAndExactArgumentTypes) {
    AndroidConfig config;
    // Two of the three names start with the prefix asked for below. They come back in this order,
    // each followed by a comma, the last one too.
    config.installedPackages = {"com.zandel.racer", "com.other.app", "com.zandel.puzzle"};
    config.density = 320;
    AndroidHost host(config);
    JavaVm& vm = host.vm();
    vm.AttachCurrentThread();
    const JavaObject ctx = Context(host);
    ASSERT_TRUE(ctx);
    const JavaClassRef appInfo = vm.FindClass(kAppInfoClass);
    const JavaClassRef systemInfo = vm.FindClass(kSystemInfoClass);
    const JavaClassRef vibration = vm.FindClass(kVibrationClass);

    // The prefix is wrapped in std::string because argument types must match exactly and a bare
    // literal would be passed as a char pointer.
    EXPECT_EQ(vm.CallStatic<std::string>(appInfo, "GetPackageList", ctx, std::string("com.zandel.")),
              "com.zandel.racer,com.zandel.puzzle,");
    EXPECT_EQ(vm.CallStatic<std::int32_t>(systemInfo, "GetDensity", ctx), 320);

    // Each call is held in a function so that it throws inside EXPECT_THROW and not while the
    // table is built.
    struct Bad {
        const char* what;
        std::function<void()> call;
    };
    // DoVibrate declares a 64-bit duration. A plain 100 is an int and fails on its type, while the
    // 64-bit -1 has the right type and fails on its value.
    const Bad bad[] = {
        {"unknown method", [&] { vm.CallStatic<void>(appInfo, "NoSuchMethod", ctx); }},
        {"int where long is declared", [&] { vm.CallStatic<void>(vibration, "DoVibrate", ctx, 100, 128); }},
        {"result read as another type", [&] { vm.CallStatic<std::int64_t>(systemInfo, "GetDensity", ctx); }},
        {"null context", [&] { vm.CallStatic<std::int32_t>(systemInfo, "GetDensity", JavaObject()); }},
        {"null class", [&] { vm.CallStatic<std::int32_t>(nullptr, "GetDensity", ctx); }},
        {"negative vibration",
         [&] { vm.CallStatic<void>(vibration, "DoVibrate", ctx, std::int64_t{-1}, 128); }},
    };
    for (const auto& b : bad) EXPECT_THROW(b.call(), JavaException) << b.what;
    // The refused DoVibrate calls must leave no trace on the device.
    EXPECT_TRUE(host.device().vibrations().empty());
}

TEST(JavaVm, MissingCoreLibraryAndMissingActivity) {
    AndroidConfig config;
    config.coreLibraryMissing = true;
    config.hasActivity = false;
    AndroidHost host(config);
    JavaVm& vm = host.vm();
    vm.AttachCurrentThread();
    for (auto name :
         {kAppInfoClass, kLocalNotificationsClass, kSystemInfoClass, kToastsClass, kVibrationClass}) {
        // On an attached thread a missing class comes back as null; only the unattached case above
        // throws.
        EXPECT_FALSE(vm.FindClass(name)) << name;
    }
    // The player class can still be asked for its field without an activity, and the answer is a
    // null object.
    EXPECT_FALSE(vm.GetStaticObjectField(vm.FindClass(kPlayerClass), kCurrentActivityField));
}

}  // namespace
}  // namespace sdk
