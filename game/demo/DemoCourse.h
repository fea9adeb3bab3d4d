#pragma once
// The physics test course, assets/Demo/Course.json: a triangle-mesh ground, a 15 degree ramp beside a
// straight road with five checkpoint triggers, four coin triggers and a finish zone (10 triggers), a wall
// across the road's end, 200 crates around it as scenery, and the car "Car" (tagged "Player") at the
// start facing +Z, each with the mesh or sprite that shows it. Objects under "Demo Course": "Ground",
// "Ramp", "Checkpoint 1".."Checkpoint 5", "Coin 1".."Coin 4", "Finish Zone", "Wall",
// "Crates/Crate 001".."Crates/Crate 200", "Car".

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace demo {

// Builds the course under a root object "Demo Course" and returns that root. The scene needs a
// PhysicsWorld system. Throws engine::SceneDataError when the course's files are wrong.
engine::GameObject& BuildDemoCourse(engine::Scene& scene);

}  // namespace demo
