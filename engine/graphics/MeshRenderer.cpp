/*
 * Gives a renderer its mesh, either built in code or named as a file, and measures what it draws.
 * Both setters replace the mesh, its version and its asset name together, so the three always
 * describe the same thing. LocalExtents then reads that mesh, or just the size for the other
 * shapes.
 */
#include "engine/graphics/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/graphics/MeshAsset.h"
#include "engine/scenedata/ComponentType.h"

#include <glm/common.hpp>

namespace engine {

void MeshRenderer::SetMesh(Mesh mesh) {
    if (!mesh.IsValid()) {
        Log::Error(
            "MeshRenderer on '{}': mesh has {} indices for {} vertices (stray index or not a multiple "
            "of 3); drawing nothing",
            gameObject().name(), mesh.indices.size(), mesh.vertices.size());
        // Emptied before the version is taken, so the rejected mesh still replaces the previous
        // one.
        mesh = Mesh{};
    }
    mesh_ = std::make_shared<const Mesh>(std::move(mesh));
    meshVersion_ = NextMeshVersion();
    // A mesh from code has no file, so an older name must not linger.
    meshAsset_.clear();
}

void MeshRenderer::SetMeshAsset(const std::string& name) {
    if (name.empty()) {
        SetMesh(Mesh{});
        return;
    }
    const MeshAsset& asset = MeshAssets::Load(name);
    mesh_ = asset.mesh;
    // The file's own version, not a new one: renderers naming the same file carry equal versions.
    meshVersion_ = asset.version;
    meshAsset_ = name;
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
    // Only the lengths are returned, not where the box lies. Vertices from x = 1 to x = 3 with
    // size.x = 2 give 4.
    return (hi - lo) * size;
}

CD_REGISTER_COMPONENT(MeshRenderer);

// The mesh entry goes through its setter, since storing the name alone would leave mesh_ and
// meshVersion_ unchanged.
void MeshRenderer::Describe(ComponentType<MeshRenderer>& type) {
    // A TriangleMesh renderer draws the mesh file its data names, or a mesh set from code.
    type.Field("shape", &MeshRenderer::shape)
        .Field("size", &MeshRenderer::size)
        .Asset("mesh", &MeshRenderer::meshAsset, &MeshRenderer::SetMeshAsset, AssetFile{"Meshes", ".obj"})
        .Property("color", &MeshRenderer::color, &MeshRenderer::SetColor)
        .Field("texture", &MeshRenderer::texture)
        .Field("textureTiling", &MeshRenderer::textureTiling)
        .Field("translucent", &MeshRenderer::translucent);
}

}  // namespace engine
