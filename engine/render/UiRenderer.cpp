/*
 * Turns the draw items of each canvas into textured quads on the CPU, then sends them to OpenGL in
 * one upload. Gather resets the frame's state, sets scissor_ for each item and hands it to the
 * image or text path, and both end in AddQuad, which fills vertices_, indices_ and batches_. Draw
 * uploads those arrays and issues a draw call per batch, starting at coverFrom_ so that quads
 * under an opaque full-screen one are skipped. Gather must come before Draw, with the same size,
 * and both need the GL context, since gathering may upload font atlases. WarmUp refills the same
 * arrays, so it must not run between the two.
 */
#include "engine/render/UiRenderer.h"

#include "engine/render/FontLibrary.h"
#include "engine/render/GlUtil.h"
#include "engine/render/ShadersUi.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// Clamping comes first so that a tint above 1 cannot wrap round in the byte: 1.2 gives 255, and
// 0.5 gives 127.5, rounded to 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

UiRenderer::UiRenderer(TextureCache& textures, FontLibrary& fonts)
    : textures_(textures),
      fonts_(fonts),
      program_("ui", shaders::kUiVertex, shaders::kUiFragment),
      plainProgram_("ui plain", shaders::kUiPlainVertex, shaders::kUiPlainFragment) {
    uScreen_ = program_.Uniform("uScreen");
    uPlainScreen_ = plainProgram_.Uniform("uScreen");
    uTexture_ = program_.Uniform("uTexture");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The element buffer binding is stored in the vertex array, so Draw binds only vao_ and vbo_
    // before it uploads indices into ibo_.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    gl::EnableAttribute(0, 2, GL_FLOAT, stride, offsetof(Vertex, x));
    gl::EnableAttribute(1, 2, GL_FLOAT, stride, offsetof(Vertex, u));
    // GL_TRUE normalises the bytes, so the shader reads 0..255 as 0..1.
    gl::EnableAttribute(2, 4, GL_UNSIGNED_BYTE, stride, offsetof(Vertex, rgba), GL_TRUE);
    gl::EnableAttribute(3, 2, GL_FLOAT, stride, offsetof(Vertex, lx));
    // Reads hx, hy, radius and mode as one vec4, so these four must stay adjacent and in this
    // order in Vertex; fill and radial below are paired the same way.
    gl::EnableAttribute(4, 4, GL_FLOAT, stride, offsetof(Vertex, hx));
    gl::EnableAttribute(5, 2, GL_FLOAT, stride, offsetof(Vertex, fill));
    glBindVertexArray(0);
    sampler_ = gl::CreateSampler(GL_CLAMP_TO_EDGE);
}

