/*
 * Reads the scene's real time once and hands that same value to the analytics service and the
 * Android device, skipping whichever is not registered.
 */
#include "game/platform/PlatformClockSystem.h"

#include "engine/core/Scene.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/android/AndroidHost.h"

namespace game {

void PlatformClockSystem::OnAfterUpdate(engine::Scene& scene) {
    const double now = scene.time().realtimeSinceStartup();
    if (auto* service = scene.services().Get<sdk::AnalyticsService>()) service->AdvanceTime(now);
    if (auto* host = scene.services().Get<sdk::AndroidHost>()) host->device().AdvanceTime(now);
}

}  // namespace game
