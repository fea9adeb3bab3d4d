#pragma once
// Automation verbs of the scene itself: time scale, quitting, the objects present.

namespace engine {
class AutomationRegistry;
class Scene;
}  // namespace engine

namespace app {

void RegisterCoreAutomation(engine::Scene& scene, engine::AutomationRegistry& registry);

}  // namespace app
