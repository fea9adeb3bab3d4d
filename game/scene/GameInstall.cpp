/*
 * Joins the game to a scene: checks the sound settings, registers the platform, ad and review
 * services, then adds the replays, the platform scene and, if there is a registry, the automation
 * verbs. The services are shared through the scene's service container, where later steps and
 * per-frame systems look them up by type. Paths, the Android host, input and the automation
 * registry are optional here, and the steps that need them are skipped or given empty values.
 */
#include "game/scene/GameInstall.h"

#include "engine/automation/AutomationRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"
#include "engine/input/Input.h"
#include "engine/io/Paths.h"
#include "engine/io/Settings.h"
#include "game/ads/AdNetworkSetup.h"
#include "game/ads/AdsAutomation.h"
#include "game/ads/DUZ_Automation.h"
#include "game/core/GameManager.h"
#include "game/core/GameManagerAutomation.h"
#include "game/core/SoundManager.h"
#include "game/gameplay/GameplayAutomation.h"
#include "game/platform/PlatformAutomation.h"
#include "game/platform/PlatformServices.h"
#include "game/replay/ReplayInstall.h"
#include "game/ui/ScreensAutomation.h"
#include "game/vehicles/VehiclesAutomation.h"
#include "sdk/android/AndroidHost.h"
#include "sdk/review/ReviewService.h"

namespace game {
namespace {

// Moves the review service's clock on with the scene's real time, once per frame after Update, so its
// answers land on a known frame (repeatable headless).
class ReviewClockSystem final : public engine::SceneSystem {
  public:
    void OnAfterUpdate(engine::Scene& scene) override {
        // Looked up again each frame, so the system holds no pointer to the service and does
        // nothing without one. AdvanceTime is given the total time since startup, not the frame's
        // share.
        if (auto* review = scene.services().Get<sdk::ReviewService>())
            review->AdvanceTime(scene.time().realtimeSinceStartup());
    }
};

void RegisterReviewService(engine::Scene& scene) {
    sdk::ReviewConfig config;
    // Goes together with ReviewClockSystem added below: the service's clock is moved by its
    // AdvanceTime calls, so without that system its time would stand still.
    config.drivenClock = true;
    config.log = [](std::string_view line) { engine::Log::Info("review service: {}", line); };
    scene.services().Emplace<sdk::ReviewService>(std::move(config));
    scene.GetOrAddSystem<ReviewClockSystem>();
}

}  // namespace

void Install(engine::Scene& scene, const engine::Settings& settings) {
    // A sound setting naming a device or a FIFO stops the start, as any other wrong setting does.
    SoundManager::CheckClipSettings(scene, settings);
    auto& services = scene.services();
    // Without a Paths service both folders are passed on as empty paths.
    const engine::Paths* paths = services.Get<engine::Paths>();
    RegisterPlatformSdks(scene, settings, paths ? paths->State() : std::filesystem::path{},
                         paths ? paths->Data() : std::filesystem::path{},
                         settings.GetString("android.launchExtras", ""));
    RegisterAdSdk(scene, settings);
    if (auto* host = services.Get<sdk::AndroidHost>()) {
        if (auto* input = scene.GetSystem<engine::Input>()) {
            // The source asks Input at each call, so a changed DPI is seen. It keeps a plain
            // pointer, so Input has to live as long as the device may ask.
            host->device().SetScreenDpiSource([input] { return input->dpi(); });
        }
    }
    RegisterReviewService(scene);
    InstallReplays(scene, settings.GetBool("replay.ghost", true));
    UsePlatformScene(scene);  // the managers come with the scene data (Game/Platform)
    if (auto* registry = services.Get<engine::AutomationRegistry>()) RegisterGameAutomation(scene, *registry);
}

// Install reaches this last, once the services and the platform scene are in place. Some groups
// also take the scene, the others only the registry.
void RegisterGameAutomation(engine::Scene& scene, engine::AutomationRegistry& registry) {
    RegisterPlatformAutomation(scene, registry);
    RegisterAdsAutomation(scene, registry);
    RegisterPromoAutomation(registry);
    RegisterSessionAutomation(scene, registry);
    RegisterGameplayAutomation(registry);
    RegisterVehiclesAutomation(registry);
    RegisterScreensAutomation(scene, registry);
}

}  // namespace game
