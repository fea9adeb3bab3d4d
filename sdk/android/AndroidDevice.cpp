/*
 * Answers questions about the simulated device and records what the game asks of it. Requests are
 * logged, passed to the rumble or share callback where one applies, and appended to lists that
 * this code never shortens. Cancelling therefore only sets a flag on an entry. Toasts, shares and
 * notifications are stamped with the device time that AdvanceTime moves, so a toast expires only
 * as the app advances that time.
 */
#include "sdk/android/AndroidDevice.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <cmath>
#include <random>
#include <string>

namespace sdk {
namespace {

// The range starts at 1 because 0 in the configuration means that a run id has to be drawn.
int RandomRunId() {
    std::random_device device;
    return static_cast<int>(std::uniform_int_distribution<int>(1, 0x7fffffff)(device));
}

// Only 0, 1 and negative values are special: 0 and below give 2 s, 1 gives 3.5 s, and 5 gives 5 s.
double ToastSeconds(int duration) {
    if (duration == 1) return 3.5;
    if (duration >= 2) return duration;
    return 2.0;
}

// Halves to even, like the engine's rounding, without depending on the floating-point mode.
int RoundHalfEven(double x) {
    const double floor = std::floor(x);
    const double fraction = x - floor;
    double result = floor;
    // An exact half goes up only from an odd floor: 2.5 has floor 2 and stays 2, while 3.5 has
    // floor 3 and becomes 4.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) result += 1.0;
    return static_cast<int>(result);
}

}  // namespace

// The later initialisers read config_ and not the parameter, which has already been moved from.
// This relies on config_ being declared before launchExtras_ and runId_ in the class.
AndroidDevice::AndroidDevice(AndroidConfig config)
    : config_(std::move(config)),
      launchExtras_(ParseLaunchExtras(config_.launchExtras)),
      runId_(config_.runId != 0 ? config_.runId : RandomRunId()) {}

void AndroidDevice::Log(std::string_view line) const {
    if (config_.log) config_.log(line);
}

void AndroidDevice::AdvanceTime(double nowSeconds) {
    // An earlier time is ignored, so a toast that has expired cannot become active again.
    if (nowSeconds > now_) now_ = nowSeconds;
}

float AndroidDevice::ScreenDpi() const {
    if (dpiSource_) {
        const float dpi = dpiSource_();
        // A reading that is zero, negative, infinite or NaN is dropped in favour of the configured
        // DPI.
        if (std::isfinite(dpi) && dpi > 0.0f) return dpi;
    }
    return config_.screenDpi;
}

int AndroidDevice::Density() const {
    if (config_.density > 0) return config_.density;
    const float dpi = ScreenDpi();
    // The configured DPI arrives here unchecked, so the tests are repeated. The upper bound keeps
    // the conversion to int in range, and a DPI that fails gives density 0.
    return std::isfinite(dpi) && dpi > 0.0f && dpi < 1e6f ? RoundHalfEven(dpi) : 0;
}

std::string AndroidDevice::PackageList(std::string_view prefix) const {
    std::string out;
    for (const auto& package : config_.installedPackages) {
        // A package name shorter than the prefix compares unequal, and an empty prefix matches
        // every package.
        if (package.compare(0, prefix.size(), prefix) == 0) {
            out += package;
            out += ',';
        }
    }
    return out;
}

std::int64_t AndroidDevice::InstallTimestampMs() const {
    if (config_.dataDir.empty()) return -1;
    struct statx info {};
    if (statx(AT_FDCWD, config_.dataDir.c_str(), 0, STATX_BTIME | STATX_MTIME, &info) != 0) return -1;
    // The mask tells which times the file system really supplied, so the birth time is read only
    // when its bit is set. A time of 5 s and 250000000 ns gives 5250.
    const auto& t = (info.stx_mask & STATX_BTIME) ? info.stx_btime : info.stx_mtime;
    return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

std::int64_t AndroidDevice::MillisecondsSinceBoot() const {
    timespec t{};
    // This clock also counts time the machine spent suspended, unlike CLOCK_MONOTONIC.
    if (clock_gettime(CLOCK_BOOTTIME, &t) != 0) return 0;
    return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

void AndroidDevice::ShowToast(std::string text, int duration) {
    Log("Toast: " + text);
    // The text is moved here, so it has to be logged first. A long toast shown at 10.0 expires at
    // 13.5.
    toasts_.push_back(Toast{std::move(text), now_, now_ + ToastSeconds(duration), false});
}

void AndroidDevice::HideToast() {
    for (auto it = toasts_.rbegin(); it != toasts_.rend(); ++it) {
        // Toasts that are cancelled or expired are skipped, so repeated calls work back through
        // the ones still showing, one per call.
        if (!it->cancelled && it->expiresAt > now_) {
            it->cancelled = true;
            return;
        }
    }
}

std::vector<Toast> AndroidDevice::ActiveToasts() const {
    std::vector<Toast> out;
    for (const auto& t : toasts_) {
        if (!t.cancelled && t.expiresAt > now_) out.push_back(t);
    }
    return out;
}

void AndroidDevice::Share(SharedContent content) {
    Log("Share (" + content.type + "): " + content.subject + " | " + content.text);
    content.sharedAt = now_;
    // The sheet runs after sharedAt is set, and its answer is stored before the record is kept.
    // Without a sheet, copied is false.
    content.copied = shareSheet_ && shareSheet_(content);
    shares_.push_back(std::move(content));
}

void AndroidDevice::Vibrate(std::int64_t milliseconds, int amplitude) {
    VibrationRecord record;
    record.kind = VibrationRecord::Kind::Vibrate;
    record.milliseconds = milliseconds;
    record.amplitude = amplitude;
    // Amplitude 255 becomes strength 1.0 and 51 becomes 0.2. The range 1..255 is checked by the
    // caller, Vibration.DoVibrate, and not here.
    record.rumbled = rumble_ && rumble_(static_cast<float>(amplitude) / 255.0f, milliseconds);
    if (!record.rumbled) {
        Log("Vibration: " + std::to_string(milliseconds) + " ms at amplitude " + std::to_string(amplitude) +
            " (no controller can rumble)");
    }
    vibrations_.push_back(record);
}

void AndroidDevice::StopVibration() {
    VibrationRecord record;
    record.kind = VibrationRecord::Kind::Stop;
    // Strength 0 for 0 ms is the rumble callback's stop signal. The stop is recorded even if
    // nothing was vibrating.
    record.rumbled = rumble_ && rumble_(0.0f, 0);
    if (!record.rumbled) Log("Vibration stopped (no controller can rumble)");
    vibrations_.push_back(record);
}

void AndroidDevice::HapticFeedback(int type) {
    // A haptic tick is a short, light pulse whatever its type.
    constexpr std::int64_t kHapticMilliseconds = 15;
    constexpr float kHapticStrength = 0.3f;
    VibrationRecord record;
    record.kind = VibrationRecord::Kind::Haptic;
    record.hapticType = type;
    record.milliseconds = kHapticMilliseconds;
    record.rumbled = rumble_ && rumble_(kHapticStrength, kHapticMilliseconds);
    if (!record.rumbled) Log("Haptic feedback " + std::to_string(type) + " (no controller can rumble)");
    vibrations_.push_back(record);
}

void AndroidDevice::CreateNotificationGroup(NotificationGroup group) {
    Log("Notification group '" + group.id + "' (" + group.name + ")");
    // Ids are not compared with earlier entries, so creating the same group twice leaves two
    // records.
    groups_.push_back(std::move(group));
}

void AndroidDevice::CreateNotificationChannel(NotificationChannel channel) {
    Log("Notification channel '" + channel.id + "' in group '" + channel.groupId + "' (" + channel.name +
        ")");
    channels_.push_back(std::move(channel));
}

void AndroidDevice::SendNotification(LocalNotification notification) {
    // Overwrites whatever the caller put there, so the delay in sendAfterSeconds counts from the
    // moment of this request.
    notification.scheduledAt = now_;
    Log("Notification " + std::to_string(notification.id) + " on channel '" + notification.channelId +
        "' in " + std::to_string(notification.sendAfterSeconds) + " s: " + notification.title + " - " +
        notification.body);
    notifications_.push_back(std::move(notification));
}

void AndroidDevice::CancelNotification(int id) {
    bool found = false;
    // Several notifications may share an id, so the loop goes on after a match and cancels them
    // all. A second cancel of the same id finds nothing left and logs that none was scheduled.
    for (auto& n : notifications_) {
        if (n.id == id && !n.cancelled) {
            n.cancelled = true;
            found = true;
        }
    }
    Log("Notification " + std::to_string(id) + (found ? " cancelled" : " cancelled (none was scheduled)"));
}

}  // namespace sdk
