/*
 * Exposes physics to automation as JSON: a "physics" section that reports bodies and events, and
 * the verbs drive and teleport that act on objects. Registration only stores the lambdas; they
 * look up the world and objects anew on each call. They hold the scene by reference, so it must
 * outlive their use by the registry.
 */
#include "engine/physics/PhysicsAutomation.h"

#include "engine/automation/AutomationRegistry.h"
#include "engine/automation/VerbArgs.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleController.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <string>

namespace engine {
namespace {

using nlohmann::json;

json Vec(const glm::vec3& v) {
    return json::array({v.x, v.y, v.z});
}

// "speed" comes from ForwardSpeed for a vehicle and is the length of the velocity otherwise: (3,
// 0, 4) gives 5. "inputs" and "grounded_wheels" exist only when "vehicle" is true. An object
// without a Rigidbody reports zero velocity.
json BodyState(GameObject& object) {
    json entry = {{"name", object.name()},
                  {"path", object.path()},
                  {"tag", object.tag()},
                  {"position", Vec(object.transform().position())},
                  {"heading", object.transform().heading()}};
    const Rigidbody* rb = object.GetComponent<Rigidbody>();
    const glm::vec3 velocity = rb ? rb->velocity() : glm::vec3(0.0f);
    entry["velocity"] = Vec(velocity);
    const auto* vehicle = object.GetComponent<VehicleController>();
    entry["vehicle"] = vehicle != nullptr;
    if (vehicle) {
        entry["speed"] = vehicle->ForwardSpeed();
        entry["inputs"] = {{"throttle", vehicle->throttleInput},
                           {"steer", vehicle->steerInput},
                           {"brake", vehicle->brakeInput},
                           {"handbrake", vehicle->handbrakeInput}};
        entry["grounded_wheels"] = vehicle->groundedWheels();
    } else {
        entry["speed"] = glm::length(velocity);
    }
    return entry;
}

json EventState(const PhysicsEvent& e) {
    return {{"kind", e.kind},
            {"a", e.a},
            {"b", e.b},
            {"impulse", Vec(e.impulse)},
            {"relative_speed", e.relativeSpeed},
            {"step", e.step}};
}

}  // namespace

void RegisterPhysicsAutomation(Scene& scene, AutomationRegistry& registry) {
    registry.AddSection("physics", [&scene]() {
        json bodies = json::array();
        json events = json::array();
        // Starting values keep the same keys in the output when the scene has no PhysicsWorld; the
        // lists are then empty.
        json out = {{"steps", 0}, {"dropped_events", 0}};
        if (PhysicsWorld* world = scene.GetSystem<PhysicsWorld>()) {
            for (GameObject* object : world->BodyObjects()) {
                // A tag is what gets a body into the report; untagged ones are left out.
                if (!object->CompareTag("Untagged")) bodies.push_back(BodyState(*object));
            }
            for (const PhysicsEvent& e : world->TakeEvents()) events.push_back(EventState(e));
            out["steps"] = world->stepCount();
            out["dropped_events"] = world->droppedEventCount();
        }
        out["bodies"] = std::move(bodies);
        out["events"] = std::move(events);
        return out;
    });

    // Objects are found by name first, then by path; inputs left out read 0.
    registry.AddVerb("drive", "drive(name, throttle, steer, brake, handbrake)", [&scene](const VerbArgs& a) {
        auto& vehicle =
            a.Component<VehicleController>(0, scene, "VehicleController", VerbArgs::Lookup::NameOrPath);
        // Each call sets all four inputs, so a drive with only throttle 1 also releases steering,
        // brake and handbrake.
        vehicle.throttleInput = a.OptFloat(1).value_or(0.0f);
        vehicle.steerInput = a.OptFloat(2).value_or(0.0f);
        vehicle.brakeInput = a.OptFloat(3).value_or(0.0f);
        vehicle.handbrakeInput = a.OptFloat(4).value_or(0.0f);
        return json();
    });

    registry.AddVerb("teleport", "teleport(name, x, y, z[, heading])", [&scene](const VerbArgs& a) {
        GameObject& object = a.Object(0, scene, VerbArgs::Lookup::NameOrPath);
        const glm::vec3 position(a.Float(1), a.Float(2), a.Float(3));
        // Degrees about the y axis. The new rotation is built from heading alone, so pitch and
        // roll are dropped even when the argument is left out: a tipped object ends upright.
        const float heading = a.OptFloat(4).value_or(object.transform().heading());
        object.transform().SetPositionAndRotation(
            position, glm::angleAxis(glm::radians(heading), glm::vec3(0.0f, 1.0f, 0.0f)));
        if (auto* rb = object.GetComponent<Rigidbody>()) {
            // Without this the body would carry its old motion on from the new place.
            rb->SetVelocity(glm::vec3(0.0f));
            rb->SetAngularVelocity(glm::vec3(0.0f));
        }
        return json();
    });
}

}  // namespace engine
