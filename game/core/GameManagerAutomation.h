#pragma once
// The session and the saved records as scripts read them: state().session and state().records.

namespace engine {
class AutomationRegistry;
class Scene;
}  // namespace engine

namespace game {

void RegisterSessionAutomation(engine::Scene& scene, engine::AutomationRegistry& registry);

}  // namespace game
