#pragma once
// The scene the app runs until the game scene exists, read from assets/Scenes/Demo.json: the physics
// course (see DemoCourse.h) dressed with meshes, the road, scenery, a camera and the sun, and a UI canvas
// with a panel (title, wrapped text with a colour tag, stars) and the button "Canvas/Panel/Button", whose
// click logs "demo button clicked" and plays assets/sounds/click.wav, beside HUD panels.

#include <memory>

namespace engine {
class Scene;
class TemplateLoader;
}  // namespace engine

namespace demo {

// Adds Input, the UI EventSystem, physics and headless audio when the scene has none, then the demo.
// Throws engine::SceneDataError when the demo's files are wrong.
void BuildDemoScene(engine::Scene& scene);

// Prepares scene for the demo's templates: the engine's and the demo's component classes, the builders
// of DemoTemplates.h and the template files of the assets folder, through the returned loader.
std::shared_ptr<engine::TemplateLoader> UseDemoTemplates(engine::Scene& scene);

}  // namespace demo
