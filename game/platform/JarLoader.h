#pragma once
// The game's only gateway to the maker's native core library (com.zandel.zandelcore): haptics,
// vibration, device metrics, memory figures, installed packages, toasts, local notifications and launch
// extras. Every operation is static and binds the Java side lazily on its first call; when the Java side
// cannot be reached it returns its fallback, writes a debug line and, for vibration, timestamps and
// display queries, sends an error report. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/SingletonSlot.h"
#include "engine/scenedata/ComponentTypeFwd.h"
#include "sdk/android/JavaVm.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace game {

class JarLoader : public engine::Component {
  public:
    // Process-wide state (see UseScene).
    static inline bool LoggingEnabled = false;     // the bridge's verbose debug log
    static inline bool ScriptReady = false;        // a JarLoader component exists in the scene
    static inline bool ScriptInitialised = false;  // the one binding attempt has been made
    static inline sdk::JavaObject Activity;
    static inline sdk::JavaObject ActivityContext;
    static inline sdk::JavaClassRef AppInfoClass;
    static inline sdk::JavaClassRef LocalNotificationsClass;
    static inline sdk::JavaClassRef SystemInfoClass;
    static inline sdk::JavaClassRef ToastsClass;
    static inline sdk::JavaClassRef VibrationClass;

    // Haptics and vibration.
    static void DoHapticFeedback(int Type);
    // Miliseconds is truncated to whole milliseconds; Strength 0..1 becomes amplitude 1..255.
    static void DoVibration(float Miliseconds, float Strength);
    static void StopVibration();

    // Device information. Timestamps in milliseconds (-1 when unknown), densities in dots per inch.
    static std::int64_t GetAppInstallTimestamp();
    static std::int64_t GetMillisecondsSinceBoot();
    static int GetDensity();
    static float GetXDPI();
    static float GetYDPI();
    static std::string GetSelfPackageName();
    // The installed packages starting with searchString, each followed by "," ("" when none).
    static std::string GetPackageList(std::string_view searchString);
    static bool DoesAppContainBadPermissions();
    static int AppRunId();
    static std::string GetLaunchIntentExtras();

    // Toasts.
    static void DisplayToastMessage(std::string_view inString);
    static void CancelToastMessage();

    // Memory figures in bytes.
    static std::int64_t GetAvailableMemory();
    static std::int64_t GetUsedMemory();
    static std::int64_t GetTotalMemory();
    static std::int64_t GetMaxMemory();
    static std::int64_t GetFreeMemory();

    // Local notifications.
    static void CreateNotificationGroup(std::string_view groupId, std::string_view groupName);
    static void CreateNotificationChannel(std::string_view channelId, std::string_view groupId,
                                          std::string_view channelName, std::string_view channelDescription,
                                          bool showOnStatusBar, bool playSound, bool showHeadsUp);
    static void SendNotification(int notificationId, std::string_view channelId, std::string_view msgTitle,
                                 std::string_view msgBody, int sendAfterSeconds,
                                 std::string_view smallIconName, std::string_view largeIconName,
                                 bool dismissAfterTapped);
    static void CancelNotification(int notificationId);

    // Writes Message to the engine's log while LoggingEnabled is set.
    static void DebugLog(std::string_view Message);

    // Starts the bridge afresh for scene: the host (sdk::AndroidHost) comes from its services and the
    // "JarLoaderObj" object is created in it. The state is forgotten again when the scene is destroyed.
    static void UseScene(engine::Scene& scene);
    // Forgets the binding and the scene, if it is scene (called when a scene goes).
    static void ForgetScene(const engine::Scene& scene);

    // A second JarLoader in the scene removes itself; the first claims the instance, sets ScriptReady and
    // turns LoggingEnabled on when its scene value asks.
    void Awake() override;

    // The scene's value of LoggingEnabled (scene data reads and sets it through these).
    bool sceneLogging() const { return _sceneLogging || LoggingEnabled; }
    void SetSceneLogging(bool on) { _sceneLogging = on; }

    // What scene data, invoke and inspect reach beyond the fields (in the .cpp).
    static void Describe(engine::ComponentType<JarLoader>& type);

  private:
    // The binding step run at the start of every operation.
    static void GetInstance();
    static void ResetState();

    static inline engine::Scene* _scene = nullptr;
    static inline sdk::JavaVm* _vm = nullptr;
    static inline engine::SingletonSlot<JarLoader> _instance;

    bool _sceneLogging = false;
};

}  // namespace game
