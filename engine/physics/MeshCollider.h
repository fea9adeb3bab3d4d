#pragma once
// A triangle-mesh collider for ground and course geometry. Static or kinematic only: a mesh cannot move
// with a dynamic Rigidbody. The mesh is shared, so many colliders may use one copy.

#include "engine/physics/Collider.h"
#include "engine/physics/TriangleMesh.h"
#include "engine/scenedata/ComponentTypeFwd.h"

#include <memory>

namespace engine {

class MeshCollider : public Collider {
  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(ComponentType<MeshCollider>& type);

    // Empty until SetMesh: a mesh is built in code, never read from scene data.
    MeshCollider() : MeshCollider(TriangleMesh{}) {}
    explicit MeshCollider(TriangleMesh mesh);
    explicit MeshCollider(std::shared_ptr<const TriangleMesh> mesh);

    const TriangleMesh& mesh() const { return *mesh_; }
    // Replaces the triangles (object space, metres); the body is rebuilt before the next step.
    void SetMesh(std::shared_ptr<const TriangleMesh> mesh);

    const char* typeName() const override { return "MeshCollider"; }
    std::string Validate() const override;

  private:
    std::unique_ptr<ColliderShape> BuildShape(const glm::vec3& scale) const override;
    std::shared_ptr<const TriangleMesh> mesh_;
};

}  // namespace engine
