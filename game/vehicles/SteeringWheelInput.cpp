#include "game/vehicles/SteeringWheelInput.h"

#include "engine/core/GameObject.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/ui/PointerEventForwarder.h"
#include "engine/ui/RectTransform.h"
#include "game/vehicles/InputControlManager.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace game {

// The store may name its wheel in its own scene data; the HUD's wheel lives in another template, so it
// introduces itself.
void SteeringWheelInput::Awake() {
    if (InputControlManager* store = InputControlManager::Instance.Get()) {
        if (!store->steeringWheelInput) store->steeringWheelInput = *this;
    }
}

void SteeringWheelInput::Start() {
    engine::RectTransform* image = UIElement.Get();
    if (!image) return;
    engine::GameObject& object = image->gameObject();
    auto* forwarder = object.GetComponent<engine::PointerEventForwarder>();
    if (!forwarder) forwarder = &object.AddComponent<engine::PointerEventForwarder>();
    _onDown = forwarder->onPointerDown.Subscribe(*this, &SteeringWheelInput::OnPress);
    _onDrag = forwarder->onDrag.Subscribe(*this, &SteeringWheelInput::OnDrag);
    _onUp = forwarder->onPointerUp.Subscribe(*this, &SteeringWheelInput::OnRelease);
}

void SteeringWheelInput::Update() {
    if (!wheelBeingHeld && wheelAngle != 0.0f) {
        const float step = wheelReleasedSpeed * time().deltaTime();
        if (std::abs(step) > std::abs(wheelAngle)) {
            wheelAngle = 0.0f;
        } else {
            wheelAngle -= std::copysign(step, wheelAngle);
        }
    }
    // The wheel's object carries the HUD's size and hand mirroring in its x scale; the drawn turn
    // follows both.
    if (engine::RectTransform* image = UIElement.Get())
        image->SetLocalRotation(-wheelAngle * transform().localScale().x);
}

float SteeringWheelInput::GetClampedValue() const {
    return maximumSteeringAngle != 0.0f ? wheelAngle / maximumSteeringAngle : 0.0f;
}

void SteeringWheelInput::ResetWheelPosition() {
    wheelBeingHeld = false;
    wheelAngle = 0.0f;
}

void SteeringWheelInput::OnPress(const engine::PointerEventData& event) {
    wheelBeingHeld = true;
    if (const engine::RectTransform* image = UIElement.Get()) centerPoint = image->ScreenPosition();
    wheelPrevAngle = TouchAngle(event.position);
}

void SteeringWheelInput::OnDrag(const engine::PointerEventData& event) {
    Turn(event.position);
}

void SteeringWheelInput::OnRelease(const engine::PointerEventData& event) {
    Turn(event.position);
    wheelBeingHeld = false;
}

float SteeringWheelInput::TouchAngle(glm::vec2 screen) const {
    const glm::vec2 offset = screen - centerPoint;
    const float length = glm::length(offset);
    if (length <= 0.0f) return 0.0f;
    // Screen y grows downwards, so up is (0, -1).
    const float cosine = std::clamp(-offset.y / length, -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
}

// Both halves measure from the top, so the sign flips on the left half for clockwise to stay positive.
void SteeringWheelInput::Turn(glm::vec2 screen) {
    const float angle = TouchAngle(screen);
    if (glm::length(screen - centerPoint) > kDeadRadius) {
        const float delta = angle - wheelPrevAngle;
        wheelAngle += screen.x > centerPoint.x ? delta : -delta;
    }
    wheelAngle = std::clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
    wheelPrevAngle = angle;
}

CD_REGISTER_COMPONENT(SteeringWheelInput);

void SteeringWheelInput::Describe(engine::ComponentType<SteeringWheelInput>& type) {
    type.Operation("GetClampedValue", &SteeringWheelInput::GetClampedValue)
        .Operation("GetAngle", &SteeringWheelInput::GetAngle)
        .Operation("ResetWheelPosition", &SteeringWheelInput::ResetWheelPosition);
}

}  // namespace game
