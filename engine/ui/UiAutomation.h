#pragma once
// Automation verbs for the UI and device input, and the state().ui section (documented in the .cpp next
// to each verb). Verbs that press, drag or key advance the scene themselves by calling scene.RunFrame(),
// so call them between frames, never from inside one. Paths are object paths from a root
// ("Canvas/Garage/Buy"); a path that does not resolve is an AutomationError.

namespace engine {

class AutomationRegistry;
class Scene;

void RegisterUiAutomation(Scene& scene, AutomationRegistry& registry);

}  // namespace engine
