#include "game/scene/GameInstall.h"

#include "engine/automation/AutomationRegistry.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/io/Paths.h"
#include "engine/io/Settings.h"
#include "engine/scenedata/TypeRegistry.h"
#include "game/core/CoreTypes.h"
#include "game/ads/AdNetworkSetup.h"
#include "game/ads/AdsAutomation.h"
#include "game/ads/AdsTypes.h"
#include "game/platform/PlatformAutomation.h"
#include "game/platform/PlatformServices.h"
#include "sdk/android/AndroidHost.h"

namespace game {

void RegisterGameTypes() {
    // Each subsystem's classes join here as they are declared.
    engine::TypeRegistry::Global().RegisterModule("core", RegisterCoreTypes);
    engine::TypeRegistry::Global().RegisterModule("ads", RegisterAdsTypes);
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
    AddPlatformServices(scene.CreateObject("FirebaseManager"));
    if (auto* registry = services.Get<engine::AutomationRegistry>()) RegisterGameAutomation(scene, *registry);
}

void RegisterGameAutomation(engine::Scene& scene, engine::AutomationRegistry& registry) {
    RegisterPlatformAutomation(scene, registry);
    RegisterAdsAutomation(scene, registry);
}

}  // namespace game
