#pragma once
// What automation scripts see of physics: state().physics with the tagged bodies and the trigger and
// collision events since the previous look, and the verbs drive(...) and teleport(...).
//
// state().physics = {
//   bodies = { {name, path, tag, position = {x, y, z}, heading (degrees), velocity = {x, y, z} (m/s),
//               speed (m/s; a vehicle's signed forward speed), vehicle (bool),
//               and for vehicles: inputs = {throttle, steer, brake, handbrake}, grounded_wheels}, ... },
//   events = { {kind = "trigger_enter" | "trigger_exit" | "collision_enter", a, b, impulse = {x, y, z} (N*s),
//               relative_speed (m/s), step}, ... },
//   steps, dropped_events }
// Only objects whose tag is not "Untagged" are listed. Reading the state takes the events: each event is
// reported once, at most the newest 256 per look; dropped_events counts the older ones lost since the
// world was made.
//
// drive(name, throttle, steer, brake, handbrake): sets a vehicle's inputs (missing ones read 0); they hold
//   until changed.
// teleport(name, x, y, z[, heading]): moves an object (metres; heading in degrees, kept when missing) and
//   stops its body.

namespace engine {

class AutomationRegistry;
class Scene;

// Registers the "physics" section and the drive and teleport verbs; the scene's PhysicsWorld is looked up
// on each call, so it may be added later.
void RegisterPhysicsAutomation(Scene& scene, AutomationRegistry& registry);

}  // namespace engine
