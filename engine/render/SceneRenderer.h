#pragma once
// Draws the 3D scene of a RenderList with OpenGL: cameras with a target texture first, then the window's
// cameras in depth order. Opaque items are instanced per shape, mesh and texture, the batches nearest
// first; translucent ones are blended back to front (inner faces, then outer ones) without writing depth.
// While nothing the window's cameras draw changes, the window's image is copied from the last one.

#include "engine/graphics/RenderList.h"
#include "engine/render/GlMesh.h"
#include "engine/render/GlProgram.h"
#include "engine/render/StillFrame.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Camera;
class MeshRenderer;
class TextureCache;

class SceneRenderer {
  public:
    explicit SceneRenderer(TextureCache& textures);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // The quad a sprite is drawn with: a unit square in the XY plane, its front facing -Z (towards a
    // camera that looks along +Z at it).
    static Mesh SpriteQuad();

    // Draws the list into the window's framebuffer (0) of that pixel size. windowCovered: the UI will
    // cover the whole window opaquely, so only the cameras drawing into textures are drawn (the window is
    // cleared): a loading screen over a level costs no 3D pass.
    void Render(const RenderList& list, glm::ivec2 framebufferSize, bool windowCovered = false);
    // Render in two steps, for a caller that lays out the UI in between (which may show the targets):
    // the cameras that draw into textures, then those that draw into the window.
    void RenderTargets(const RenderList& list);
    void RenderWindow(const RenderList& list, glm::ivec2 framebufferSize, bool windowCovered);

    // Draws a pixel with each texture in each state the frames use (opaque or blended, culled or
    // two-sided), into the bound framebuffer's corner that the next frame clears: a software driver
    // builds its pipeline for a combination on first use, which would otherwise land in the first
    // frame of a level.
    void WarmUp(const std::vector<GLuint>& textures);

    struct Stats {
        int cameras = 0;
        int items = 0;
        int drawCalls = 0;
    };
    // Counts of the last Render.
    const Stats& stats() const { return stats_; }

  private:
    struct Batch {
        const GlMesh* mesh;
        GLuint texture;
        std::size_t first;
        std::size_t count;
        bool cull;
        bool translucent;
    };
    void DrawCamera(const RenderList& list, const Camera& camera, glm::ivec4 viewport, GLuint framebuffer);
    // The item's mesh, uploaded on first use; span: the mesh's longest local extent.
    const GlMesh* MeshFor(const RenderItem& item, float& span);
    void AppendBatches(const RenderList& list, const std::vector<std::uint32_t>& order, bool translucent);
    void DrawBatch(const Batch& batch);
    // Reorders opaque_ nearest first along the view, keeping each batch's items together.
    void NearestFirst(const RenderList& list, glm::vec3 eye, glm::vec3 forward);
    // Builds still_'s key of the window's frame: false when the frame cannot be kept (a camera draws
    // into a texture, whose image the window may show).
    bool StillKey(const RenderList& list, glm::ivec2 size);

    TextureCache& textures_;
    GlProgram program_;
    GLint uViewProj_ = -1, uCameraPos_ = -1, uCameraForward_ = -1, uLightDir_ = -1, uLightColor_ = -1, uAmbientSky_ = -1,
          uAmbientGround_ = -1, uFog_ = -1, uTexture_ = -1, uTextured_ = -1;
    std::array<GlMesh, 5> shapes_;
    GlMesh spriteQuad_;
    GLuint instanceBuffer_ = 0;
    GLuint sampler_ = 0;
    struct OwnMesh {
        GlMesh mesh;
        float span = 0.0f;
        std::uint64_t lastFrame = 0;
    };
    // By mesh version: renderers drawing one mesh file share its upload.
    std::unordered_map<std::uint64_t, OwnMesh> meshes_;
    std::uint64_t frame_ = 0;
    std::vector<InstanceData> instances_;
    std::vector<Batch> batches_;
    std::vector<std::uint32_t> opaque_, translucent_, sorted_;
    struct Run {
        std::size_t first, last;
    };
    std::vector<Run> runs_;
    std::vector<float> depths_;
    StillFrame still_;
    Stats stats_;
};

}  // namespace engine
