#pragma once
// The desktop behind the core library's Java classes: display metrics, installed packages, memory,
// toasts shown over the game, vibration as gamepad rumble, local notifications and launch extras. It
// keeps what was asked of it so the renderer and automation can read it. Main thread only.

#include "sdk/android/AndroidConfig.h"
#include "sdk/android/LaunchExtras.h"
#include "sdk/android/SystemMemory.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

struct Toast {
    std::string text;
    double shownAt = 0.0;    // device time, seconds
    double expiresAt = 0.0;  // device time, seconds
    bool cancelled = false;
};

struct VibrationRecord {
    enum class Kind : int { Vibrate, Haptic, Stop };
    Kind kind = Kind::Vibrate;
    std::int64_t milliseconds = 0;  // Vibrate
    int amplitude = 0;              // Vibrate: 1..255
    int hapticType = 0;             // Haptic
    bool rumbled = false;           // a controller rumbled; false: only logged
};

struct NotificationGroup {
    std::string id;
    std::string name;
};

struct NotificationChannel {
    std::string id;
    std::string groupId;
    std::string name;
    std::string description;
    bool showOnStatusBar = false;
    bool playSound = false;
    bool showHeadsUp = false;
};

struct LocalNotification {
    int id = 0;
    std::string channelId;
    std::string title;
    std::string body;
    int sendAfterSeconds = 0;
    std::string smallIconName;
    std::string largeIconName;
    bool dismissAfterTapped = false;
    double scheduledAt = 0.0;  // device time, seconds
    bool cancelled = false;
};

// What an activity started with a send intent was handed: the share sheet's view of it.
struct SharedContent {
    std::string type;     // "text/plain", "image/png"
    std::string subject;  // EXTRA_SUBJECT
    std::string text;     // EXTRA_TEXT
    std::string stream;   // EXTRA_STREAM: a content URI, "" for none
    std::int32_t flags = 0;
    bool chooser = false;      // started through Intent.createChooser
    std::string chooserTitle;  // the chooser's title
    double sharedAt = 0.0;     // device time, seconds
    bool copied = false;       // the desktop put it on the clipboard
};

class AndroidDevice {
  public:
    // Rumbles a controller at strength 0..1 for milliseconds (0, 0 stops it); false when no controller
    // can rumble.
    using Rumble = std::function<bool(float strength, std::int64_t milliseconds)>;

    // Throws LaunchExtrasError for a bad config.launchExtras.
    explicit AndroidDevice(AndroidConfig config);

    const AndroidConfig& config() const { return config_; }

    // Time: the app moves it on each frame (seconds); toasts expire by it.
    void AdvanceTime(double nowSeconds);
    double now() const { return now_; }

    // Display. The source gives what the desktop reports; without one the configured screen DPI.
    void SetScreenDpiSource(std::function<float()> source) { dpiSource_ = std::move(source); }
    float ScreenDpi() const;
    // The configured density, or the screen DPI rounded (halves to even).
    int Density() const;

    // App and system information.
    // Installed packages starting with prefix, each followed by ",": "a,b," ("" when none match).
    std::string PackageList(std::string_view prefix) const;
    // Milliseconds since the epoch when the data directory was created (last modified when the file
    // system keeps no birth time); -1 when it does not exist.
    std::int64_t InstallTimestampMs() const;
    std::int64_t MillisecondsSinceBoot() const;
    SystemMemory Memory() const { return ReadSystemMemory(config_.procDir); }
    int runId() const { return runId_; }
    const LaunchExtras& launchExtras() const { return launchExtras_; }

    // Toasts. duration: 0 short (2 s), 1 long (3.5 s), otherwise that many seconds.
    void ShowToast(std::string text, int duration);
    // Cancels the newest toast still showing.
    void HideToast();
    // Toasts showing now, oldest first.
    std::vector<Toast> ActiveToasts() const;
    const std::vector<Toast>& toastsShown() const { return toasts_; }

    // Vibration through the rumble callback when one is installed and a controller can rumble, else a
    // log line.
    void SetRumble(Rumble rumble) { rumble_ = std::move(rumble); }
    void Vibrate(std::int64_t milliseconds, int amplitude);
    void StopVibration();
    void HapticFeedback(int type);
    const std::vector<VibrationRecord>& vibrations() const { return vibrations_; }

    // Shares. The desktop's share sheet (the app installs it) hands the content on and says whether it
    // did (the clipboard); without one a share is only recorded.
    using ShareSheet = std::function<bool(const SharedContent& content)>;
    void SetShareSheet(ShareSheet sheet) { shareSheet_ = std::move(sheet); }
    void Share(SharedContent content);
    const std::vector<SharedContent>& shares() const { return shares_; }

    // Local notifications: recorded and logged.
    void CreateNotificationGroup(NotificationGroup group);
    void CreateNotificationChannel(NotificationChannel channel);
    void SendNotification(LocalNotification notification);
    void CancelNotification(int id);
    const std::vector<NotificationGroup>& notificationGroups() const { return groups_; }
    const std::vector<NotificationChannel>& notificationChannels() const { return channels_; }
    const std::vector<LocalNotification>& notifications() const { return notifications_; }

  private:
    void Log(std::string_view line) const;

    AndroidConfig config_;
    LaunchExtras launchExtras_;
    int runId_;
    double now_ = 0.0;
    std::function<float()> dpiSource_;
    Rumble rumble_;
    ShareSheet shareSheet_;
    std::vector<SharedContent> shares_;
    std::vector<Toast> toasts_;
    std::vector<VibrationRecord> vibrations_;
    std::vector<NotificationGroup> groups_;
    std::vector<NotificationChannel> channels_;
    std::vector<LocalNotification> notifications_;
};

}  // namespace sdk
