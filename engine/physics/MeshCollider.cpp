/*
 * Holds a shared, read-only triangle mesh, supplied by code or generated as a flat grid, and
 * copies it scaled into a Bullet triangle shape. Both grid setters store their value first and
 * then try to regenerate the mesh through SetMesh, which marks the body for rebuilding. Unusable
 * grid values stay stored for Validate to report.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/ColliderShape.h"
#include "engine/physics/ShapeChecks.h"
#include "engine/scenedata/ComponentType.h"

#include <cmath>
#include <string>

namespace engine {
using namespace shape_checks;

namespace {
// A grid finer than this is a mistake for flat ground (and a big allocation from one typo).
constexpr int kMaxGridCells = 256;

std::string GridProblem(glm::vec2 size, int cells) {
    if (!(std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0.0f && size.y > 0.0f)) {
        return "gridSize: both sides must be positive metres";
    }
    if (cells < 1 || cells > kMaxGridCells) {
        return "gridCells: " + std::to_string(cells) + " is outside 1.." + std::to_string(kMaxGridCells);
    }
    return {};
}
}  // namespace

MeshCollider::MeshCollider(TriangleMesh mesh)
    : mesh_(std::make_shared<const TriangleMesh>(std::move(mesh))) {}

// Null becomes an empty mesh, so mesh_ can be dereferenced elsewhere without a check.
MeshCollider::MeshCollider(std::shared_ptr<const TriangleMesh> mesh)
    : mesh_(mesh ? std::move(mesh) : std::make_shared<const TriangleMesh>()) {}

void MeshCollider::SetMesh(std::shared_ptr<const TriangleMesh> mesh) {
    mesh_ = mesh ? std::move(mesh) : std::make_shared<const TriangleMesh>();
    MarkChanged();
}

void MeshCollider::SetGridSize(glm::vec2 size) {
    gridSize_ = size;
    RebuildGrid();
}

void MeshCollider::SetGridCells(int cells) {
    gridCells_ = cells;
    RebuildGrid();
}

void MeshCollider::RebuildGrid() {
    // The two values may arrive in either order: with cells 8 set first, the size is still (0, 0)
    // and nothing is built; a size of (100, 100) then yields the grid with 8 cells per side. A bad
    // value leaves the previous mesh in place.
    if (!GridProblem(gridSize_, gridCells_).empty()) return;  // Validate names it
    SetMesh(std::make_shared<const TriangleMesh>(TriangleMesh::Grid(gridSize_.x, gridSize_.y, gridCells_)));
}

std::string MeshCollider::Validate() const {
    // Zero size means no grid was asked for, so a mesh from code is not held to the grid limits.
    if (gridSize_ != glm::vec2(0.0f)) {
        if (std::string problem = GridProblem(gridSize_, gridCells_); !problem.empty()) return problem;
    }
    if (std::string problem = mesh_->Validate(); !problem.empty()) return "mesh." + problem;
    return CheckCenter(center());
}

std::unique_ptr<ColliderShape> MeshCollider::BuildShape(const glm::vec3& scale) const {
    auto out = std::make_unique<ColliderShape>();
    out->vertices.reserve(mesh_->vertices.size() * 3);
    for (const glm::vec3& v : mesh_->vertices) {
        const glm::vec3 s = v * scale;
        out->vertices.insert(out->vertices.end(), {s.x, s.y, s.z});
    }
    out->indices.assign(mesh_->indices.begin(), mesh_->indices.end());
    // Bullet keeps pointers into these two arrays instead of copying them, so they are filled
    // beforehand and must not be resized while the shape lives.
    out->meshInterface = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(mesh_->triangleCount()), out->indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(mesh_->vertices.size()), out->vertices.data(),
        static_cast<int>(3 * sizeof(btScalar)));
    out->shape = std::make_unique<btBvhTriangleMeshShape>(out->meshInterface.get(), true);
    return out;
}

CD_REGISTER_COMPONENT(MeshCollider, Collider);

void MeshCollider::Describe(ComponentType<MeshCollider>& type) {
    // Its triangles come from code (a C++ template builder) or are a flat grid; data places it and may
    // make it a trigger.
    type.Property("gridSize", &MeshCollider::gridSize, &MeshCollider::SetGridSize);
    type.Property("gridCells", &MeshCollider::gridCells, &MeshCollider::SetGridCells);
    type.ReadOnly("triangles",
                  [](const MeshCollider& c) { return static_cast<int>(c.mesh().indices.size() / 3); });
}

}  // namespace engine
