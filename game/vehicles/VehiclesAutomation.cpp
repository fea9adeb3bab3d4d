/*
 * Reads the vehicle roster and its chase camera into JSON for scripts, changing neither. Each read
 * finds the roster through VehicleManager::Instance and follows its weak links from there, so
 * nothing is kept between calls. A missing roster or camera gives an object holding just present:
 * false, which a script should test before it uses other keys.
 */
#include "game/vehicles/VehiclesAutomation.h"

#include "engine/automation/AutomationRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/VehicleController.h"
#include "game/vehicles/DrivingInputAutomation.h"
#include "game/vehicles/VehicleCameraController.h"
#include "game/vehicles/VehicleInfo.h"
#include "game/vehicles/VehicleManager.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {

using nlohmann::json;

json Vehicles() {
    const VehicleManager* roster = VehicleManager::Instance.Get();
    if (!roster) return json{{"present", false}};
    json list = json::array();
    json unlocked = json::array();
    for (std::size_t i = 0; i < roster->vehicles.size(); ++i) {
        const VehicleInfo* vehicle = roster->vehicles[i].Get();
        const int id = static_cast<int>(i);
        const bool owned = roster->IsVehicleUnlocked(id);
        if (owned) unlocked.push_back(id);
        // A vehicle that is gone still takes its place as null, so the array index stays equal to
        // the id: with the middle one of three gone, the list is entry 0, null, entry 2.
        if (!vehicle) {
            list.push_back(nullptr);
            continue;
        }
        const engine::VehicleController* controller = vehicle->controller.Get();
        // A vehicle without a controller is still listed, with a null object and active false.
        list.push_back(json{{"id", id},
                            {"model", vehicle->model},
                            {"required", std::string(engine::EnumName(vehicle->required))},
                            {"amount", vehicle->amount},
                            {"price", vehicle->GetPrice()},
                            {"unlocked", owned},
                            {"object", controller ? json(controller->gameObject().path()) : json()},
                            {"active", controller && controller->gameObject().activeInHierarchy()}});
    }
    return json{{"present", true},
                {"selected", roster->SelectedVehicleId},
                {"driven", roster->DrivenVehicleId()},
                {"defaultCarId", roster->defaultCarId},
                {"unlocked", unlocked},
                {"roster", list}};
}

json Camera() {
    const VehicleManager* roster = VehicleManager::Instance.Get();
    // No roster and no live camera both end as a null chase, so one test covers the two.
    const VehicleCameraController* chase = roster ? roster->cameraController.Get() : nullptr;
    if (!chase) return json{{"present", false}};
    const engine::Transform& self = chase->transform();
    const glm::vec3 p = self.position();
    const engine::GameObject* target = chase->target.Get();
    return json{{"present", true},
                {"mode", std::string(engine::EnumName(chase->mode))},
                {"position", json::array({p.x, p.y, p.z})},
                {"heading", self.heading()},
                {"target", target ? json(target->path()) : json()},
                {"enabled", chase->isActiveAndEnabled()}};
}

}  // namespace

// The lambdas look the roster up when they run, so these two sections can be registered before it
// exists.
void RegisterVehiclesAutomation(engine::AutomationRegistry& registry) {
    registry.AddSection("vehicles", [] { return Vehicles(); });
    registry.AddSection("camera", [] { return Camera(); });
    RegisterDrivingInputAutomation(registry);
}

}  // namespace game
