#pragma once
// Automation verbs of the scene itself: time scale, quitting, the objects present.

namespace engine {

class AutomationRegistry;
class Scene;

// The largest time scale set_time_scale takes: scaled time must stay finite, and far past the game's
// speed the fixed-step cap drops most of the steps anyway.
inline constexpr float kMaxTimeScale = 100.0f;

void RegisterCoreAutomation(Scene& scene, AutomationRegistry& registry);

}  // namespace engine
