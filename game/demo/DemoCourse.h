#pragma once
// A physics test course: a triangle-mesh ground, a 15 degree ramp beside a straight road with five
// checkpoint triggers, four coin triggers and a finish zone (10 triggers), a wall across the road's end,
// 200 crates around it as scenery, and the car "Car" (tagged "Player") at the start facing +Z. Physics
// only: renderers find the objects by name ("Ground", "Ramp", "Checkpoint 1".."Checkpoint 5",
// "Coin 1".."Coin 4", "Finish Zone", "Wall", "Crate 001".."Crate 200", "Car").

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace demo {

// Builds the course under a root object "Demo Course" and returns that root. The scene needs a
// PhysicsWorld system.
engine::GameObject& BuildDemoCourse(engine::Scene& scene);

}  // namespace demo