// Needs the GL context still current. Only the atlas textures made here are deleted; image
// textures come from textures_ and are left to it.
UiRenderer::~UiRenderer() {
    for (auto& [atlas, id] : atlasTextures_) glDeleteTextures(1, &id);
    glDeleteSamplers(1, &sampler_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
}

// Uploads an atlas the first time one of its glyphs is drawn and finds it by address afterwards.
// The bitmap is read only that once, so it must be complete by then.
GLuint UiRenderer::AtlasTexture(const FontAtlas& atlas) {
    auto it = atlasTextures_.find(&atlas);
    if (it != atlasTextures_.end()) return it->second;
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows of one-byte texels are tightly packed. With the default alignment of 4, a 5-pixel-wide
    // atlas would be read as if each row took 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.bitmap().data());
    // Only level 0 exists; without this limit, a mipmapping filter would treat the texture as
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    atlasTextures_[&atlas] = id;
    return id;
}

// Goes from the item's local units through its matrix to canvas units, then to screen pixels, then
// to framebuffer pixels with y down. The third component of 1 lets the matrix's translation apply.
glm::vec2 UiRenderer::ToPixels(const glm::mat3& toCanvas, glm::vec2 local, const Mapping& m) const {
    const glm::vec3 c = toCanvas * glm::vec3(local, 1.0f);
    return m.canvas->CanvasToScreen(glm::vec2(c)) * m.toFramebuffer;
}

UiRenderer::Scissor UiRenderer::ScissorFor(const DrawItem& item, const Mapping& m,
                                           glm::ivec2 framebuffer) const {
    // A negative width means no clipping, as opposed to a width of 0, which means nothing is
    // visible.
    if (!item.clipped) return {0, 0, -1, -1};
    // Canvas y is up, as the framebuffer's rows for glScissor; screen pixels in between are y down.
    const glm::vec2 topLeft =
        m.canvas->CanvasToScreen({item.clip.xMin(), item.clip.yMax()}) * m.toFramebuffer;
    const glm::vec2 bottomRight =
        m.canvas->CanvasToScreen({item.clip.xMax(), item.clip.yMin()}) * m.toFramebuffer;
    // Flips y to count from the bottom: in a framebuffer 600 high, a clip from 100 to 300 below
    // the top becomes rows 300 to 500. The edges are rounded rather than the size, so clips that
    // share an edge still meet.
    const glm::ivec2 lo(glm::round(glm::vec2(topLeft.x, static_cast<float>(framebuffer.y) - bottomRight.y)));
    const glm::ivec2 hi(glm::round(glm::vec2(bottomRight.x, static_cast<float>(framebuffer.y) - topLeft.y)));
    // An inverted clip becomes an empty box; a negative width would otherwise be taken for no
    // clipping at all.
    return {lo.x, lo.y, std::max(0, hi.x - lo.x), std::max(0, hi.y - lo.y)};
}

// Corners must come as left-bottom, left-top, right-top, right-bottom, the same in all three
// arrays. shape holds half width, half height, corner radius and mode; fill holds the amount and a
// radial flag. The clip is taken from scissor_, which the caller sets beforehand.
void UiRenderer::AddQuad(GLuint texture, const std::array<glm::vec2, 4>& px,
                         const std::array<glm::vec2, 4>& uv, const std::array<glm::vec2, 4>& local,
                         glm::vec4 color, glm::vec4 shape, glm::vec2 fill) {
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    for (std::size_t i = 0; i < 4; ++i) {
        vertices_.push_back(Vertex{px[i].x,
                                   px[i].y,
                                   uv[i].x,
                                   uv[i].y,
                                   {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)},
                                   local[i].x,
                                   local[i].y,
                                   shape.x,
                                   shape.y,
                                   shape.z,
                                   shape.w,
                                   fill.x,
                                   fill.y});
    }
    const std::size_t first = indices_.size();
    // Two triangles share the first and third corners: with base 8 the indices are 8, 9, 10 and 8,
    // 10, 11.
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    // Mode 2 marks the white texture, while glyphs use 1 and pictures 0, so 1.5 separates them. A
    // corner radius or radial fill needs the full program.
    const bool plain = shape.w > 1.5f && shape.z <= 0.0f && fill.y < 0.5f;
    // A clipped or translucent quad lets something show, so it can't hide what came before. A
    // later covering quad overwrites coverFrom_, so the last one wins.
    if (plain && color.a >= 1.0f && scissor_.z < 0 && CoversFramebuffer(px)) {
        covered_ = true;
        coverFrom_ = first;
    }
    // Only the latest batch may grow, because quads must blend in draw order: textures A, B, A
    // make three batches, not two.
    if (!batches_.empty() && batches_.back().texture == texture && batches_.back().plain == plain &&
        batches_.back().scissor == scissor_) {
        batches_.back().indexCount += 6;
    } else {
        batches_.push_back(Batch{texture, plain, scissor_, first, 6});
    }
    ++stats_.quads;
}

