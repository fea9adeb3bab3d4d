#pragma once
// Android's intent layer on the desktop: android.content.Intent (action, extras, type, flags, the
// chooser), java.io.File, android.net.Uri, the support library's FileProvider, and the activity's and
// context's package name, package manager and startActivity. A send intent started on the activity (or
// a chooser around one) reaches the device's share sheet; any other intent finds no activity.

#include "sdk/android/JavaTypes.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace sdk {

class AndroidDevice;
class JavaClass;
class JavaVm;

inline constexpr std::string_view kIntentClass = "android.content.Intent";
inline constexpr std::string_view kFileClass = "java.io.File";
inline constexpr std::string_view kUriClass = "android.net.Uri";
inline constexpr std::string_view kFileProviderClass = "android.support.v4.content.FileProvider";
inline constexpr std::string_view kPackageManagerClass = "android.content.pm.PackageManager";
inline constexpr std::string_view kApplicationInfoClass = "android.content.pm.ApplicationInfo";
inline constexpr std::string_view kResourcesClass = "android.content.res.Resources";

// The values of Intent's constants, as Android defines them.
inline constexpr std::string_view kActionSend = "android.intent.action.SEND";
inline constexpr std::string_view kActionChooser = "android.intent.action.CHOOSER";
inline constexpr std::string_view kExtraSubject = "android.intent.extra.SUBJECT";
inline constexpr std::string_view kExtraText = "android.intent.extra.TEXT";
inline constexpr std::string_view kExtraStream = "android.intent.extra.STREAM";
inline constexpr std::string_view kExtraIntent = "android.intent.extra.INTENT";
inline constexpr std::string_view kExtraTitle = "android.intent.extra.TITLE";
inline constexpr std::int32_t kFlagGrantReadUriPermission = 0x00000001;

// The app's one file provider: its authority is the package name and this suffix.
inline constexpr std::string_view kFileProviderSuffix = ".fileprovider";
// The only folder it serves, below the app's data directory, and its name in content URIs.
inline constexpr std::string_view kFileProviderRoot = "cache";

// What an Intent object holds.
struct IntentState : JavaPeer {
    std::string action;
    std::string type;
    std::int32_t flags = 0;
    std::map<std::string, JavaValue, std::less<>> extras;
};

// A java.io.File's path; an android.net.Uri's text.
struct FileState : JavaPeer {
    std::filesystem::path path;
};
struct UriState : JavaPeer {
    std::string text;
};

// The content URI the app's file provider gives for path: "content://<authority>/cache/<path below the
// cache folder>", each segment percent-encoded. Throws JavaException (IllegalArgumentException) for
// another authority, or a path that is not inside the cache folder once "..", "." and symbolic links
// are resolved, so a path from outside never turns into a URI another app could read.
std::string ContentUriFor(const AndroidDevice& device, std::string_view authority,
                          const std::filesystem::path& path);

// Adds getPackageName, getPackageManager and startActivity to the activity's class and getPackageName
// to the context's, then defines the intent layer's classes in vm. Call before the activity and context
// classes are handed to the VM; the device must outlive the VM's use of them.
void RegisterIntentLayer(JavaVm& vm, AndroidDevice& device, JavaClass& activity, JavaClass& context);

}  // namespace sdk
