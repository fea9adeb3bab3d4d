#pragma once
// Keeps the garage's showroom framed on any screen: the camera's field of view is vertical, so on a
// screen narrower than the design (a portrait phone) the car would fill it and leave its edges. This
// widens the vertical field there so the horizontal field stays the one the showroom was framed for.

#include "engine/core/Component.h"
#include "engine/io/RecordFields.h"

namespace game {

class ShowroomCameraFit : public engine::Component {
  public:
    // The camera's vertical field of view (degrees) on a screen of designAspect (width / height) or wider.
    float designFieldOfView = 42.0f;
    float designAspect = 16.0f / 9.0f;

    void LateUpdate() override;

    // The vertical field of view for a screen of aspect (width / height).
    static float FieldOfViewFor(float designFov, float designAspect, float aspect);

    CD_FIELDS(ShowroomCameraFit, designFieldOfView, designAspect)
};

}  // namespace game