void UiRenderer::DrawImage(const DrawItem& item, const Image& image, const Mapping& m) {
    glm::vec4 color = image.drawColor();
    color.a *= item.alpha;
    // Returns before the texture lookup, so a fully transparent image never asks the cache for its
    // sprite.
    if (color.a <= 0.0f) return;
    const GlTexture& tex = textures_.Get(image.sprite());
    Rect r = item.frame.rect;
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    // Centre and half size are taken before a fill cuts the rect, so the local offsets stay
    // measured from the whole shape's centre.
    const glm::vec2 centre = r.center();
    const glm::vec2 half = r.size() * 0.5f;
    if (image.preserveAspect() && !image.sprite().empty() && tex.width > 0 && tex.height > 0) {
        const float aspect = static_cast<float>(tex.width) / static_cast<float>(tex.height);
        glm::vec2 size = r.size();
        // Shrinks the side that is too long and keeps the rect centred: a square picture in a 200
        // by 100 rect is drawn 100 by 100.
        if (size.x / size.y > aspect) {
            size.x = size.y * aspect;
        } else {
            size.y = size.x / aspect;
        }
        r = Rect{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
    }
    // uv rows: pictures are stored top row first, render targets bottom row first.
    float u0 = 0.0f, u1 = 1.0f, vBottom = tex.bottomUp ? 0.0f : 1.0f, vTop = tex.bottomUp ? 1.0f : 0.0f;
    glm::vec2 fill(1.0f, 0.0f);
    if (image.type() == Image::Type::Filled) {
        const float amount = image.fillAmount();
        if (amount <= 0.0f) return;
        switch (image.fillMethod()) {
            case Image::FillMethod::Horizontal:
                // The left edge stays put and u is cut by the same share, so the picture is
                // cropped rather than squeezed: 0.25 of a 200-wide rect is 50 wide and shows u
                // from 0 to 0.25.
                r.width *= amount;
                u1 = amount;
                break;
            case Image::FillMethod::Vertical:
                r.height *= amount;
                // Fills from the bottom up, whichever way the rows are stored: with vBottom 1 and
                // vTop 0, an amount of 0.25 moves vTop to 0.75.
                vTop = vBottom + (vTop - vBottom) * amount;
                break;
            case Image::FillMethod::Radial360:
                // The quad keeps its full size and the amount goes to the shader; the 1 in the
                // second component keeps it out of the plain program.
                fill = {amount, 1.0f};
                break;
        }
    }
    const std::array<glm::vec2, 4> corners = {glm::vec2(r.xMin(), r.yMin()), glm::vec2(r.xMin(), r.yMax()),
                                              glm::vec2(r.xMax(), r.yMax()), glm::vec2(r.xMax(), r.yMin())};
    const glm::mat3 toCanvas = item.DrawMatrix();
    const std::array<glm::vec2, 4> px = {ToPixels(toCanvas, corners[0], m), ToPixels(toCanvas, corners[1], m),
                                         ToPixels(toCanvas, corners[2], m), ToPixels(toCanvas, corners[3], m)};
    const std::array<glm::vec2, 4> uv = {glm::vec2(u0, vBottom), glm::vec2(u0, vTop), glm::vec2(u1, vTop),
                                         glm::vec2(u1, vBottom)};
    const std::array<glm::vec2, 4> local = {corners[0] - centre, corners[1] - centre, corners[2] - centre,
                                            corners[3] - centre};
    // A radius can't exceed half the shorter side: 30 on a 100 by 20 rect becomes 10.
    const float radius = std::min(image.cornerRadius(), std::min(half.x, half.y));
    const float mode = tex.id == textures_.White().id ? 2.0f : 0.0f;
    AddQuad(tex.id, px, uv, local, color, glm::vec4(half, radius, mode), fill);
    ++stats_.graphics;
}

// Reuses a text's last layout while its runs and parameters are unchanged. The reference stays
// valid as other texts are added to the map, until Gather drops the entry.
const TextLayoutResult& UiRenderer::Layout(const Text& text, const TextLayoutParams& p) {
    CachedText& cached = texts_[&text];
    const auto& runs = text.runs();
    // A lastFrame of 0 marks a new entry, as Gather counts frames from 1. A parameter added to
    // TextLayoutParams must be compared here too, or a change to it would keep the old layout.
    const bool same = cached.lastFrame != 0 && cached.runs == runs && cached.params.box == p.box &&
                      cached.params.pixelsPerUnit == p.pixelsPerUnit &&
                      cached.params.alignment == p.alignment && cached.params.wrap == p.wrap &&
                      cached.params.lineSpacing == p.lineSpacing && cached.params.bestFit == p.bestFit &&
                      cached.params.baseSize == p.baseSize && cached.params.bestFitMin == p.bestFitMin &&
                      cached.params.bestFitMax == p.bestFitMax;
    if (!same) {
        cached.runs = runs;
        cached.params = p;
        cached.layout = LayoutText(runs, p, fonts_);
    }
    cached.lastFrame = frame_;
    return cached.layout;
}

void UiRenderer::DrawText(const DrawItem& item, const Text& text, const Mapping& m) {
    const Rect& r = item.frame.rect;
    if (r.width <= 0.0f || r.height <= 0.0f || text.text().empty()) return;
    TextLayoutParams p;
    p.pixelsPerUnit = m.pixelsPerUnit;
    // Layout works in framebuffer pixels, so the box is scaled too: 100 units at 2 pixels per unit
    // give 200.
    p.box = r.size() * m.pixelsPerUnit;
    p.alignment = text.alignment();
    p.wrap = text.wrapping();
    p.lineSpacing = text.lineSpacing();
    p.bestFit = text.bestFit();
    p.baseSize = text.fontSize();
    p.bestFitMin = text.bestFitMinSize();
    p.bestFitMax = text.bestFitMaxSize();
    const TextLayoutResult& layout = Layout(text, p);
    const glm::vec4 tint = text.tint() * glm::vec4(1.0f, 1.0f, 1.0f, item.alpha);
    // Whole pixels keep small glyphs sharp: shift the text so its box corner lands on one.
    const glm::mat3 toCanvas = item.DrawMatrix();
    const glm::vec2 origin = ToPixels(toCanvas, glm::vec2(r.xMin(), r.yMax()), m);
    // One shift serves every glyph, so their spacing is unchanged: an origin at 10.3 moves the
    // whole text by -0.3.
    const glm::vec2 snap = glm::round(origin) - origin;
    const float inv = 1.0f / m.pixelsPerUnit;
    for (const PlacedGlyph& g : layout.glyphs) {
        const glm::vec4 color = g.color * tint;
        if (color.a <= 0.0f) continue;
        // Glyph positions run down from the box's top-left in pixels, while local y runs up: with
        // yMax 50 and inv 0.5, a glyph y of 20 lands at 40.
        const auto toLocal = [&](glm::vec2 p2) {
            return glm::vec2(r.xMin() + p2.x * inv, r.yMax() - p2.y * inv);
        };
        const std::array<glm::vec2, 4> local = {toLocal({g.min.x, g.max.y}), toLocal({g.min.x, g.min.y}),
                                                toLocal({g.max.x, g.min.y}), toLocal({g.max.x, g.max.y})};
        const std::array<glm::vec2, 4> px = {
            ToPixels(toCanvas, local[0], m) + snap, ToPixels(toCanvas, local[1], m) + snap,
            ToPixels(toCanvas, local[2], m) + snap, ToPixels(toCanvas, local[3], m) + snap};
        const std::array<glm::vec2, 4> uv = {glm::vec2(g.uvMin.x, g.uvMax.y), glm::vec2(g.uvMin.x, g.uvMin.y),
                                             glm::vec2(g.uvMax.x, g.uvMin.y),
                                             glm::vec2(g.uvMax.x, g.uvMax.y)};
        // The atlas is looked up per glyph because one layout may mix several. Mode 1 keeps glyphs
        // out of the plain program, and so from ever counting as a cover.
        AddQuad(AtlasTexture(*g.atlas), px, uv, {}, color, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f),
                glm::vec2(1.0f, 0.0f));
    }
    ++stats_.graphics;
}

