/*
 * Each frame, after the updates, compares the wheels' spring compression between sides and axles,
 * turns the differences into clamped target angles, and eases the object's local rotation towards
 * them from the pose stored in Awake.
 */
#include "engine/physics/VehicleBodyLean.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/math/Rotation.h"
#include "engine/scenedata/ComponentType.h"

#include <algorithm>

namespace engine {

void VehicleBodyLean::Awake() {
    rest_ = transform().localRotation();
}

void VehicleBodyLean::LateUpdate() {
    VehicleController* v = vehicle.Get();
    // The vehicle found is kept, so the search repeats only while there is none.
    if (!v) {
        v = gameObject().GetComponentInParent<VehicleController>();
        vehicle = v;
    }
    if (!v) return;
    // Mean compression of each side and each axle, metres.
    float left = 0.0f, right = 0.0f, front = 0.0f, rear = 0.0f;
    // A wheel at x = 0 counts as right and one at z = 0 as rear.
    int lefts = 0, rights = 0, fronts = 0, rears = 0;
    const VehicleDefinition& d = v->definition();
    for (int i = 0; i < v->wheelCount(); ++i) {
        const glm::vec3& at = d.wheels[static_cast<std::size_t>(i)].position;
        const float compression = d.suspensionRestLength - v->wheel(i).suspensionLength;
        (at.x < 0.0f ? left : right) += compression;
        ++(at.x < 0.0f ? lefts : rights);
        (at.z > 0.0f ? front : rear) += compression;
        ++(at.z > 0.0f ? fronts : rears);
    }
    const auto mean = [](float sum, int n) { return n > 0 ? sum / static_cast<float>(n) : 0.0f; };
    // Mean compressions of 0.05 m left and 0.02 m right at 80 degrees per metre give 2.4 degrees.
    const float wantedRoll =
        std::clamp((mean(left, lefts) - mean(right, rights)) * degreesPerMetre, -maxAngle, maxAngle);
    const float wantedPitch =
        std::clamp((mean(front, fronts) - mean(rear, rears)) * degreesPerMetre, -maxAngle, maxAngle);
    // Clamped so that a long frame lands on the target and does not overshoot it.
    const float t = Clamp01(damping * time().deltaTime());
    roll_ += (wantedRoll - roll_) * t;
    pitch_ += (wantedPitch - pitch_) * t;
    // About +Z a positive angle lifts the right side; about +X it lowers the nose.
    transform().SetLocalRotation(rest_ * FromEulerDegrees({pitch_, 0.0f, -roll_}));
}

CD_REGISTER_COMPONENT(VehicleBodyLean);

void VehicleBodyLean::Describe(ComponentType<VehicleBodyLean>& type) {
    type.ReadOnly("roll", &VehicleBodyLean::roll).ReadOnly("pitch", &VehicleBodyLean::pitch);
}

}  // namespace engine
