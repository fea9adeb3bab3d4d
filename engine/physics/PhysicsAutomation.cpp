#include "engine/physics/PhysicsAutomation.h"

#include "engine/automation/AutomationError.h"
#include "engine/automation/AutomationRegistry.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleController.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>

namespace engine {
namespace {

using nlohmann::json;

json Vec(const glm::vec3& v) {
    return json::array({v.x, v.y, v.z});
}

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

GameObject& ObjectArg(Scene& scene, const json& args, const char* verb) {
    if (args.empty() || !args[0].is_string())
        throw AutomationError(std::string(verb) + ": the first argument must be an object's name");
    const std::string name = args[0].get<std::string>();
    GameObject* object = scene.Find(name);
    if (!object) object = scene.FindByPath(name);
    if (!object) throw AutomationError(std::string(verb) + ": no object named \"" + name + "\"");
    return *object;
}

float NumberArg(const json& args, std::size_t index, const char* verb, const char* what, float fallback) {
    if (index >= args.size() || args[index].is_null()) return fallback;
    // Past float range a finite double would still reach Bullet as infinity.
    if (!args[index].is_number() ||
        !(std::fabs(args[index].get<double>()) <= std::numeric_limits<float>::max()))
        throw AutomationError(std::string(verb) + ": " + what + " must be a finite number");
    return args[index].get<float>();
}

}  // namespace

void RegisterPhysicsAutomation(Scene& scene, AutomationRegistry& registry) {
    registry.AddSection("physics", [&scene]() {
        json bodies = json::array();
        json events = json::array();
        json out = {{"steps", 0}, {"dropped_events", 0}};
        if (PhysicsWorld* world = scene.GetSystem<PhysicsWorld>()) {
            for (GameObject* object : world->BodyObjects()) {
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

    registry.AddVerb(
        "drive", "drive(name, throttle, steer, brake, handbrake)", [&scene](const json& args) -> json {
            GameObject& object = ObjectArg(scene, args, "drive");
            auto* vehicle = object.GetComponent<VehicleController>();
            if (!vehicle) throw AutomationError("drive: \"" + object.name() + "\" has no VehicleController");
            vehicle->throttleInput = NumberArg(args, 1, "drive", "throttle", 0.0f);
            vehicle->steerInput = NumberArg(args, 2, "drive", "steer", 0.0f);
            vehicle->brakeInput = NumberArg(args, 3, "drive", "brake", 0.0f);
            vehicle->handbrakeInput = NumberArg(args, 4, "drive", "handbrake", 0.0f);
            return nullptr;
        });

    registry.AddVerb("teleport", "teleport(name, x, y, z[, heading])", [&scene](const json& args) -> json {
        GameObject& object = ObjectArg(scene, args, "teleport");
        if (args.size() < 4) throw AutomationError("teleport: needs a name and x, y, z");
        const glm::vec3 position(NumberArg(args, 1, "teleport", "x", 0.0f),
                                 NumberArg(args, 2, "teleport", "y", 0.0f),
                                 NumberArg(args, 3, "teleport", "z", 0.0f));
        const float heading = NumberArg(args, 4, "teleport", "heading", object.transform().heading());
        object.transform().SetPositionAndRotation(
            position, glm::angleAxis(glm::radians(heading), glm::vec3(0.0f, 1.0f, 0.0f)));
        if (auto* rb = object.GetComponent<Rigidbody>()) {
            rb->SetVelocity(glm::vec3(0.0f));
            rb->SetAngularVelocity(glm::vec3(0.0f));
        }
        return nullptr;
    });
}

}  // namespace engine
