#pragma once
// The ads in automation scripts: state().ads (the manager's slots, the banner overlay, what the network
// has on screen and the events raised) and the verbs ads_outcome, ads_finish, ads_close and
// ads_reachable (docs/automation.md).

namespace engine {
class AutomationRegistry;
class Scene;
}  // namespace engine

namespace game {

void RegisterAdsAutomation(engine::Scene& scene, engine::AutomationRegistry& registry);

}  // namespace game
