#pragma once
// The vehicle roster as scripts read it: state().vehicles.

namespace engine {
class AutomationRegistry;
}

namespace game {

void RegisterVehiclesAutomation(engine::AutomationRegistry& registry);

}  // namespace game
