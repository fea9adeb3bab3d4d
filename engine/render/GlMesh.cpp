/*
 * Uploads a mesh once into static vertex and index buffers, then draws it any number of times by
 * instancing. The constructor records the per-vertex layout in the vertex array and only switches
 * the per-instance attributes on; DrawInstances points those at the caller's buffer before each
 * draw. The GL names have one owner: a move hands them over and leaves zeros behind, which Release
 * skips.
 */
#include "engine/render/GlMesh.h"

#include "engine/render/GlUtil.h"

#include <cstdint>
#include <utility>

namespace engine {

using gl::BufferOffset;

GlMesh::GlMesh(const Mesh& mesh) : indexCount_(static_cast<GLsizei>(mesh.indices.size())) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    // The vertex array remembers its element buffer, so this bind has to happen while vao_ is
    // bound. DrawInstances can then draw after binding the vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    gl::EnableAttribute(0, 3, GL_FLOAT, stride, offsetof(MeshVertex, position));
    gl::EnableAttribute(1, 3, GL_FLOAT, stride, offsetof(MeshVertex, normal));
    gl::EnableAttribute(2, 2, GL_FLOAT, stride, offsetof(MeshVertex, uv));
    // Divisor 1 makes locations 3 to 11 advance once per instance instead of once per vertex.
    // Their pointers wait for DrawInstances, where the instance buffer is known.
    for (GLuint a = 3; a <= 11; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    Release();
}

GlMesh::GlMesh(GlMesh&& other) noexcept
    : vao_(std::exchange(other.vao_, 0)),
      vbo_(std::exchange(other.vbo_, 0)),
      ibo_(std::exchange(other.ibo_, 0)),
      indexCount_(std::exchange(other.indexCount_, 0)) {}

GlMesh& GlMesh::operator=(GlMesh&& other) noexcept {
    // Without this test a self-assignment would delete the buffers and keep only zeros.
    if (this != &other) {
        Release();
        vao_ = std::exchange(other.vao_, 0);
        vbo_ = std::exchange(other.vbo_, 0);
        ibo_ = std::exchange(other.ibo_, 0);
        indexCount_ = std::exchange(other.indexCount_, 0);
    }
    return *this;
}

void GlMesh::Release() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    vao_ = vbo_ = ibo_ = 0;
}

void GlMesh::DrawInstances(GLuint instanceBuffer, std::size_t first, std::size_t count) const {
    if (!vao_ || count == 0 || indexCount_ == 0) return;
    glBindVertexArray(vao_);
    // GL 3.3 has no base instance: point the instance attributes at the batch's first entry instead.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    constexpr auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    // InstanceData is 36 floats or 144 bytes, so first = 2 gives base 288, and model column 1 then
    // starts at 288 + 16 = 304.
    const std::size_t base = first * sizeof(InstanceData);
    // A mat4 attribute takes four consecutive vec4 locations, here 3 to 6. Each pointer call
    // captures the array buffer bound at that moment, so the bind above must come first.
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(
            3 + column, 4, GL_FLOAT, GL_FALSE, stride,
            BufferOffset(base + offsetof(InstanceData, model) + column * 4 * sizeof(float)));
    }
    for (GLuint column = 0; column < 3; ++column) {
        glVertexAttribPointer(
            9 + column, 4, GL_FLOAT, GL_FALSE, stride,
            BufferOffset(base + offsetof(InstanceData, normal) + column * 4 * sizeof(float)));
    }
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          BufferOffset(base + offsetof(InstanceData, color)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                          BufferOffset(base + offsetof(InstanceData, tiling)));
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
}

}  // namespace engine
