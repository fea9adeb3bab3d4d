/*
 * Builds a JSON snapshot of the driving controls, following the input from the stored values
 * through the wheel and the scheme to the vehicle's own inputs. The sources are looked up afresh
 * at each call and only read. When the store exists, the other keys are present too, with null
 * standing for a source that is missing.
 */
#include "game/vehicles/DrivingInputAutomation.h"

#include "engine/automation/AutomationRegistry.h"
#include "engine/physics/VehicleController.h"
#include "engine/io/RecordFields.h"
#include "game/core/SaveDataManager.h"
#include "game/vehicles/InputControlManager.h"
#include "game/vehicles/SteeringWheelInput.h"
#include "game/vehicles/VehicleControlManager.h"
#include "game/vehicles/VehicleManager.h"

#include <nlohmann/json.hpp>

#include <string>

namespace game {
namespace {

using nlohmann::json;

json DrivingInput() {
    const InputControlManager* store = InputControlManager::Instance.Get();
    // Without the store this is the whole answer, so a reader has to test present before using
    // other keys.
    if (!store) return json{{"present", false}};
    using Input = InputControlManager::Input;
    json out{{"present", true},
             {"Acceleration", store->GetValue(Input::Acceleration)},
             {"Rotate", store->GetValue(Input::Rotate)}};
    const SteeringWheelInput* wheel = store->steeringWheelInput.Get();
    out["wheel"] = wheel ? json{{"angle", wheel->wheelAngle}, {"held", wheel->wheelBeingHeld}} : json();
    const SaveDataManager* save = SaveDataManager::Instance.Get();
    // The scheme goes out as the enumerator's name, so renaming an enumerator changes what scripts
    // read.
    out["scheme"] = save ? json(std::string(engine::EnumName(save->settings.inputMethod))) : json();
    const VehicleControlManager* control = VehicleControlManager::Instance.Get();
    // Both branches of the conditional must have one type, hence the explicit json around the
    // value.
    out["continuous"] = control ? json(control->continuousForwardAndReverse) : json();
    out["steerInput"] = control ? json(control->steerInput()) : json();
    const VehicleManager* roster = VehicleManager::Instance.Get();
    const engine::VehicleController* vehicle = roster ? roster->currentVehicleController.Get() : nullptr;
    out["vehicle"] = vehicle ? json{{"steer", vehicle->steerInput},
                                    {"throttle", vehicle->throttleInput},
                                    {"brake", vehicle->brakeInput},
                                    {"handbrake", vehicle->handbrakeInput}}
                             : json();
    return out;
}

}  // namespace

void RegisterDrivingInputAutomation(engine::AutomationRegistry& registry) {
    // The lambda captures nothing, so the registered section holds no pointer to a scene object
    // that may be gone later.
    registry.AddSection("input", [] { return DrivingInput(); });
}

}  // namespace game
