#include "engine/graphics/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scenedata/ComponentType.h"

#include <glm/common.hpp>

#include <atomic>

namespace engine {
namespace {
// A process-wide counter, so a version never repeats even when a renderer is replaced at one address.
std::atomic<std::uint64_t> g_meshVersion{0};
}  // namespace

void MeshRenderer::SetMesh(Mesh mesh) {
    if (!mesh.IsValid()) {
        Log::Error(
            "MeshRenderer on '{}': mesh has {} indices for {} vertices (stray index or not a multiple "
            "of 3); drawing nothing",
            gameObject().name(), mesh.indices.size(), mesh.vertices.size());
        mesh = Mesh{};
    }
    mesh_ = std::make_shared<const Mesh>(std::move(mesh));
    meshVersion_ = ++g_meshVersion;
}

glm::vec3 MeshRenderer::LocalExtents() const {
    if (shape != MeshShape::TriangleMesh) {
        return shape == MeshShape::Plane ? glm::vec3(size.x, 0.0f, size.z) : size;
    }
    if (!mesh_ || mesh_->vertices.empty()) return glm::vec3(0.0f);
    glm::vec3 lo(mesh_->vertices.front().position), hi(lo);
    for (const auto& v : mesh_->vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    return (hi - lo) * size;
}

CD_REGISTER_COMPONENT(MeshRenderer);

void MeshRenderer::Describe(ComponentType<MeshRenderer>& type) {
    // A TriangleMesh renderer's mesh comes from code; data gives the built-in shapes.
    type.Field("shape", &MeshRenderer::shape)
        .Field("size", &MeshRenderer::size)
        .Property("color", &MeshRenderer::color, &MeshRenderer::SetColor)
        .Field("texture", &MeshRenderer::texture)
        .Field("textureTiling", &MeshRenderer::textureTiling)
        .Field("translucent", &MeshRenderer::translucent);
}

}  // namespace engine
