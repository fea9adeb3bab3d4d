#pragma once
// A triangle-mesh collider for ground and course geometry. Static or kinematic only: a mesh cannot move
// with a dynamic Rigidbody. The mesh is shared, so many colliders may use one copy. Scene data can ask for
// a flat grid (a map's ground): wheel rays against a mesh take Bullet's cheap triangle path, against a big
// box its convex-cast path.

#include "engine/physics/Collider.h"
#include "engine/physics/TriangleMesh.h"
#include "engine/scenedata/ComponentTypeFwd.h"

#include <glm/vec2.hpp>

#include <memory>

namespace engine {

class MeshCollider : public Collider {
  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(ComponentType<MeshCollider>& type);

    // Empty until SetMesh or a grid: triangles are built in code or asked for as a grid, never listed.
    MeshCollider() : MeshCollider(TriangleMesh{}) {}
    explicit MeshCollider(TriangleMesh mesh);
    explicit MeshCollider(std::shared_ptr<const TriangleMesh> mesh);

    const TriangleMesh& mesh() const { return *mesh_; }
    // Replaces the triangles (object space, metres); the body is rebuilt before the next step.
    void SetMesh(std::shared_ptr<const TriangleMesh> mesh);

    // A flat grid on y = 0 of the object, size.x by size.y metres in cells per side; replaces the mesh.
    // Zero size until asked for. Bad values are kept and reported by Validate, not clamped.
    glm::vec2 gridSize() const { return gridSize_; }
    void SetGridSize(glm::vec2 size);
    int gridCells() const { return gridCells_; }
    void SetGridCells(int cells);

    const char* typeName() const override { return "MeshCollider"; }
    std::string Validate() const override;

  private:
    std::unique_ptr<ColliderShape> BuildShape(const glm::vec3& scale) const override;
    void RebuildGrid();

    std::shared_ptr<const TriangleMesh> mesh_;
    glm::vec2 gridSize_{0.0f};
    int gridCells_ = 1;
};

}  // namespace engine
