#pragma once
// A linked GLSL program. Compile errors are thrown with the shader's log, since the shaders are
// part of the code and a broken one is a bug to see at once.

#include <epoxy/gl.h>

#include <string>

namespace engine {

class GlProgram {
  public:
    GlProgram() = default;
    // Compiles and links; throws std::runtime_error with name and the driver's log on failure.
    GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept : id_(other.id_) { other.id_ = 0; }
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint id() const { return id_; }
    void Use() const { glUseProgram(id_); }
    // -1 for a uniform the program does not use.
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

  private:
    GLuint id_ = 0;
};

}  // namespace engine
