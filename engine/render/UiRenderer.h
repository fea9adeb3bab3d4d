#pragma once
// Draws the UI canvases of a scene over the 3D image: images (plain, textured, rounded, filled) and
// texts, in the draw order of engine/ui (canvases by sort order, then the hierarchy). Inactive objects
// and disabled graphics are not drawn; graphics under a RectMask are clipped to it with the scissor
// test. Quads are batched per texture and clip into one vertex buffer; plain colour quads without rounded
// corners or a fill are drawn by a program of their own that shades a pixel with the colour alone.

#include "engine/render/GlProgram.h"
#include "engine/render/TextLayout.h"

#include <epoxy/gl.h>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Canvas;
class FontAtlas;
class FontLibrary;
class Image;
class Scene;
class Text;
class TextureCache;
struct DrawItem;

class UiRenderer {
  public:
    UiRenderer(TextureCache& textures, FontLibrary& fonts);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Draws every canvas of the scene into the bound framebuffer of that pixel size (Gather, then Draw).
    void Render(const Scene& scene, glm::ivec2 framebufferSize);
    // Lays out this frame's quads; true when an opaque plain quad covers the whole framebuffer, so
    // nothing drawn before it would show (what lies under it is then left out of Draw).
    bool Gather(const Scene& scene, glm::ivec2 framebufferSize);
    // Draws what Gather laid out.
    void Draw(glm::ivec2 framebufferSize);

    // Bakes the font atlases of every text of the scene's canvases, hidden screens too, and draws a pixel
    // with each of these textures, so the driver has built its pipeline for each (a software driver
    // builds them on first use): before a frame a player sees needs them.
    void WarmUp(const Scene& scene, const std::vector<GLuint>& textures, glm::ivec2 framebufferSize);

    struct Stats {
        int graphics = 0;
        int quads = 0;
        int drawCalls = 0;
    };
    const Stats& stats() const { return stats_; }

  private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t rgba[4];
        float lx, ly;
        float hx, hy, radius, mode;
        float fill, radial;
    };
    // A scissor box in framebuffer pixels (x, y from the bottom-left, width, height); width < 0: none.
    using Scissor = glm::ivec4;
    struct Batch {
        GLuint texture;
        bool plain;  // drawn with the plain colour program
        Scissor scissor;
        std::size_t firstIndex;
        std::size_t indexCount;
    };
    struct CachedText {
        std::vector<TextRun> runs;
        TextLayoutParams params;
        TextLayoutResult layout;
        std::uint64_t lastFrame = 0;
    };
    // Maps canvas units to framebuffer pixels for the canvas being drawn.
    struct Mapping {
        const Canvas* canvas;
        glm::vec2 toFramebuffer;  // framebuffer pixels per screen pixel
        float pixelsPerUnit;
    };

    void DrawImage(const DrawItem& item, const Image& image, const Mapping& m);
    void DrawText(const DrawItem& item, const Text& text, const Mapping& m);
    glm::vec2 ToPixels(const glm::mat3& toCanvas, glm::vec2 local, const Mapping& m) const;
    // The scissor box for an item's clip (none when unclipped).
    Scissor ScissorFor(const DrawItem& item, const Mapping& m, glm::ivec2 framebuffer) const;
    void AddQuad(GLuint texture, const std::array<glm::vec2, 4>& pixels, const std::array<glm::vec2, 4>& uvs,
                 const std::array<glm::vec2, 4>& locals, glm::vec4 color, glm::vec4 shape, glm::vec2 fill);
    GLuint AtlasTexture(const FontAtlas& atlas);
    // Whether a quad of these framebuffer corners covers all of framebuffer_.
    bool CoversFramebuffer(const std::array<glm::vec2, 4>& px) const;
    // Bakes the font atlases the texts of items_ need, in parallel.
    void PrepareFonts(float pixelsPerUnit);
    const TextLayoutResult& Layout(const Text& text, const TextLayoutParams& params);

    TextureCache& textures_;
    FontLibrary& fonts_;
    GlProgram program_, plainProgram_;
    GLint uScreen_ = -1, uTexture_ = -1, uPlainScreen_ = -1;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, sampler_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Batch> batches_;
    // Whether a quad of this frame covers the framebuffer opaquely, and the first index of the last
    // one: Draw starts there.
    bool covered_ = false;
    std::size_t coverFrom_ = 0;
    glm::ivec2 framebuffer_{0, 0};
    // The clip of the item being drawn; AddQuad starts a new batch when it changes.
    Scissor scissor_{0, 0, -1, -1};
    std::vector<DrawItem> items_;
    std::unordered_map<const FontAtlas*, GLuint> atlasTextures_;
    std::unordered_map<const Text*, CachedText> texts_;
    std::uint64_t frame_ = 0;
    Stats stats_;
};

}  // namespace engine
