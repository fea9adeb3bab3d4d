#pragma once
// A box collider: size is the full extent along the object's axes, metres.

#include "engine/physics/Collider.h"
#include "engine/scenedata/ComponentTypeFwd.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(ComponentType<BoxCollider>& type);

    explicit BoxCollider(const glm::vec3& size = glm::vec3(1.0f), const glm::vec3& center = glm::vec3(0.0f));

    const glm::vec3& size() const { return size_; }
    // Full extent along x, y and z in metres; each must be positive and at most kMaxColliderSize, else
    // std::invalid_argument (the constructor's size is checked when the body is built).
    void SetSize(const glm::vec3& size);

    const char* typeName() const override { return "BoxCollider"; }
    std::string Validate() const override;

  private:
    std::unique_ptr<ColliderShape> BuildShape(const glm::vec3& scale) const override;
    glm::vec3 size_;
};

}  // namespace engine
