#include "engine/physics/MeshCollider.h"

#include "engine/physics/ColliderShape.h"
#include "engine/physics/ShapeChecks.h"
#include "engine/scenedata/ComponentType.h"

namespace engine {
using namespace shape_checks;

MeshCollider::MeshCollider(TriangleMesh mesh)
    : mesh_(std::make_shared<const TriangleMesh>(std::move(mesh))) {}

MeshCollider::MeshCollider(std::shared_ptr<const TriangleMesh> mesh)
    : mesh_(mesh ? std::move(mesh) : std::make_shared<const TriangleMesh>()) {}

void MeshCollider::SetMesh(std::shared_ptr<const TriangleMesh> mesh) {
    mesh_ = mesh ? std::move(mesh) : std::make_shared<const TriangleMesh>();
    MarkChanged();
}

std::string MeshCollider::Validate() const {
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
    out->meshInterface = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(mesh_->triangleCount()), out->indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(mesh_->vertices.size()), out->vertices.data(),
        static_cast<int>(3 * sizeof(btScalar)));
    out->shape = std::make_unique<btBvhTriangleMeshShape>(out->meshInterface.get(), true);
    return out;
}

CD_REGISTER_COMPONENT(MeshCollider, Collider);

void MeshCollider::Describe(ComponentType<MeshCollider>& type) {
    // Its triangles come from code (a C++ template builder); data places it and may make it a trigger.
    type.ReadOnly("triangles",
                  [](const MeshCollider& c) { return static_cast<int>(c.mesh().indices.size() / 3); });
}

}  // namespace engine
