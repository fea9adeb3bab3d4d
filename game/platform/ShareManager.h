#pragma once
// Opens the device's share sheet with a text message and subject, through the system chooser titled
// "Share Via" when asked, and can attach a PNG through the app's file provider. A request waits for the
// next frame and is carried out on the main thread with the Android objects prepared once at start.

#include "engine/core/Component.h"
#include "engine/core/SingletonSlot.h"
#include "engine/scenedata/ComponentTypeFwd.h"
#include "sdk/android/JavaVm.h"

#include <optional>
#include <string>

namespace engine {
class Scene;
}

namespace game {

class ShareManager : public engine::Component {
  public:
    // The chooser's title.
    static constexpr const char* kChooserTitle = "Share Via";

    struct ScheduledShareAction {
        ScheduledShareAction(std::string shareMessage, std::string shareSubject, bool forceChooser,
                             bool shareAppIcon)
            : message(std::move(shareMessage)),
              subject(std::move(shareSubject)),
              forceChooseShareApp(forceChooser),
              doShareAppIcon(shareAppIcon) {}
        std::string message;
        std::string subject;
        bool forceChooseShareApp = false;
        bool doShareAppIcon = false;
    };

    // The first share manager created; a later one stays alive and leaves it unchanged.
    static inline engine::SingletonSlot<ShareManager> instance;

    bool androidObjectsReady = false;
    sdk::JavaClassRef playerClass;
    sdk::JavaObject currentActivity;
    sdk::JavaObject packageManager;
    sdk::JavaObject applicationInfo;
    sdk::JavaObject res;
    sdk::JavaObject currentContext;
    std::optional<ScheduledShareAction> scheduledShareAction;

    bool isShareScheduled() const { return _isShareScheduled; }
    void SetIsShareScheduled(bool scheduled) { _isShareScheduled = scheduled; }

    // Schedules a share for the next frame; a second request before then replaces the first.
    void SharePrompt(std::string message, std::string subject, bool forceChooseShareApp, bool shareAppIcon);
    // Shares now; an empty imagePath shares text only. Failures are logged, never thrown.
    void DoSharePromptAndroid(const std::string& message, const std::string& subject, bool forceChooseShareApp,
                              const std::string& imagePath);
    // No part of the game has the icon's PNG bytes, so the icon variant shares text only.
    void DoSharePromptWithAppIcon(const std::string& message, const std::string& subject,
                                  bool forceChooseShareApp);

    void Awake() override;
    void Start() override;
    void Update() override;

    // On the desktop a share goes on the clipboard (engine::Clipboard, when the scene has one) with a
    // toast saying so; without a clipboard it is only recorded on the device. Installed by the first
    // instance on the scene's Android host.
    static void UseDesktopShareSheet(engine::Scene& scene);

    static void Describe(engine::ComponentType<ShareManager>& type);

  private:
    bool _isShareScheduled = false;
    sdk::JavaVm* _vm = nullptr;
};

}  // namespace game