// Runs once per canvas, after items_ is filled and before its texts are laid out, so the sizes
// they need are requested together. Keys may repeat when runs share a style and size.
void UiRenderer::PrepareFonts(float pixelsPerUnit) {
    std::vector<FontLibrary::Key> keys;
    for (const DrawItem& item : items_) {
        const auto* text = dynamic_cast<const Text*>(item.graphic);
        if (!text || text->bestFit()) continue;  // best fit picks its size while laying out
        for (const TextRun& run : text->runs()) {
            keys.push_back({run.bold, run.italic, TextPixelSize(run.size, 1.0f, pixelsPerUnit)});
        }
    }
    fonts_.Prepare(keys);
}

void UiRenderer::Render(const Scene& scene, glm::ivec2 size) {
    Gather(scene, size);
    Draw(size);
}

bool UiRenderer::Gather(const Scene& scene, glm::ivec2 size) {
    ++frame_;
    stats_ = Stats{};
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    coverFrom_ = 0;
    covered_ = false;
    // Must be set before any quad is added, since CoversFramebuffer compares against it.
    framebuffer_ = size;
    for (Canvas* canvas : CanvasesInDrawOrder(scene)) {
        items_.clear();
        AppendDrawList(*canvas, items_);
        const glm::vec2 screen = canvas->screenSize();
        // A canvas with no screen size yet falls back to a ratio of 1 instead of dividing by zero.
        // A framebuffer 1600 wide over a screen 800 wide gives 2.
        const glm::vec2 toFb(screen.x > 0 ? static_cast<float>(size.x) / screen.x : 1.0f,
                             screen.y > 0 ? static_cast<float>(size.y) / screen.y : 1.0f);
        const Mapping m{canvas, toFb, canvas->scaleFactor() * toFb.y};
        PrepareFonts(m.pixelsPerUnit);
        for (const DrawItem& item : items_) {
            // AddQuad reads this member, so it has to be set before either draw call below.
            scissor_ = ScissorFor(item, m, size);
            if (scissor_.z == 0 || scissor_.w == 0) continue;  // masked out entirely
            if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
                DrawImage(item, *image, m);
            } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
                DrawText(item, *text, m);
            }
        }
    }
    // Drops layouts unused for more than 60 frames: one last used in frame 10 survives frame 70
    // and goes in 71. Entries of destroyed texts leave this way too, as the key is never
    // dereferenced.
    std::erase_if(texts_, [this](const auto& e) { return e.second.lastFrame + 60 < frame_; });
    return covered_;
}

