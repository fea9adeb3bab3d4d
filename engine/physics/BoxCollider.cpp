/*
 * A box-shaped collider whose size and centre are checked again in Validate, because the
 * constructor stores the size unchecked. BuildShape bakes the scale into the Bullet shape, so a
 * new scale needs a new shape.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/ColliderShape.h"
#include "engine/physics/ShapeChecks.h"
#include "engine/scenedata/ComponentType.h"

#include <glm/glm.hpp>

namespace engine {
using namespace shape_checks;

BoxCollider::BoxCollider(const glm::vec3& size, const glm::vec3& center) : size_(size) {
    Collider::SetCenter(center);
}

void BoxCollider::SetSize(const glm::vec3& size) {
    Require(CheckBoxSize(size));
    size_ = size;
    MarkChanged();
}

std::string BoxCollider::Validate() const {
    if (std::string problem = CheckBoxSize(size_); !problem.empty()) return "size: " + problem;
    return CheckCenter(center());
}

std::unique_ptr<ColliderShape> BoxCollider::BuildShape(const glm::vec3& scale) const {
    auto out = std::make_unique<ColliderShape>();
    const glm::vec3 extent = glm::abs(size_ * scale);
    // Bullet wants half extents: size (2, 1, 1) at scale (3, 1, 1) gives (3, 0.5, 0.5) here and a
    // volume of 6, the box's weight in the centre of mass.
    out->shape = std::make_unique<btBoxShape>(btVector3(extent.x, extent.y, extent.z) * btScalar(0.5));
    out->volume = extent.x * extent.y * extent.z;
    return out;
}

CD_REGISTER_COMPONENT(BoxCollider, Collider);

void BoxCollider::Describe(ComponentType<BoxCollider>& type) {
    type.Property("size", &BoxCollider::size, &BoxCollider::SetSize);
}

}  // namespace engine
