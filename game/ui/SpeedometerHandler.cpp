/*
 * Turns the current vehicle's forward speed into a needle angle. Update takes the speed each
 * frame, drops its sign, scales it to dial units and passes it to SetRotation, which does all the
 * turning; OnEnable uses the same path to put the needle at rest.
 */
#include "game/ui/SpeedometerHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/VehicleController.h"
#include "engine/scenedata/ComponentType.h"
#include "game/core/GameManager.h"
#include "game/vehicles/VehicleManager.h"

#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>

namespace game {

void SpeedometerHandler::Awake() {
    // The negated test also catches NaN, which a plain "maxSpeed <= 0" would let through.
    if (!(maxSpeed > 0.0f)) {
        engine::Log::Error("SpeedometerHandler on '{}': maxSpeed must be greater than 0 (it is {}); the needle "
                           "stays at rest",
                           gameObject().path(), maxSpeed);
    }
}

void SpeedometerHandler::OnEnable() {
    SetRotation(0.0f);
}

void SpeedometerHandler::Update() {
    // Outside a level the needle keeps its last angle until the component is enabled again or a
    // level runs.
    if (!GameManager::InLevel()) return;
    const VehicleManager* roster = VehicleManager::Instance.Get();
    const engine::VehicleController* vehicle = roster ? roster->currentVehicleController.Get() : nullptr;
    if (vehicle) SetRotation(std::fabs(vehicle->ForwardSpeed() * kDialUnitsPerMetrePerSecond));
}

void SpeedometerHandler::SetRotation(float speed) {
    engine::GameObject* pointer = needle.Get();
    if (!pointer) return;
    // A dial without a full scale cannot place any speed: the needle rests rather than turning by NaN.
    const float fraction = maxSpeed > 0.0f ? std::clamp(speed, 0.0f, maxSpeed) / maxSpeed : 0.0f;
    // With the default fields, 110 of 220 units gives fraction 0.5 and 146.5 - 231.5 * 0.5 = 30.75
    // degrees; 220 gives -85.
    const float angle = zeroSpeedRotation - (zeroSpeedRotation - maxSpeedRotation) * fraction;
    pointer->transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
}

CD_REGISTER_COMPONENT(SpeedometerHandler);

void SpeedometerHandler::Describe(engine::ComponentType<SpeedometerHandler>& type) {
    type.Operation("SetRotation", &SpeedometerHandler::SetRotation);
}

}  // namespace game
