#include "game/platform/PlatformTypes.h"

#include "engine/scenedata/ComponentType.h"
#include "game/platform/FirebaseAnalyticsManager.h"
#include "game/platform/FirebaseManager.h"
#include "game/platform/FirebaseMessagingManager.h"
#include "game/platform/JarLoader.h"

namespace game {

// Registrations of the platform managers, all in this one place.
void RegisterPlatformTypes(engine::TypeRegistry& types) {
    engine::RegisterType<FirebaseManager>(types, "FirebaseManager");
    // The bootstrap adds these itself; they are declared so a scene may name them and inspect sees them.
    engine::RegisterType<FirebaseAnalyticsManager>(types, "FirebaseAnalyticsManager");
    engine::RegisterType<FirebaseMessagingManager>(types, "FirebaseMessagingManager");
    // The bridge's switch is process-wide; the scene's value reaches it when the instance wakes.
    engine::RegisterType<JarLoader>(types, "JarLoader")
        .Property(
            "LoggingEnabled", [](const JarLoader& bridge) { return bridge.sceneLogging(); },
            [](JarLoader& bridge, bool on) { bridge.SetSceneLogging(on); });
}

}  // namespace game
