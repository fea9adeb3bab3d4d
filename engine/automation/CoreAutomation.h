#pragma once
// Automation verbs of the scene itself: time scale, quitting, the objects present.

namespace engine {

class AutomationRegistry;
class Scene;

void RegisterCoreAutomation(Scene& scene, AutomationRegistry& registry);

}  // namespace engine
