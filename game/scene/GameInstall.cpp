#include "game/scene/GameInstall.h"

#include "engine/automation/AutomationRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"
#include "engine/input/Input.h"
#include "engine/io/Paths.h"
#include "engine/io/Settings.h"
#include "engine/scenedata/TypeRegistry.h"
#include "game/ads/AdNetworkSetup.h"
#include "game/ads/AdsAutomation.h"
#include "game/ads/AdsTypes.h"
#include "game/core/CoreTypes.h"
#include "game/core/GameManager.h"
#include "game/core/GameManagerAutomation.h"
#include "game/gameplay/GameplayAutomation.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/platform/PlatformAutomation.h"
#include "game/platform/PlatformServices.h"
#include "game/platform/PlatformTypes.h"
#include "game/ui/ScreensAutomation.h"
#include "game/ui/UiTypes.h"
#include "game/vehicles/VehiclesAutomation.h"
#include "game/vehicles/VehiclesTypes.h"
#include "sdk/android/AndroidHost.h"
#include "sdk/review/ReviewService.h"

namespace game {
namespace {

// Moves the review service's clock on with the scene's real time, once per frame after Update, so its
// answers land on a known frame (repeatable headless).
class ReviewClockSystem final : public engine::SceneSystem {
  public:
    void OnAfterUpdate(engine::Scene& scene) override {
        if (auto* review = scene.services().Get<sdk::ReviewService>())
            review->AdvanceTime(scene.time().realtimeSinceStartup());
    }
};

void RegisterReviewService(engine::Scene& scene) {
    sdk::ReviewConfig config;
    config.drivenClock = true;
    config.log = [](std::string_view line) { engine::Log::Info("review service: {}", line); };
    scene.services().Emplace<sdk::ReviewService>(std::move(config));
    scene.GetOrAddSystem<ReviewClockSystem>();
}

}  // namespace

void RegisterGameTypes() {
    engine::TypeRegistry& types = engine::TypeRegistry::Global();
    types.RegisterModule("core", RegisterCoreTypes);
    types.RegisterModule("session", RegisterGameManagerType);
    types.RegisterModule("vehicles", RegisterVehiclesTypes);
    types.RegisterModule("gameplay", RegisterGameplayTypes);
    types.RegisterModule("game-ui", RegisterUiTypes);
    types.RegisterModule("ads", RegisterAdsTypes);
    types.RegisterModule("platform", RegisterPlatformTypes);
}

void Install(engine::Scene& scene, const engine::Settings& settings) {
    RegisterGameTypes();
    auto& services = scene.services();
    const engine::Paths* paths = services.Get<engine::Paths>();
    RegisterPlatformSdks(scene, settings, paths ? paths->State() : std::filesystem::path{},
                         paths ? paths->Data() : std::filesystem::path{},
                         settings.GetString("android.launchExtras", ""));
    RegisterAdSdk(scene, settings);
    if (auto* host = services.Get<sdk::AndroidHost>()) {
        if (auto* input = scene.GetSystem<engine::Input>()) {
            host->device().SetScreenDpiSource([input] { return input->dpi(); });
        }
    }
    RegisterReviewService(scene);
    UsePlatformScene(scene);  // the managers come with the scene data (Game/Platform)
    if (auto* registry = services.Get<engine::AutomationRegistry>()) RegisterGameAutomation(scene, *registry);
}

void RegisterGameAutomation(engine::Scene& scene, engine::AutomationRegistry& registry) {
    RegisterPlatformAutomation(scene, registry);
    RegisterAdsAutomation(scene, registry);
    RegisterSessionAutomation(scene, registry);
    RegisterGameplayAutomation(registry);
    RegisterVehiclesAutomation(registry);
    RegisterScreensAutomation(scene, registry);
}

}  // namespace game
