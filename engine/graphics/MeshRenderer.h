#pragma once
// Draws a shape (box, cylinder, sphere, wedge, plane, or a triangle mesh: set from code or read from a
// mesh file under assets/Meshes) at its object's transform, in one colour, optionally textured; translucent
// renderers are blended over the scene.

#include "engine/core/Component.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshShape.h"
#include "engine/scenedata/ComponentTypeFwd.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class MeshRenderer : public Component {
  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(ComponentType<MeshRenderer>& type);

    MeshRenderer() = default;
    MeshRenderer(MeshShape meshShape, glm::vec3 meshSize, glm::vec4 meshColor)
        : shape(meshShape), size(meshSize), color_(meshColor) {}

    MeshShape shape = MeshShape::Box;
    // Metres, in the object's local space (see MeshShape for what each component means per shape).
    glm::vec3 size{1.0f};
    // Name of a texture multiplied with the colour ("sprites/coin" or a camera's target texture);
    // empty for the plain colour.
    std::string texture;
    // How many times the texture repeats across each face (u, v).
    glm::vec2 textureTiling{1.0f};
    // Blended over the opaque scene, drawn back to front, without writing depth. Set it for an alpha
    // below 1 to show.
    bool translucent = false;

    // Colour, linear 0..1 with alpha.
    const glm::vec4& color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }

    // The TriangleMesh shape's data, in local units scaled by size. Bumps meshVersion so the
    // renderer uploads it again. An invalid mesh (stray index) is logged and replaced by nothing.
    void SetMesh(Mesh mesh);
    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    // Draws the mesh file of that name (assets/Meshes/<name>.obj, see MeshAsset.h), shared with every
    // renderer naming it; a file that cannot be read is logged and draws nothing. "" clears the mesh.
    void SetMeshAsset(const std::string& name);
    const std::string& meshAsset() const { return meshAsset_; }
    std::uint64_t meshVersion() const { return meshVersion_; }

    // Object-space bounds of what this renderer draws (before the transform).
    glm::vec3 LocalExtents() const;

  private:
    glm::vec4 color_{1.0f};
    std::shared_ptr<const Mesh> mesh_;
    std::uint64_t meshVersion_ = 0;
    std::string meshAsset_;
};

}  // namespace engine
