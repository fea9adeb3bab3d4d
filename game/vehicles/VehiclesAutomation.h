#pragma once
// The vehicle roster, the chase camera and the driving controls as scripts read them: state().vehicles,
// state().camera, state().input.

namespace engine {
class AutomationRegistry;
}

namespace game {

void RegisterVehiclesAutomation(engine::AutomationRegistry& registry);

}  // namespace game
