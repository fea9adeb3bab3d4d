/*
 * Opens an SDL window with an OpenGL 3.3 core context and draws one fixed draw list into it with
 * instancing. Open copies the list, links the program, flattens the model matrix and colour of
 * each draw into one float array and uploads each mesh into its own vertex array. Draw streams
 * that array into a shared buffer and issues one instanced call per run of neighbouring draws with
 * the same mesh and state, and Present swaps the buffers. The GL calls need the context made in
 * Open to be current.
 */
#include "bench/anchors/GlFrame.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <cstddef>
#include <cstring>

namespace anchors {
namespace {

// Locations 0 and 1 advance per vertex, 2 to 6 per instance. The factor 1.44269504 is 1/ln 2, so
// exp2(vFog) in the fragment shader equals exp(-uFog * depth along uForward). With uFog 0.01 and a
// depth of 100 that is exp(-1), leaving about 37% of the surface colour.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec3 uForward;
uniform float uFog;
out vec4 vColor;
out float vFog;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(model) * aNormal);
    float light = 0.45 + 0.55 * max(dot(n, normalize(vec3(0.3, 1.0, -0.5))), 0.0);
    vColor = vec4(iColor.rgb * light, iColor.a);
    vFog = -uFog * 1.44269504 * max(dot(world.xyz - uEye, uForward), 0.0);
    gl_Position = uViewProj * world;
}
)";

// Fog changes only the colour. Alpha passes through, so a translucent surface blends as strongly
// far away as close up.
constexpr const char* kFragment = R"(#version 330 core
in vec4 vColor;
in float vFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(mix(uFogColor, vColor.rgb, exp2(vFog)), vColor.a);
}
)";

// The compile status is not read here: a shader that failed to compile makes the link fail, which
// Open tests.
GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

}  // namespace

// Counts indices per draw, not stored vertices: a mesh of 36 indices used by 10 draws adds 360.
std::size_t GlDrawList::vertexCount() const {
    std::size_t n = 0;
    for (const GlDraw& d : draws) n += meshes[d.mesh].indices.size();
    return n;
}

