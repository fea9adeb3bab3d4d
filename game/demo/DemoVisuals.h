#pragma once
// What the demo shows in a window: a lit course of about 200 shapes (ground, road, ramp, translucent
// checkpoint gates, crates, barrels, trees, buildings, a car), a camera and the sun, and a UI canvas
// with a panel (title, wrapped text with a colour tag, stars) and the button "Canvas/Panel/Button",
// whose click logs "demo button clicked" and plays assets/sounds/click.wav. Objects the physics demo
// course already made ("Ground", "Ramp", "Checkpoint 1".."Checkpoint 5", "Wall", "Car") get meshes
// that match their colliders instead of duplicates.

namespace engine {
class Scene;
}

namespace demo {

// Adds Input, the UI EventSystem and headless audio when the scene has none, then the visuals.
void BuildDemoVisuals(engine::Scene& scene);

}  // namespace demo
