#pragma once
// What automation scripts see of the platform services and the verbs that steer the outside stand-ins:
// state().analytics, state().device, analytics_* verbs and bridge(operation, ...).

namespace engine {
class AutomationRegistry;
class Scene;
}  // namespace engine

namespace game {

// Adds the "analytics" and "device" sections and the platform verbs to registry; the scene gives the
// preferences store and the stand-ins (sdk::AnalyticsService, sdk::AndroidHost) from its services.
void RegisterPlatformAutomation(engine::Scene& scene, engine::AutomationRegistry& registry);

}  // namespace game
