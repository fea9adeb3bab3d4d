#pragma once
// The screens as scripts read them: state().screens.

namespace engine {
class AutomationRegistry;
class Scene;
}  // namespace engine

namespace game {

void RegisterScreensAutomation(engine::Scene& scene, engine::AutomationRegistry& registry);

}  // namespace game
