#pragma once
// The level being played and the vehicle's hit points as scripts read them: state().level, and its
// course: state().course.

namespace engine {
class AutomationRegistry;
}

namespace game {

void RegisterGameplayAutomation(engine::AutomationRegistry& registry);

}  // namespace game
