/*
 * Stores a sphere's radius, checks it and turns it into a Bullet shape with its volume.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/ColliderShape.h"
#include "engine/physics/ShapeChecks.h"
#include "engine/scenedata/ComponentType.h"

namespace engine {
using namespace shape_checks;

// The radius is not checked here; Validate reports a bad one.
SphereCollider::SphereCollider(float radius, const glm::vec3& center) : radius_(radius) {
    Collider::SetCenter(center);
}

void SphereCollider::SetRadius(float radius) {
    // Throws before radius_ changes, so the old radius survives.
    Require(CheckRadius(radius));
    radius_ = radius;
    MarkChanged();
}

std::string SphereCollider::Validate() const {
    if (std::string problem = CheckRadius(radius_); !problem.empty()) return "radius: " + problem;
    return CheckCenter(center());
}

std::unique_ptr<ColliderShape> SphereCollider::BuildShape(const glm::vec3& scale) const {
    auto out = std::make_unique<ColliderShape>();
    // Absolute values let mirrored scales work: radius 0.5 with scale (1, -3, 2) gives 1.5.
    const float r = radius_ * std::max(MaxAbs(scale.x, scale.y), std::fabs(scale.z));
    out->shape = std::make_unique<btSphereShape>(r);
    // 4.18879 is 4/3 pi.
    out->volume = 4.18879f * r * r * r;
    return out;
}

CD_REGISTER_COMPONENT(SphereCollider, Collider);

void SphereCollider::Describe(ComponentType<SphereCollider>& type) {
    type.Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
}

}  // namespace engine
