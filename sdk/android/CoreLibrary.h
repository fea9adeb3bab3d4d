#pragma once
// The maker's native core library on the desktop: the five Java classes of com.zandel.zandelcore with
// their static methods, acting on an AndroidDevice.

#include <string_view>

namespace sdk {

class AndroidDevice;
class JavaVm;

inline constexpr std::string_view kAppInfoClass = "com.zandel.zandelcore.AppInfo";
inline constexpr std::string_view kLocalNotificationsClass = "com.zandel.zandelcore.LocalNotifications";
inline constexpr std::string_view kSystemInfoClass = "com.zandel.zandelcore.SystemInfo";
inline constexpr std::string_view kToastsClass = "com.zandel.zandelcore.Toasts";
inline constexpr std::string_view kVibrationClass = "com.zandel.zandelcore.Vibration";

// Defines the five classes in vm. The device must outlive the VM's use of them.
void RegisterCoreLibrary(JavaVm& vm, AndroidDevice& device);

}  // namespace sdk
