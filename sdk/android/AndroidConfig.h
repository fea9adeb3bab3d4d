#pragma once
// What the desktop stand-in of the Android device and the maker's core library report. The app fills
// it from its settings and command line.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

struct AndroidConfig {
    // The five core-library classes are not installed: every FindClass of them answers null.
    bool coreLibraryMissing = false;
    // The VM refuses to attach threads.
    bool attachFails = false;
    // The host has a current activity (and so an application context).
    bool hasActivity = true;
    // This app's package name, and the packages installed on the device (filtered by prefix on request).
    std::string packageName = "com.zandel.checkpointdrive";
    std::vector<std::string> installedPackages;
    // The display density the core library reports; 0: the screen DPI rounded.
    int density = 0;
    // The screen DPI when the app installs no source (AndroidDevice::SetScreenDpiSource).
    float screenDpi = 96.0f;
    // The app's data directory: its creation time is the install time.
    std::filesystem::path dataDir;
    // Where the memory figures are read from.
    std::filesystem::path procDir = "/proc";
    // --launch-extras text: "key=value,key2=value2".
    std::string launchExtras;
    bool badPermissions = false;
    // 0: a random run id for this process.
    int runId = 0;
    // Lines the device writes (vibration without a controller, notifications); main thread.
    std::function<void(std::string_view line)> log;
};

}  // namespace sdk
