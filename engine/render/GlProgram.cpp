/*
 * Turns two GLSL sources into one linked program, or throws with the driver's log. The constructor
 * compiles each stage, links them and then lets go of the shader objects. A program name has a
 * single owner, and id 0 marks an object that owns nothing, as after a move.
 */
#include "engine/render/GlProgram.h"

#include <stdexcept>
#include <vector>

namespace engine {
namespace {

// The driver's log for a shader or program, read through the matching pair of GL getters.
template <typename GetIv, typename GetLog>
std::string InfoLog(GLuint id, GetIv getIv, GetLog getLog) {
    GLint length = 0;
    getIv(id, GL_INFO_LOG_LENGTH, &length);
    // The buffer holds at least one zeroed byte, so data() is a terminated string even when the
    // driver has no log.
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
    getLog(id, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

GLuint Compile(const std::string& name, GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log belongs to the shader object, so it is copied out before the delete.
        const std::string log = InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(shader);
        throw std::runtime_error(name + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader does not compile: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are only flagged here; GL frees them once the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::string log = InfoLog(id_, glGetProgramiv, glGetProgramInfoLog);
        // The destructor does not run for a constructor that throws, so the program is deleted by
        // hand.
        glDeleteProgram(id_);
        id_ = 0;
        throw std::runtime_error(name + " program does not link: " + log);
    }
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        if (id_) glDeleteProgram(id_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

}  // namespace engine
