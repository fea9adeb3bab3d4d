#pragma once
// The scene the app runs until the game scene exists: a probe for routines and time, a physics course
// and lit shapes with a small UI panel.

namespace engine {
class AutomationRegistry;
class Scene;
}  // namespace engine

namespace demo {

void BuildDemoScene(engine::Scene& scene, engine::AutomationRegistry& registry);

}  // namespace demo
