#pragma once
// The Android host the game runs in, on the desktop: the device, the Java VM with the engine player
// class that exposes the current activity, and (unless configured missing) the maker's core library.
// The app creates one and registers it in the scene's services.

#include "sdk/android/AndroidConfig.h"
#include "sdk/android/AndroidDevice.h"
#include "sdk/android/JavaVm.h"

#include <memory>
#include <string_view>

namespace sdk {

// The engine player class and its static field holding the current activity.
inline constexpr std::string_view kPlayerClass = "com.checkpointdrive.player.GamePlayer";
inline constexpr std::string_view kCurrentActivityField = "currentActivity";
// The activity's method that gives the application context.
inline constexpr std::string_view kGetApplicationContext = "getApplicationContext";

class AndroidHost {
  public:
    // Throws LaunchExtrasError for a bad config.launchExtras.
    explicit AndroidHost(AndroidConfig config);
    AndroidHost(const AndroidHost&) = delete;
    AndroidHost& operator=(const AndroidHost&) = delete;

    JavaVm& vm() { return vm_; }
    const JavaVm& vm() const { return vm_; }
    AndroidDevice& device() { return *device_; }
    const AndroidDevice& device() const { return *device_; }
    bool coreLibraryInstalled() const { return !device_->config().coreLibraryMissing; }

  private:
    std::unique_ptr<AndroidDevice> device_;
    JavaVm vm_;
};

}  // namespace sdk
