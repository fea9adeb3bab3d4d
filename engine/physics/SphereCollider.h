#pragma once
// A sphere collider of the given radius, metres (scaled by the largest axis of the object's scale).

#include "engine/physics/Collider.h"
#include "engine/scenedata/ComponentTypeFwd.h"

namespace engine {

class SphereCollider : public Collider {
  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(ComponentType<SphereCollider>& type);

    explicit SphereCollider(float radius = 0.5f, const glm::vec3& center = glm::vec3(0.0f));

    float radius() const { return radius_; }
    // Radius in metres; positive and at most kMaxColliderSize, else std::invalid_argument.
    void SetRadius(float radius);

    const char* typeName() const override { return "SphereCollider"; }
    std::string Validate() const override;

  private:
    std::unique_ptr<ColliderShape> BuildShape(const glm::vec3& scale) const override;
    float radius_;
};

}  // namespace engine
