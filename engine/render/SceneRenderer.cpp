/*
 * Draws the items of a RenderList with OpenGL, once for each camera, first into render targets and
 * then into the window. For each camera the items are split into opaque and translucent, the
 * opaque ones are regrouped nearest first, and all are turned into instance records and batches
 * that share one mesh, texture and state. The records go to a single instance buffer that each
 * camera refills before its batches are drawn. RenderTargets must run before RenderWindow in a
 * frame, because it advances the frame counter and resets the statistics. The window picture is
 * reused when nothing that shapes it has changed.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/GlUtil.h"
#include "engine/render/Shaders3D.h"
#include "engine/render/TextureCache.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// Metres: a lit item longer than this is drawn without a highlight (see the 3D shader).
constexpr float kGlossySpan = 12.0f;

}  // namespace

// A unit square centred on the origin and facing -z. The v coordinate is 0 at the top edge, as
// image rows run from the top. The triangles run clockwise when x points right and y up, which
// matches the GL_CW front face set before drawing.
Mesh SceneRenderer::SpriteQuad() {
    Mesh m;
    const glm::vec3 n(0.0f, 0.0f, -1.0f);
    m.vertices = {{{-0.5f, -0.5f, 0.0f}, n, {0.0f, 1.0f}},
                  {{0.5f, -0.5f, 0.0f}, n, {1.0f, 1.0f}},
                  {{0.5f, 0.5f, 0.0f}, n, {1.0f, 0.0f}},
                  {{-0.5f, 0.5f, 0.0f}, n, {0.0f, 0.0f}}};
    m.indices = {0, 2, 1, 0, 3, 2};
    return m;
}

// Needs a current OpenGL context. A uniform the linked program does not use gets location -1,
// which the glUniform calls silently ignore, so no location is checked here.
SceneRenderer::SceneRenderer(TextureCache& textures)
    : textures_(textures), program_("scene", shaders::kSceneVertex, shaders::kSceneFragment) {
    uViewProj_ = program_.Uniform("uViewProj");
    uCameraPos_ = program_.Uniform("uCameraPos");
    uCameraForward_ = program_.Uniform("uCameraForward");
    uLightDir_ = program_.Uniform("uLightDir");
    uLightColor_ = program_.Uniform("uLightColor");
    uAmbientSky_ = program_.Uniform("uAmbientSky");
    uAmbientGround_ = program_.Uniform("uAmbientGround");
    uFog_ = program_.Uniform("uFog");
    uTexture_ = program_.Uniform("uTexture");
    uTextured_ = program_.Uniform("uTextured");
    // Each shape is stored at its enum value, so MeshFor can index shapes_ with item.shape
    // directly.
    for (int s = 0; s < 5; ++s)
        shapes_[static_cast<std::size_t>(s)] = GlMesh(BuildUnitShape(static_cast<MeshShape>(s)));
    spriteQuad_ = GlMesh(SpriteQuad());
    glGenBuffers(1, &instanceBuffer_);
    sampler_ = gl::CreateSampler(GL_REPEAT);
}

// Must run while the context is still current. Only the raw GL names are deleted here; the meshes
// and the program have destructors of their own.
SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteSamplers(1, &sampler_);
}

// Finds the mesh to draw and puts its longest side in span, 1 for the sprite and the unit shapes.
// The returned pointer is held in batches_ until the camera is drawn, so entries of meshes_ may be
// erased only after that, as RenderWindow does at its end. A TriangleMesh item needs a renderer
// with a mesh.
const GlMesh* SceneRenderer::MeshFor(const RenderItem& item, float& span) {
    span = 1.0f;
    if (item.sprite) return &spriteQuad_;
    if (item.shape != MeshShape::TriangleMesh) return &shapes_[static_cast<std::size_t>(item.shape)];
    // Keyed by version, so changed geometry is uploaded as a new entry while the old one ages out.
    auto [entry, added] = meshes_.try_emplace(item.meshRenderer->meshVersion());
    OwnMesh& own = entry->second;
    if (added) {
        const Mesh& mesh = *item.meshRenderer->mesh();
        own.mesh = GlMesh(mesh);
        glm::vec3 lo(0.0f), hi(0.0f);
        // Starting from a real vertex keeps the origin out of the box of a mesh modelled away from
        // it. A mesh without vertices gets span 0.
        if (!mesh.vertices.empty()) lo = hi = mesh.vertices.front().position;
        for (const MeshVertex& v : mesh.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        const glm::vec3 extent = hi - lo;
        own.span = std::max({extent.x, extent.y, extent.z});
    }
    // Stamped on each lookup, not just on upload; the clean-up in RenderWindow goes by this
    // number.
    own.lastFrame = frame_;
    span = own.span;
    return &own.mesh;
}

// Appends one instance record per item in the given order, and joins an item only to the batch
// just before it. Items with meshes A A B A thus give three batches with counts 2, 1 and 1.
// Searching further back would change the drawing order, which translucent items depend on.
void SceneRenderer::AppendBatches(const RenderList& list, const std::vector<std::uint32_t>& order,
                                  bool translucent) {
    const auto& items = list.items();
    for (std::uint32_t index : order) {
        const RenderItem& item = items[index];
        float span = 1.0f;
        const GlMesh* mesh = MeshFor(item, span);
        const GlTexture& tex = textures_.Get(*item.texture);
        InstanceData data;
        std::memcpy(data.model, glm::value_ptr(item.model), sizeof data.model);
        // The inverse transpose keeps normals perpendicular to surfaces under uneven scale: a
        // scale of (2, 1, 1) multiplies the x part of a normal by 0.5. The shader normalises
        // nothing here, so the length is left as it comes out.
        const glm::mat3 normal = glm::inverseTranspose(glm::mat3(item.model));
        for (int c = 0; c < 3; ++c) {
            // Each column takes four floats, so column 1 starts at index 4 and column 2 at index
            // 8.
            for (int r = 0; r < 3; ++r) data.normal[c * 4 + r] = normal[c][r];
            data.normal[c * 4 + 3] = 0.0f;
        }
        std::memcpy(data.color, glm::value_ptr(item.color), sizeof data.color);
        data.tiling[0] = item.tiling.x;
        data.tiling[1] = item.tiling.y;
        const glm::mat3 linear(item.model);
        // The columns' lengths are the scale along each axis, whatever the rotation. Longest side
        // times largest scale is an upper bound: a unit cube scaled by (20, 1, 1) gets 20, which
        // is over kGlossySpan and loses its highlight, but a mesh 3 long in x scaled by 5 in y
        // also counts as 15.
        span *= std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
        data.tiling[2] = item.sprite ? 1.0f : span > kGlossySpan ? 2.0f : 0.0f;
        data.tiling[3] = tex.bottomUp ? 1.0f : 0.0f;
        const bool cull = !item.doubleSided;
        if (!batches_.empty()) {
            Batch& last = batches_.back();
            // A batch is drawn as one contiguous stretch of instances_, hence the test that it
            // ends exactly where the new record goes.
            if (last.mesh == mesh && last.texture == tex.id && last.cull == cull &&
                last.translucent == translucent && last.first + last.count == instances_.size()) {
                ++last.count;
                instances_.push_back(data);
                continue;
            }
        }
        batches_.push_back(Batch{mesh, tex.id, instances_.size(), 1, cull, translucent});
        instances_.push_back(data);
    }
}

// Works on opaque_ only, as filled by RenderList::Order, and leaves its result there.
void SceneRenderer::NearestFirst(const RenderList& list, glm::vec3 eye, glm::vec3 forward) {
    // The depth test then turns away the pixels of what lies behind before they are shaded, which is
    // most of a software rasteriser's frame. Items that share a batch stay together (instancing is
    // worth more than a perfect order): a batch sorts its own items and goes where its nearest one is.
    const auto& items = list.items();
    // Indexed by item number, not by place in opaque_; only the entries of opaque items are
    // written, and only those are read.
    depths_.resize(items.size());
    // Distance along the view direction to the item's origin, which is the translation column of
    // its matrix.
    for (std::uint32_t i : opaque_) depths_[i] = glm::dot(glm::vec3(items[i].model[3]) - eye, forward);
    // Foresees which neighbours AppendBatches will join. It decides grouping only: a wrong guess
    // costs a draw call or some order, never a wrong picture, because AppendBatches makes its own
    // test.
    const auto sameBatch = [&items](std::uint32_t a, std::uint32_t b) {
        const RenderItem& x = items[a];
        const RenderItem& y = items[b];
        return x.shape == y.shape && x.sprite == y.sprite && x.doubleSided == y.doubleSided &&
               *x.texture == *y.texture &&
               (x.shape != MeshShape::TriangleMesh || x.meshRenderer == y.meshRenderer);
    };
    const auto nearer = [this](std::uint32_t a, std::uint32_t b) { return depths_[a] < depths_[b]; };
    runs_.clear();
    // Cuts opaque_ into runs of like neighbours. Runs with depths (9, 3), (5) and (8, 4) become
    // (3, 9), (5) and (4, 8) here, and the sort below puts them in the order (3, 9), (4, 8), (5).
    for (std::size_t begin = 0, end = 0; begin < opaque_.size(); begin = end) {
        end = begin + 1;
        while (end < opaque_.size() && sameBatch(opaque_[begin], opaque_[end])) ++end;
        const auto first = opaque_.begin() + static_cast<std::ptrdiff_t>(begin);
        std::sort(first, opaque_.begin() + static_cast<std::ptrdiff_t>(end), nearer);
        runs_.push_back({begin, end});
    }
    // Each run is already sorted, so its first item is its nearest. The stable sort leaves runs at
    // equal depth in their earlier order, so they do not swap places between frames.
    std::stable_sort(runs_.begin(), runs_.end(), [this](const Run& a, const Run& b) {
        return depths_[opaque_[a.first]] < depths_[opaque_[b.first]];
    });
    sorted_.clear();
    for (const Run& run : runs_)
        sorted_.insert(sorted_.end(), opaque_.begin() + static_cast<std::ptrdiff_t>(run.first),
                       opaque_.begin() + static_cast<std::ptrdiff_t>(run.last));
    // Swapping keeps the storage of both vectors for the next camera.
    opaque_.swap(sorted_);
}

// Expects the program, sampler, instance buffer, blending and depth mask to be set, and face
// culling to be enabled. It leaves culling enabled, which the two-pass branch relies on because it
// sets only which side is culled.
void SceneRenderer::DrawBatch(const Batch& b) {
    glBindTexture(GL_TEXTURE_2D, b.texture);
    // The shared white texture stands for no texture, so uTextured is 0 for it.
    glUniform1i(uTextured_, b.texture != textures_.White().id ? 1 : 0);
    if (b.translucent && b.cull) {
        // Inner faces first, so a volume shows its far side through its near side.
        glCullFace(GL_FRONT);
        b.mesh->DrawInstances(instanceBuffer_, b.first, b.count);
        glCullFace(GL_BACK);
        b.mesh->DrawInstances(instanceBuffer_, b.first, b.count);
        stats_.drawCalls += 2;
        return;
    }
    if (b.cull) {
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_CULL_FACE);
    }
    b.mesh->DrawInstances(instanceBuffer_, b.first, b.count);
    if (!b.cull) glEnable(GL_CULL_FACE);
    ++stats_.drawCalls;
}

// Draws the sprite quad with each texture in every mix of blending and culling, so that work a
// driver puts off until the first draw with a state happens here. That is five draw calls per
// texture, as the translucent culled case draws twice. It really draws, into one pixel of the
// bound framebuffer, and leaves the viewport at 1 by 1.
void SceneRenderer::WarmUp(const std::vector<GLuint>& textures) {
    glViewport(0, 0, 1, 1);
    program_.Use();
    const glm::mat4 identity(1.0f);
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(identity));
    glUniform1i(uTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, sampler_);
    InstanceData data{};
    std::memcpy(data.model, glm::value_ptr(identity), sizeof data.model);
    // The diagonal of an identity matrix stored as three columns of four floats.
    data.normal[0] = data.normal[5] = data.normal[10] = 1.0f;
    data.color[0] = data.color[1] = data.color[2] = data.color[3] = 1.0f;
    data.tiling[0] = data.tiling[1] = 1.0f;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof data, &data, GL_STREAM_DRAW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (GLuint texture : textures) {
        for (const bool translucent : {false, true}) {
            if (translucent) {
                glEnable(GL_BLEND);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
            glEnable(GL_CULL_FACE);
            for (const bool cull : {true, false}) DrawBatch(Batch{&spriteQuad_, texture, 0, 1, cull, translucent});
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindSampler(0, 0);
    glBindVertexArray(0);
}

// Clears and draws one camera's view. The viewport is in GL coordinates with a bottom-left origin,
// so callers flip the camera's rectangle first. Framebuffer 0 is the window.
void SceneRenderer::DrawCamera(const RenderList& list, const Camera& camera, glm::ivec4 viewport,
                               GLuint framebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    // glClear ignores the viewport but obeys the scissor, so this keeps a camera that covers part
    // of the target from wiping the rest.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
    const glm::vec4 bg = camera.backgroundColor;
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        glClearColor(bg.r, bg.g, bg.b, bg.a);
        // glClear also obeys the depth mask; with writes off the depth buffer would keep its old
        // values.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == CameraClearFlags::DepthOnly) {
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);

    const float aspect =
        viewport.w > 0 ? static_cast<float>(viewport.z) / static_cast<float>(viewport.w) : 1.0f;
    list.Order(camera, aspect, opaque_, translucent_);
    // Only the opaque items are regrouped; the translucent ones keep the order from
    // RenderList::Order, since blending depends on it.
    NearestFirst(list, camera.transform().position(), camera.transform().forward());
    instances_.clear();
    batches_.clear();
    AppendBatches(list, opaque_, false);
    // Marks where the translucent batches start. No batch can straddle it, as AppendBatches never
    // joins items that differ in translucency.
    const std::size_t opaqueBatches = batches_.size();
    AppendBatches(list, translucent_, true);
    stats_.items += static_cast<int>(instances_.size());
    // Comes after the clear, so a camera that sees nothing still clears its rectangle.
    if (instances_.empty()) return;

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t bytes = instances_.size() * sizeof(InstanceData);
    // A fresh store each time (orphaning) so the driver never waits for the previous draws to finish.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), instances_.data(), GL_STREAM_DRAW);

    program_.Use();
    const glm::mat4 viewProj = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    const glm::vec3 eye = camera.transform().position();
    glUniform3fv(uCameraPos_, 1, glm::value_ptr(eye));
    const glm::vec3 forward = camera.transform().forward();
    glUniform3fv(uCameraForward_, 1, glm::value_ptr(forward));
    const Light* light = list.light();
    // Without a light in the list, a default Light supplies the ambient colours at full scale
    // while the directional colour is zero, so the scene is lit by ambient light alone.
    const Light fallback;
    const glm::vec3 dir = light ? light->direction() : glm::normalize(glm::vec3(0.3f, -1.0f, 0.5f));
    const Light& l = light ? *light : fallback;
    const glm::vec3 lightColor = light ? l.color * l.intensity : glm::vec3(0.0f);
    const float ambientScale = light ? l.ambientIntensity : 1.0f;
    glUniform3fv(uLightDir_, 1, glm::value_ptr(dir));
    glUniform3fv(uLightColor_, 1, glm::value_ptr(lightColor));
    const glm::vec3 sky = l.ambientColor * ambientScale, ground = l.groundAmbientColor * ambientScale;
    glUniform3fv(uAmbientSky_, 1, glm::value_ptr(sky));
    glUniform3fv(uAmbientGround_, 1, glm::value_ptr(ground));
    // Fog takes the camera's background colour; a negative density counts as none.
    glUniform4f(uFog_, bg.r, bg.g, bg.b, std::max(camera.fogDensity, 0.0f));
    glUniform1i(uTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
    // A bound sampler overrides the filtering and wrapping stored in each texture. It is unbound
    // at the end so later drawing on unit 0 gets the textures' own settings back.
    glBindSampler(0, sampler_);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Shapes are wound counter-clockwise in the engine's left-handed axes, which the mirrored view turns
    // clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (std::size_t i = 0; i < opaqueBatches; ++i) DrawBatch(batches_[i]);
    glEnable(GL_BLEND);
    // Alpha has its own factors so an opaque target stays opaque: source alpha 0.5 over 1 gives
    // 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Translucent items are still tested against the opaque depth but write none, so they do not
    // hide each other.
    glDepthMask(GL_FALSE);
    for (std::size_t i = opaqueBatches; i < batches_.size(); ++i) DrawBatch(batches_[i]);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindSampler(0, 0);
    glBindVertexArray(0);
}

void SceneRenderer::Render(const RenderList& list, glm::ivec2 size, bool windowCovered) {
    RenderTargets(list);
    RenderWindow(list, size, windowCovered);
}

// Runs once per frame even when no camera has a target, because the frame number and the
// statistics start here.
void SceneRenderer::RenderTargets(const RenderList& list) {
    ++frame_;
    stats_ = Stats{};
    for (const Camera* camera : list.cameras()) {
        if (camera->targetTexture.empty()) continue;
        ++stats_.cameras;
        RenderTarget& target = textures_.Target(camera->targetTexture, camera->targetSize);
        // With a target 256 high, a rectangle at y 0 that is 64 high starts at GL row 256 - 0 - 64
        // = 192.
        const glm::vec4 px = camera->PixelRect(glm::vec2(target.texture.width, target.texture.height));
        // Target rows are bottom-up: the camera's top-left rect maps to GL's bottom-left origin.
        const glm::ivec4 vp(static_cast<int>(px.x),
                            static_cast<int>(static_cast<float>(target.texture.height) - px.y - px.w),
                            static_cast<int>(px.z), static_cast<int>(px.w));
        DrawCamera(list, *camera, vp, target.framebuffer);
    }
}

// Collects what the window picture depends on, so that still_ can tell whether it would come out
// the same. Anything new that affects drawing must be added here too, or a stale picture will be
// shown. On false the key is left unfinished and the caller must forget it.
bool SceneRenderer::StillKey(const RenderList& list, glm::ivec2 size) {
    still_.Begin();
    still_.Add(size);
    for (const Camera* camera : list.cameras()) {
        if (!camera->targetTexture.empty()) return false;
        still_.Add(camera->ViewMatrix());
        // A fixed aspect is enough, because the size and rect added to the key determine the real
        // one.
        still_.Add(camera->ProjectionMatrix(1.0f));
        still_.Add(camera->rect);
        still_.Add(camera->clearFlags);
        still_.Add(camera->backgroundColor);
        still_.Add(camera->cullingMask);
        still_.Add(camera->fogDensity);
    }
    if (const Light* light = list.light()) {
        still_.Add(light->direction());
        still_.Add(light->color);
        still_.Add(light->intensity);
        still_.Add(light->ambientColor);
        still_.Add(light->groundAmbientColor);
        still_.Add(light->ambientIntensity);
    }
    for (const RenderItem& item : list.items()) {
        still_.Add(item.shape);
        still_.Add(item.meshRenderer);
        // The same renderer can get new geometry, which only its version reveals.
        if (item.shape == MeshShape::TriangleMesh && item.meshRenderer) still_.Add(item.meshRenderer->meshVersion());
        still_.Add(item.model);
        still_.Add(item.color);
        // The GL name is compared rather than the texture's string, so another texture under the
        // same string counts as a change.
        still_.Add(textures_.Get(*item.texture).id);
        still_.Add(item.tiling);
        still_.Add(item.layer);
        still_.Add(item.translucent);
        still_.Add(item.sprite);
        still_.Add(item.doubleSided);
    }
    return true;
}

void SceneRenderer::RenderWindow(const RenderList& list, glm::ivec2 size, bool windowCovered) {
    // The order of the tests matters: a covered window or an empty camera list skips building the
    // key.
    if (windowCovered || list.cameras().empty() || !StillKey(list, size)) {
        still_.Forget();
    } else if (still_.Restore(size)) {
        // Drawing is skipped, but the viewport is still set to the whole window, as after a normal
        // pass.
        glViewport(0, 0, size.x, size.y);
        return;
    }
    bool drewWindow = false;
    for (const Camera* camera : list.cameras()) {
        if (!camera->targetTexture.empty() || windowCovered) continue;
        ++stats_.cameras;
        const glm::vec4 px = camera->PixelRect(glm::vec2(size));
        const glm::ivec4 vp(static_cast<int>(px.x), static_cast<int>(static_cast<float>(size.y) - px.y - px.w),
                            static_cast<int>(px.z), static_cast<int>(px.w));
        DrawCamera(list, *camera, vp, 0);
        drewWindow = true;
    }
    // Needed even when no window camera ran, because RenderTargets may have left a target bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    if (!drewWindow) {
        // No camera draws to the window: give the UI a dark backdrop instead of last frame's leftovers.
        glClearColor(0.08f, 0.09f, 0.11f, 1.0f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (drewWindow) still_.Drawn(size);
    // Forget the uploads of triangle meshes that were not drawn for a while (their renderer is gone).
    std::erase_if(meshes_, [this](const auto& entry) { return entry.second.lastFrame + 120 < frame_; });
}

}  // namespace engine
