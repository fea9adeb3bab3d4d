/*
 * Widens a camera's vertical field of view on screens narrower than the design, so the horizontal
 * field stays as framed.
 */
#include "game/ui/CameraAspectFit.h"

#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/scenedata/ComponentType.h"

#include <glm/trigonometric.hpp>

#include <cmath>

namespace game {

float CameraAspectFit::FieldOfViewFor(float designFov, float designAspect, float aspect) {
    if (!(aspect > 0.0f) || !(designAspect > 0.0f) || aspect >= designAspect) return designFov;
    // tan(half vertical) * aspect is the tangent of half the horizontal field, held constant here.
    // A 60 degree design at 16:9 shown at 4:3 gives 0.577 * 1.333 = 0.770, about 75 degrees.
    const float tanHalf = std::tan(glm::radians(designFov) * 0.5f) * designAspect / aspect;
    return glm::degrees(2.0f * std::atan(tanHalf));
}

// Every frame, as the window may be turned or resized while the garage is shown.
void CameraAspectFit::LateUpdate() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    const engine::Input* input = scene().GetSystem<engine::Input>();
    if (!camera || !input || input->screenHeight() <= 0) return;
    const float aspect = static_cast<float>(input->screenWidth()) / static_cast<float>(input->screenHeight());
    camera->fieldOfView = FieldOfViewFor(designFieldOfView, designAspect, aspect);
}

CD_REGISTER_COMPONENT(CameraAspectFit);

}  // namespace game
