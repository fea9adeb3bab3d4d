/*
 * Decides when the vehicle has parked in the finish zone and then reports the level complete.
 * Awake gathers the sprites and derives the accepted area from the box; OnTriggerStay then checks
 * position, checkpoints and speed in that order, painting the markings to match. Time adds up only
 * in calls that pass all three checks, and reaching the delay calls LevelManager::LevelComplete.
 * OnTriggerExit restores the colour and hides the message.
 */
#include "game/gameplay/LevelFinishPosition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/VehicleController.h"
#include "engine/scenedata/ComponentType.h"
#include "game/gameplay/CheckPoint.h"
#include "game/gameplay/CourseContact.h"
#include "game/gameplay/LevelHandler.h"
#include "game/gameplay/LevelManager.h"
#include "game/vehicles/VehicleManager.h"

#include <cmath>

namespace game {

void LevelFinishPosition::Awake() {
    _sprites.clear();
    for (engine::SpriteRenderer* sprite : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        _sprites.emplace_back(sprite);
    Paint(_defaultColor);
    const engine::BoxCollider* box = GetComponent<engine::BoxCollider>();
    if (!box) {
        engine::Log::Error("LevelFinishPosition '{}': no BoxCollider; the zone can never accept the vehicle",
                           gameObject().name());
        return;
    }
    const glm::vec3 world = box->size() * transform().lossyScale();
    // A quarter of the full width to each side of the centre makes the middle half: a box 4 wide
    // at scale 2 spans 8, so the radius is 2. The absolute value keeps the radius positive under a
    // mirrored scale.
    _accuracyRadiusX = std::fabs(world.x) * 0.25f;
    _accuracyRadiusZ = std::fabs(world.z) * 0.25f;
}

void LevelFinishPosition::OnEnable() {
    _triggered = false;
}

// A gap anywhere between the level manager and the checkpoint counts as not passed, so a level
// without a last checkpoint cannot be finished here.
bool LevelFinishPosition::LastCheckPointPassed() {
    const LevelManager* levels = LevelManager::Instance.Get();
    const LevelHandler* level = levels ? levels->currentLevelHandler.Get() : nullptr;
    const CheckPoint* last = level ? level->lastCheckPoint.Get() : nullptr;
    return last && last->checkPointChecked;
}

void LevelFinishPosition::OnTriggerStay(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    const glm::vec3 at = other.transform().position();
    const glm::vec3 centre = transform().position();
    const bool passed = LastCheckPointPassed();
    // The comparisons are strict, so a radius of zero accepts no position at all.
    if (!(std::fabs(at.x - centre.x) < _accuracyRadiusX && std::fabs(at.z - centre.z) < _accuracyRadiusZ &&
          passed)) {
        Paint(_onEnterColor);
        if (!passed) ShowCourseMessage(kCheckpointsMissing, false, 3.0f);
        return;
    }
    Paint(_onInPositionColor);
    const VehicleManager* roster = VehicleManager::Instance.Get();
    const engine::VehicleController* vehicle = roster ? roster->currentVehicleController.Get() : nullptr;
    // Signed on purpose: rolling backwards counts as standing.
    if (vehicle && vehicle->ForwardSpeed() > kStandingSpeed) return;
    // With a physics step of 0.02 s and the default delay of 0.75 s, the 38th accepted call
    // reaches the delay (0.76).
    _deltaTime += time().fixedDeltaTime();
    if (_deltaTime >= _delayBeforeComplete && !_triggered) {
        // Set before the call, so later steps in the zone do not report the same finish again.
        _triggered = true;
        if (LevelManager* levels = LevelManager::Instance.Get()) levels->LevelComplete();
    }
}

void LevelFinishPosition::OnTriggerExit(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    Paint(_defaultColor);
    HideCourseMessage();
}

void LevelFinishPosition::Paint(const glm::vec4& color) {
    // Remembered even when the zone has no sprites, so color() tells the zone's state either way.
    painted_ = color;
    for (const auto& entry : _sprites) {
        engine::SpriteRenderer* sprite = entry.Get();
        // OnTriggerStay paints on every call, so sprites that already have the colour are left
        // alone.
        if (sprite && sprite->color() != color) sprite->SetColor(color);
    }
}

CD_REGISTER_COMPONENT(LevelFinishPosition);

}  // namespace game
