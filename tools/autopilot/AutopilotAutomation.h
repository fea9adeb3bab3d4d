#pragma once
// The autopilot for scripts: the verb autopilot(options) and the section state().autopilot.

namespace engine {
class AutomationRegistry;
class Scene;
}  // namespace engine

namespace autopilot {

void RegisterAutopilotAutomation(engine::Scene& scene, engine::AutomationRegistry& registry);

// Registers the verb and the section with the scene's automation registry, if it has one.
void Install(engine::Scene& scene);

}  // namespace autopilot
