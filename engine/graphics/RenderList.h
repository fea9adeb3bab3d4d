#pragma once
// What the renderer draws in a frame, gathered from the scene without any graphics API: every active,
// enabled mesh and sprite renderer with its world matrix, the cameras in drawing order and the light.
// Kept between frames so its storage is reused.

#include "engine/graphics/MeshShape.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class Scene;

struct RenderItem {
    MeshShape shape = MeshShape::Box;
    // The renderer, for a TriangleMesh's data; null for sprites.
    const MeshRenderer* meshRenderer = nullptr;
    // Object to world, including the renderer's size (unit shape to the drawn shape).
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    // Texture name; points into the renderer, valid until the scene changes. Never null.
    const std::string* texture = nullptr;
    glm::vec2 tiling{1.0f};
    int layer = 0;
    bool translucent = false;
    bool sprite = false;  // a quad in the XY plane facing -Z
    bool doubleSided = false;
};

class RenderList {
  public:
    // Replaces the list with the scene's renderers, cameras and light as they are now.
    void Collect(const Scene& scene);

    const std::vector<RenderItem>& items() const { return items_; }
    // Active, enabled cameras by ascending depth (creation order among equal depths).
    const std::vector<Camera*>& cameras() const { return cameras_; }
    // The first active, enabled light, or null.
    Light* light() const { return light_; }

    // Indices of the items this camera draws in a viewport of that aspect (width / height): those on
    // its layers and inside its view frustum, opaque ones grouped by shape, mesh and texture (so batches
    // can be instanced), then blended ones from the farthest to the nearest.
    void Order(const Camera& camera, float aspect, std::vector<std::uint32_t>& opaque,
               std::vector<std::uint32_t>& translucent) const;

  private:
    std::vector<RenderItem> items_;
    std::vector<Camera*> cameras_;
    Light* light_ = nullptr;
    mutable std::vector<float> distances_;
};

}  // namespace engine