bool UiRenderer::CoversFramebuffer(const std::array<glm::vec2, 4>& px) const {
    // The quad's corners run (left, bottom), (left, top), (right, top), (right, bottom) in canvas units:
    // only an upright rectangle is judged, anything turned is taken not to cover.
    constexpr float e = 0.5f;
    // Allows half a pixel of slack, so rounding in the matrices does not disqualify an upright
    // quad.
    const bool upright = std::abs(px[0].x - px[1].x) < e && std::abs(px[2].x - px[3].x) < e &&
                         std::abs(px[0].y - px[3].y) < e && std::abs(px[1].y - px[2].y) < e;
    const glm::vec2 lo = glm::min(glm::min(px[0], px[1]), glm::min(px[2], px[3]));
    const glm::vec2 hi = glm::max(glm::max(px[0], px[1]), glm::max(px[2], px[3]));
    // At a width of 1920 the quad must start at 0.5 or less and reach 1919.5. The test on
    // framebuffer_.x makes WarmUp's -1 fail.
    return upright && framebuffer_.x > 0 && lo.x <= e && lo.y <= e &&
           hi.x >= static_cast<float>(framebuffer_.x) - e && hi.y >= static_cast<float>(framebuffer_.y) - e;
}

void UiRenderer::WarmUp(const Scene& scene, const std::vector<GLuint>& textures, glm::ivec2 size) {
    framebuffer_ = {-1, -1};  // no quad of the warm-up covers anything
    // The atlases of every text of every screen, the hidden ones too: baking a size is the costliest step
    // of the first frame that shows it.
    std::vector<FontLibrary::Key> keys;
    for (Canvas* canvas : CanvasesInDrawOrder(scene)) {
        const glm::vec2 screen = canvas->screenSize();
        const float pixelsPerUnit = canvas->scaleFactor() * (screen.y > 0 ? static_cast<float>(size.y) / screen.y : 1.0f);
        for (const Text* text : canvas->gameObject().GetComponentsInChildren<Text>(true)) {
            if (text->bestFit()) continue;
            for (const TextRun& run : text->runs())
                keys.push_back({run.bold, run.italic, TextPixelSize(run.size, 1.0f, pixelsPerUnit)});
        }
    }
    fonts_.Prepare(keys);
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    coverFrom_ = 0;
    covered_ = false;
    // Clears the clip left by the last item gathered, which could otherwise hide the warm-up
    // pixel.
    scissor_ = Scissor{0, 0, -1, -1};
    // A pixel in the top-left corner, drawn over by the frame that follows.
    const std::array<glm::vec2, 4> px = {glm::vec2(0.0f, 1.0f), glm::vec2(0.0f, 0.0f), glm::vec2(1.0f, 0.0f),
                                         glm::vec2(1.0f, 1.0f)};
    const std::array<glm::vec2, 4> uv = {glm::vec2(0.0f, 0.0f), glm::vec2(0.0f, 1.0f), glm::vec2(1.0f, 1.0f),
                                         glm::vec2(1.0f, 0.0f)};
    // Mode 0 sends these through the full program, and each change of texture starts its own batch
    // and so its own draw call.
    for (GLuint texture : textures)
        AddQuad(texture, px, uv, {}, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f), glm::vec4(0.5f, 0.5f, 0.0f, 0.0f), {});
    // Mode 2 with no radius or fill takes the plain program, so that one is exercised as well.
    AddQuad(textures_.White().id, px, uv, {}, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f), glm::vec4(0.5f, 0.5f, 0.0f, 2.0f),
            {});
    Draw(size);
}

