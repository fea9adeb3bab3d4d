#pragma once
// A capsule collider standing along the object's y axis: radius and total height (caps included), metres.

#include "engine/physics/Collider.h"
#include "engine/physics/ShapeChecks.h"
#include "engine/scenedata/ComponentTypeFwd.h"

namespace engine {

class CapsuleCollider : public Collider {
  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(ComponentType<CapsuleCollider>& type);

    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f,
                             const glm::vec3& center = glm::vec3(0.0f));

    float radius() const { return radius_; }
    float height() const { return height_; }
    // Radius in metres, positive and at most kMaxColliderSize, else std::invalid_argument.
    void SetRadius(float radius);
    // Total height in metres including both caps, at most kMaxColliderSize (else std::invalid_argument);
    // at least twice the radius, which is checked when the body is built and, for scene data (which sets
    // the two in any order), by CheckFields.
    void SetHeight(float height);
    std::string CheckFields() const override { return shape_checks::CheckCapsule(radius_, height_); }

    const char* typeName() const override { return "CapsuleCollider"; }
    std::string Validate() const override;

  private:
    std::unique_ptr<ColliderShape> BuildShape(const glm::vec3& scale) const override;
    float radius_;
    float height_;
};

}  // namespace engine
