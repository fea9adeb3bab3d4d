#pragma once
// The vehicle roster and the driving controls as scripts read them: state().vehicles, state().input.

namespace engine {
class AutomationRegistry;
}

namespace game {

void RegisterVehiclesAutomation(engine::AutomationRegistry& registry);

}  // namespace game