void UiRenderer::Draw(glm::ivec2 size) {
    // A covering quad's own indices lie past coverFrom_, so this returns only when no quad was
    // added, leaving the GL state untouched.
    if (indices_.size() <= coverFrom_) return;

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const std::size_t vbytes = vertices_.size() * sizeof(Vertex);
    // Fresh stores each frame (orphaning), so the driver never waits for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbytes), vertices_.data(), GL_STREAM_DRAW);
    const std::size_t ibytes = indices_.size() * sizeof(std::uint32_t);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ibytes), indices_.data(), GL_STREAM_DRAW);

    // Output goes to the default framebuffer, whichever one was bound before.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses a source factor of 1 so that coverage adds up: 0.5 over 0.5 gives 0.75, where
    // GL_SRC_ALPHA would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    plainProgram_.Use();
    glUniform2f(uPlainScreen_, static_cast<float>(size.x), static_cast<float>(size.y));
    program_.Use();
    glUniform2f(uScreen_, static_cast<float>(size.x), static_cast<float>(size.y));
    // Mirrors which program is bound, so it must agree with the last Use above; the loop switches
    // only when a batch differs.
    bool plain = false;
    glUniform1i(uTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, sampler_);
    for (const Batch& batch : batches_) {
        if (batch.firstIndex + batch.indexCount <= coverFrom_) continue;
        Batch b = batch;
        // The covering quad may sit inside a batch, so the part before it is trimmed: first 12,
        // count 18 and coverFrom_ 24 leave first 24, count 6. The copy keeps batches_ as gathered.
        if (b.firstIndex < coverFrom_) {
            b.indexCount -= coverFrom_ - b.firstIndex;
            b.firstIndex = coverFrom_;
        }
        if (b.scissor.z < 0) {
            glDisable(GL_SCISSOR_TEST);
        } else {
            glEnable(GL_SCISSOR_TEST);
            glScissor(b.scissor.x, b.scissor.y, b.scissor.z, b.scissor.w);
        }
        if (b.plain != plain) {
            plain = b.plain;
            (plain ? plainProgram_ : program_).Use();
        }
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       gl::BufferOffset(b.firstIndex * sizeof(std::uint32_t)));
        ++stats_.drawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    // A bound sampler overrides the texture's own parameters, so it is released for later users of
    // unit 0. Depth testing and face culling stay off; a pass that needs them must enable them.
    glBindSampler(0, 0);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace engine
