#pragma once
// The driving controls as scripts read them: state().input.

namespace engine {
class AutomationRegistry;
}

namespace game {

void RegisterDrivingInputAutomation(engine::AutomationRegistry& registry);

}  // namespace game
