#pragma once
// The on-screen steering wheel: a finger turns it round its centre, up to maximumSteeringAngle each way,
// and a released wheel returns to centre on scaled time. The wheel scheme steers with GetClampedValue.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"

#include <glm/vec2.hpp>

namespace engine {
class RectTransform;
struct PointerEventData;
}  // namespace engine

namespace game {

class SteeringWheelInput : public engine::Component {
  public:
    // A touch this close to the centre (screen pixels) does not turn the wheel: its angle is unsteady.
    static constexpr float kDeadRadius = 20.0f;

    // The wheel image that is touched and rotated.
    engine::Weak<engine::RectTransform> UIElement;
    // The wheel's centre on screen (pixels), taken at each press.
    glm::vec2 centerPoint{0.0f};
    float maximumSteeringAngle = 200.0f;
    // Degrees per second of scaled time at which a released wheel returns to centre.
    float wheelReleasedSpeed = 200.0f;
    // Degrees, positive clockwise (steer right).
    float wheelAngle = 0.0f;
    // Angle of the touch at the previous pointer event.
    float wheelPrevAngle = 0.0f;
    bool wheelBeingHeld = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    // wheelAngle / maximumSteeringAngle: -1..1.
    float GetClampedValue() const;
    float GetAngle() const { return wheelAngle; }
    // Let go and centred.
    void ResetWheelPosition();

    // The pointer events of the wheel image (public so a test can drive them without a canvas).
    void OnPress(const engine::PointerEventData& event);
    void OnDrag(const engine::PointerEventData& event);
    void OnRelease(const engine::PointerEventData& event);

  private:
    // Degrees (0..180) between the screen's up direction and the touch seen from the centre.
    float TouchAngle(glm::vec2 screen) const;
    void Turn(glm::vec2 screen);

    engine::Subscription _onDown;
    engine::Subscription _onDrag;
    engine::Subscription _onUp;

  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<SteeringWheelInput>& type);
    CD_FIELDS(SteeringWheelInput, UIElement, centerPoint, maximumSteeringAngle, wheelReleasedSpeed, wheelAngle,
              wheelPrevAngle, wheelBeingHeld)
};

}  // namespace game
