#pragma once
// The floor under the renderer's figure: a bare SDL2 + OpenGL 3.3 frame that draws a plain draw list
// (the same meshes, vertex counts, matrices, colours and depth, cull and blend states the renderer is
// given) with one small shader of comparable work (light per corner, fog per pixel), one instanced draw
// per run of one mesh, and nothing else: no scene walk, culling, sorting, textures or UI. It opens its
// own window, so it shares only the system's SDL, GL and driver with the renderer.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace anchors {

struct GlMeshData {
    std::vector<float> vertices;  // position xyz, normal xyz per vertex
    std::vector<std::uint32_t> indices;
};

struct GlDraw {
    std::size_t mesh;  // index into GlDrawList::meshes
    glm::mat4 model;
    glm::vec4 color;
    bool translucent = false;
    bool doubleSided = false;
};

struct GlDrawList {
    std::vector<GlMeshData> meshes;
    std::vector<GlDraw> draws;  // opaque ones first, then the blended ones back to front
    glm::mat4 viewProj{1.0f};
    glm::vec3 eye{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    float fogDensity = 0.0f;
    std::size_t collected = 0;  // items in the scene, before the camera's culling
    std::size_t vertexCount() const;
};

class GlFrame {
  public:
    // Opens a window of that size with a GL 3.3 core context and uploads the list's meshes; null with
    // the reason in error when there is no display or no such context.
    static std::unique_ptr<GlFrame> Open(int width, int height, const GlDrawList& list, std::string& error);
    ~GlFrame();
    GlFrame(const GlFrame&) = delete;
    GlFrame& operator=(const GlFrame&) = delete;

    // Clears and draws the list into the back buffer.
    void Draw();
    // Presents the back buffer.
    void Present();

  private:
    struct Impl;
    explicit GlFrame(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace anchors
