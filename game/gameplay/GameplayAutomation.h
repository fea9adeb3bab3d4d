#pragma once
// The level being played and the vehicle's hit points as scripts read them: state().level.

namespace engine {
class AutomationRegistry;
}

namespace game {

void RegisterGameplayAutomation(engine::AutomationRegistry& registry);

}  // namespace game
