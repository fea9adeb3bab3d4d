/*
 * Sets a camera's vertical field of view each frame from the screen's ratio, leaving the design
 * value on wide screens.
 */
#include "game/ui/CameraWidthFit.h"

#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/scenedata/ComponentType.h"

#include <glm/trigonometric.hpp>

#include <cmath>

namespace game {

float CameraWidthFit::FieldOfViewFor(float designFov, float designScreenRatio, float ratio) {
    // Written as negated comparisons so that NaN also falls back to the design value, and the
    // division below never sees a zero ratio.
    if (!(ratio > 0.0f) || !(designScreenRatio > 0.0f) || ratio >= designScreenRatio) return designFov;
    // With the defaults, 42 degrees at 16:9, a 9:16 phone gives 0.384 * 3.16 = 1.213, about 101
    // degrees.
    const float tanHalf = std::tan(glm::radians(designFov) * 0.5f) * designScreenRatio / ratio;
    return glm::degrees(2.0f * std::atan(tanHalf));
}

// Every frame, as the window may be turned or resized while the garage is shown.
void CameraWidthFit::LateUpdate() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    const engine::Input* input = scene().GetSystem<engine::Input>();
    if (!camera || !input || input->screenHeight() <= 0) return;
    const float ratio = static_cast<float>(input->screenWidth()) / static_cast<float>(input->screenHeight());
    // Computed from the design value, not the camera's current one, so the widening doesn't add up
    // over frames.
    camera->fieldOfView = FieldOfViewFor(designFieldOfView, designScreenRatio, ratio);
}

CD_REGISTER_COMPONENT(CameraWidthFit);

}  // namespace game
