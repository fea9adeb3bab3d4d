#pragma once
// Keeps a camera's view framed on any screen: the field of view is vertical, so on a screen narrower than
// the design (a portrait phone) the car would fill it and leave its edges. This widens the vertical
// field there so the horizontal field stays the one the view was framed for (the garage's showroom, the
// chase camera behind the car).

#include "engine/core/Component.h"
#include "engine/io/RecordFields.h"

namespace game {

class CameraWidthFit : public engine::Component {
  public:
    // The camera's vertical field of view (degrees) on a screen of designScreenRatio (width / height) or
    // wider.
    float designFieldOfView = 42.0f;
    float designScreenRatio = 16.0f / 9.0f;

    void LateUpdate() override;

    // The vertical field of view for a screen of that ratio (width / height).
    static float FieldOfViewFor(float designFov, float designScreenRatio, float ratio);

    CD_FIELDS(CameraWidthFit, designFieldOfView, designScreenRatio)
};

}  // namespace game
