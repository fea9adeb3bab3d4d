#pragma once
// Small OpenGL set-up steps the mesh, scene and UI renderers share (vertex attributes, samplers).

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>

namespace engine::gl {

// A byte offset into the bound buffer, in the pointer form the GL attribute and draw calls take.
inline const void* BufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

// Enables attribute `index` of the bound VAO and points it at `components` values of `type` at
// `offset` bytes into each `stride`-byte vertex of the bound array buffer.
inline void EnableAttribute(GLuint index, GLint components, GLenum type, GLsizei stride, std::size_t offset,
                            GLboolean normalized = GL_FALSE) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, type, normalized, stride, BufferOffset(offset));
}

// A new trilinear sampler with `wrap` (GL_REPEAT, GL_CLAMP_TO_EDGE, ...) on both axes; the caller deletes it.
inline GLuint CreateSampler(GLint wrap) {
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return sampler;
}

}  // namespace engine::gl