// Handles start at null or zero, so the destructor can clean up after Open stops at any stage.
struct GlFrame::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GlDrawList list;
    GLuint program = 0, instances = 0;
    GLint uViewProj = -1, uEye = -1, uForward = -1, uFog = -1, uFogColor = -1;
    struct Uploaded {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indices = 0;
    };
    // Same order as list.meshes, so GlDraw::mesh indexes both.
    std::vector<Uploaded> meshes;
    std::vector<float> instanceData;  // model (16) and colour (4) per draw, in list order

    // GL objects go while their context still exists, then the context, then its window. GL
    // ignores the name 0 in the delete calls, which covers a failed link, when no instance buffer
    // exists yet.
    ~Impl() {
        if (context) {
            for (const Uploaded& m : meshes) {
                glDeleteVertexArrays(1, &m.vao);
                glDeleteBuffers(1, &m.vbo);
                glDeleteBuffers(1, &m.ibo);
            }
            glDeleteBuffers(1, &instances);
            glDeleteProgram(program);
            SDL_GL_DeleteContext(context);
        }
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

GlFrame::GlFrame(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GlFrame::~GlFrame() = default;

std::unique_ptr<GlFrame> GlFrame::Open(int width, int height, const GlDrawList& list, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Created only after SDL's video start succeeded, because its destructor quits that subsystem.
    // The early returns below clean up through it.
    auto impl = std::make_unique<Impl>();
    // SDL reads these attributes when the window and context are created, so they have to be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    impl->window = SDL_CreateWindow("GlFrame", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                    SDL_WINDOW_OPENGL);
    if (impl->window) impl->context = SDL_GL_CreateContext(impl->window);
    // Without a window the context stays null, so this one test covers both failures.
    if (!impl->context) {
        error = SDL_GetError();
        return nullptr;
    }
    // Asks for swaps that do not wait for the display's refresh, which would otherwise cap the
    // frame rate.
    SDL_GL_SetSwapInterval(0);

    Impl& m = *impl;
    m.list = list;
    m.program = glCreateProgram();
    const GLuint vs = Compile(GL_VERTEX_SHADER, kVertex), fs = Compile(GL_FRAGMENT_SHADER, kFragment);
    glAttachShader(m.program, vs);
    glAttachShader(m.program, fs);
    glLinkProgram(m.program);
    // The shaders are still attached, so this only marks them; GL frees them with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(m.program, GL_LINK_STATUS, &linked);
    if (!linked) {
        error = "the anchor's shader does not link";
        return nullptr;
    }
    m.uViewProj = glGetUniformLocation(m.program, "uViewProj");
    m.uEye = glGetUniformLocation(m.program, "uEye");
    m.uForward = glGetUniformLocation(m.program, "uForward");
    m.uFog = glGetUniformLocation(m.program, "uFog");
    m.uFogColor = glGetUniformLocation(m.program, "uFogColor");

    glGenBuffers(1, &m.instances);
    // Each draw takes 20 floats, 16 of matrix in column order and 4 of colour, so draw k starts at
    // float 20 * k.
    for (const GlDraw& d : list.draws) {
        m.instanceData.insert(m.instanceData.end(), glm::value_ptr(d.model), glm::value_ptr(d.model) + 16);
        m.instanceData.insert(m.instanceData.end(), glm::value_ptr(d.color), glm::value_ptr(d.color) + 4);
    }
    for (const GlMeshData& data : list.meshes) {
        Impl::Uploaded u;
        u.indices = static_cast<GLsizei>(data.indices.size());
        glGenVertexArrays(1, &u.vao);
        glGenBuffers(1, &u.vbo);
        glGenBuffers(1, &u.ibo);
        // Bound before the rest because the vertex array records the index buffer and the
        // attribute setup that follow.
        glBindVertexArray(u.vao);
        glBindBuffer(GL_ARRAY_BUFFER, u.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(float)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, u.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        // Divisor 1 advances these once per instance. Their pointers depend on where a run starts,
        // so Draw sets them.
        for (GLuint a = 2; a <= 6; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        m.meshes.push_back(u);
    }
    glBindVertexArray(0);
    return std::unique_ptr<GlFrame>(new GlFrame(std::move(impl)));
}

void GlFrame::Draw() {
    Impl& m = *impl_;
    const GlDrawList& l = m.list;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m.window, &w, &h);
    glViewport(0, 0, w, h);
    glClearColor(l.clearColor.r, l.clearColor.g, l.clearColor.b, 1.0f);
    // glClear obeys the depth mask, so with writes off the old depth values would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Streamed each frame, as a renderer of a moving scene must.
    glBindBuffer(GL_ARRAY_BUFFER, m.instances);
    // The buffer stays bound to GL_ARRAY_BUFFER through the loop below, where
    // glVertexAttribPointer captures that binding.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.instanceData.size() * sizeof(float)),
                 m.instanceData.data(), GL_STREAM_DRAW);
    glUseProgram(m.program);
    glUniformMatrix4fv(m.uViewProj, 1, GL_FALSE, glm::value_ptr(l.viewProj));
    glUniform3fv(m.uEye, 1, glm::value_ptr(l.eye));
    glUniform3fv(m.uForward, 1, glm::value_ptr(l.forward));
    glUniform1f(m.uFog, l.fogDensity);
    glUniform3fv(m.uFogColor, 1, glm::value_ptr(glm::vec3(l.clearColor)));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Clockwise triangles count as front faces, the reverse of GL's default, so culling drops the
    // counter-clockwise ones.
    glFrontFace(GL_CW);
    constexpr GLsizei stride = 20 * sizeof(float);
    // Only neighbours merge, which keeps the list's blending order: meshes 0, 0, 1, 0 in equal
    // state give three calls.
    for (std::size_t first = 0, last = 0; first < l.draws.size(); first = last) {
        const GlDraw& d = l.draws[first];
        last = first + 1;
        while (last < l.draws.size() && l.draws[last].mesh == d.mesh && l.draws[last].translucent == d.translucent &&
               l.draws[last].doubleSided == d.doubleSided)
            ++last;
        if (d.translucent) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // Translucent surfaces are still tested against the depth of opaque ones but do not
            // hide what is drawn after them.
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        if (d.doubleSided) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
        }
        const Impl::Uploaded& mesh = m.meshes[d.mesh];
        glBindVertexArray(mesh.vao);
        for (GLuint a = 0; a < 5; ++a) {
            // GL 3.3 has no base instance argument, so the pointers are moved to the run's first
            // draw instead. For first = 3 and a = 1 the offset is (60 + 4) * 4 = 256 bytes.
            const std::size_t offset = (first * 20 + a * 4) * sizeof(float);
            glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
        }
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indices, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(last - first));
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// The back buffer's contents are undefined after a swap, so each Present needs its own Draw before
// it.
void GlFrame::Present() {
    SDL_GL_SwapWindow(impl_->window);
}

}  // namespace anchors
