#pragma once
// The vehicle roster and the chase camera as scripts read them: state().vehicles and state().camera.

namespace engine {
class AutomationRegistry;
}

namespace game {

void RegisterVehiclesAutomation(engine::AutomationRegistry& registry);

}  // namespace game
