#pragma once
// The speedometer's needle: turns it from its rest angle to its full-scale angle as the current
// vehicle's speed (either way) grows, while a level is in game.

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"

namespace game {

class SpeedometerHandler : public engine::Component {
  public:
    // Dial units shown for one metre a second of forward speed.
    static constexpr float kDialUnitsPerMetrePerSecond = 3.5f;

    // Needle angles in degrees about its z axis: at maxSpeed and above, and at rest.
    float maxSpeedRotation = -85.0f;
    float zeroSpeedRotation = 146.5f;
    // Full scale in dial units; must be greater than 0.
    float maxSpeed = 220.0f;
    engine::Weak<engine::GameObject> needle;

    // Points the needle at speed (dial units), clamped to the dial.
    void SetRotation(float speed);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<SpeedometerHandler>& type);
    CD_FIELDS(SpeedometerHandler, maxSpeedRotation, zeroSpeedRotation, maxSpeed, needle)
};

}  // namespace game
