#pragma once
// A mesh uploaded to the GPU: vertex and index buffers in a vertex array whose per-instance attributes
// (model matrix, colour, uv tiling) read from the renderer's instance buffer.

#include "engine/graphics/Mesh.h"

#include <epoxy/gl.h>

namespace engine {

// The per-instance data the 3D shader reads, one per drawn item.
struct InstanceData {
    float model[16];
    float normal[12];  // inverse transpose of the model's 3x3 part, three padded columns
    float color[4];
    float tiling[4];  // u, v repeat; z: 0 lit, 1 unlit, 2 lit without highlight; w: 1 = rows bottom-up
};

class GlMesh {
  public:
    GlMesh() = default;
    explicit GlMesh(const Mesh& mesh);
    ~GlMesh();
    GlMesh(GlMesh&& other) noexcept;
    GlMesh& operator=(GlMesh&& other) noexcept;
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    // Draws count instances starting at instance first of the bound instance buffer.
    void DrawInstances(GLuint instanceBuffer, std::size_t first, std::size_t count) const;
    GLsizei indexCount() const { return indexCount_; }

  private:
    void Release();
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint ibo_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace engine
