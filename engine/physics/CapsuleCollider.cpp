/*
 * Turns a radius and a total height into a Bullet capsule along y. Each setter checks its own
 * value before storing it, so a refused call changes nothing; whether the two fit together is left
 * to Validate, as they may be set one after the other.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/ColliderShape.h"
#include "engine/physics/ShapeChecks.h"
#include "engine/scenedata/ComponentType.h"

#include <glm/gtc/constants.hpp>

namespace engine {
using namespace shape_checks;

CapsuleCollider::CapsuleCollider(float radius, float height, const glm::vec3& center)
    : radius_(radius), height_(height) {
    Collider::SetCenter(center);
}

void CapsuleCollider::SetRadius(float radius) {
    Require(CheckRadius(radius));
    radius_ = radius;
    MarkChanged();
}

void CapsuleCollider::SetHeight(float height) {
    Require(CheckHeight(height));
    height_ = height;
    MarkChanged();
}

std::string CapsuleCollider::Validate() const {
    if (std::string problem = CheckCapsule(radius_, height_); !problem.empty()) return problem;
    return CheckCenter(center());
}

std::unique_ptr<ColliderShape> CapsuleCollider::BuildShape(const glm::vec3& scale) const {
    auto out = std::make_unique<ColliderShape>();
    const float r = radius_ * MaxAbs(scale.x, scale.z);
    // Bullet takes the length between the cap centres, so the height is raised to at least 2r to
    // keep that from going negative. Radius 0.5 and height 2 at scale (3, 1, 1) give r = 1.5, h =
    // 3 and length 0, a sphere.
    const float h = std::max(height_ * std::fabs(scale.y), 2.0f * r);
    out->shape = std::make_unique<btCapsuleShape>(r, h - 2.0f * r);
    // A cylinder between two hemispheres.
    out->volume = glm::pi<float>() * r * r * (h - 2.0f * r + 4.0f / 3.0f * r);
    return out;
}

CD_REGISTER_COMPONENT(CapsuleCollider, Collider);

void CapsuleCollider::Describe(ComponentType<CapsuleCollider>& type) {
    type.Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
        .Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight);
}

}  // namespace engine
