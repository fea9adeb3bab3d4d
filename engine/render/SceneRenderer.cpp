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

Mesh SpriteQuad() {
    // In the XY plane, front facing -Z (towards a camera that looks along +Z at it).
    Mesh m;
    const glm::vec3 n(0.0f, 0.0f, -1.0f);
    m.vertices = {{{-0.5f, -0.5f, 0.0f}, n, {0.0f, 1.0f}},
                  {{0.5f, -0.5f, 0.0f}, n, {1.0f, 1.0f}},
                  {{0.5f, 0.5f, 0.0f}, n, {1.0f, 0.0f}},
                  {{-0.5f, 0.5f, 0.0f}, n, {0.0f, 0.0f}}};
    m.indices = {0, 2, 1, 0, 3, 2};
    return m;
}

}  // namespace

SceneRenderer::SceneRenderer(TextureCache& textures)
    : textures_(textures), program_("scene", shaders::kSceneVertex, shaders::kSceneFragment) {
    uViewProj_ = program_.Uniform("uViewProj");
    uCameraPos_ = program_.Uniform("uCameraPos");
    uLightDir_ = program_.Uniform("uLightDir");
    uLightColor_ = program_.Uniform("uLightColor");
    uAmbientSky_ = program_.Uniform("uAmbientSky");
    uAmbientGround_ = program_.Uniform("uAmbientGround");
    uFog_ = program_.Uniform("uFog");
    uTexture_ = program_.Uniform("uTexture");
    uTextured_ = program_.Uniform("uTextured");
    for (int s = 0; s < 5; ++s)
        shapes_[static_cast<std::size_t>(s)] = GlMesh(BuildUnitShape(static_cast<MeshShape>(s)));
    spriteQuad_ = GlMesh(SpriteQuad());
    glGenBuffers(1, &instanceBuffer_);
    sampler_ = gl::CreateSampler(GL_REPEAT);
}

SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteSamplers(1, &sampler_);
}

const GlMesh* SceneRenderer::MeshFor(const RenderItem& item) {
    if (item.sprite) return &spriteQuad_;
    if (item.shape != MeshShape::TriangleMesh) return &shapes_[static_cast<std::size_t>(item.shape)];
    auto [entry, added] = meshes_.try_emplace(item.meshRenderer->meshVersion());
    OwnMesh& own = entry->second;
    if (added) own.mesh = GlMesh(*item.meshRenderer->mesh());
    own.lastFrame = frame_;
    return &own.mesh;
}

void SceneRenderer::AppendBatches(const RenderList& list, const std::vector<std::uint32_t>& order,
                                  bool translucent) {
    const auto& items = list.items();
    for (std::uint32_t index : order) {
        const RenderItem& item = items[index];
        const GlMesh* mesh = MeshFor(item);
        const GlTexture& tex = textures_.Get(*item.texture);
        InstanceData data;
        std::memcpy(data.model, glm::value_ptr(item.model), sizeof data.model);
        const glm::mat3 normal = glm::inverseTranspose(glm::mat3(item.model));
        for (int c = 0; c < 3; ++c) {
            for (int r = 0; r < 3; ++r) data.normal[c * 4 + r] = normal[c][r];
            data.normal[c * 4 + 3] = 0.0f;
        }
        std::memcpy(data.color, glm::value_ptr(item.color), sizeof data.color);
        data.tiling[0] = item.tiling.x;
        data.tiling[1] = item.tiling.y;
        data.tiling[2] = item.sprite ? 1.0f : 0.0f;
        data.tiling[3] = tex.bottomUp ? 1.0f : 0.0f;
        const bool cull = !item.doubleSided;
        if (!batches_.empty()) {
            Batch& last = batches_.back();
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

void SceneRenderer::DrawBatch(const Batch& b) {
    glBindTexture(GL_TEXTURE_2D, b.texture);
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

void SceneRenderer::DrawCamera(const RenderList& list, const Camera& camera, glm::ivec4 viewport,
                               GLuint framebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
    const glm::vec4 bg = camera.backgroundColor;
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        glClearColor(bg.r, bg.g, bg.b, bg.a);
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
    instances_.clear();
    batches_.clear();
    AppendBatches(list, opaque_, false);
    const std::size_t opaqueBatches = batches_.size();
    AppendBatches(list, translucent_, true);
    stats_.items += static_cast<int>(instances_.size());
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
    const Light* light = list.light();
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
    glUniform4f(uFog_, bg.r, bg.g, bg.b, std::max(camera.fogDensity, 0.0f));
    glUniform1i(uTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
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
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (std::size_t i = opaqueBatches; i < batches_.size(); ++i) DrawBatch(batches_[i]);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindSampler(0, 0);
    glBindVertexArray(0);
}

void SceneRenderer::Render(const RenderList& list, glm::ivec2 size) {
    ++frame_;
    stats_ = Stats{};
    bool drewWindow = false;
    // Target textures first, so window cameras and the UI can show this frame's image.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Camera* camera : list.cameras()) {
            const bool toTarget = !camera->targetTexture.empty();
            if (toTarget != (pass == 0)) continue;
            ++stats_.cameras;
            if (toTarget) {
                RenderTarget& target = textures_.Target(camera->targetTexture, camera->targetSize);
                const glm::vec4 px =
                    camera->PixelRect(glm::vec2(target.texture.width, target.texture.height));
                // Target rows are bottom-up: the camera's top-left rect maps to GL's bottom-left origin.
                const glm::ivec4 vp(static_cast<int>(px.x),
                                    static_cast<int>(static_cast<float>(target.texture.height) - px.y - px.w),
                                    static_cast<int>(px.z), static_cast<int>(px.w));
                DrawCamera(list, *camera, vp, target.framebuffer);
            } else {
                const glm::vec4 px = camera->PixelRect(glm::vec2(size));
                const glm::ivec4 vp(static_cast<int>(px.x),
                                    static_cast<int>(static_cast<float>(size.y) - px.y - px.w),
                                    static_cast<int>(px.z), static_cast<int>(px.w));
                DrawCamera(list, *camera, vp, 0);
                drewWindow = true;
            }
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    if (!drewWindow) {
        // No camera draws to the window: give the UI a dark backdrop instead of last frame's leftovers.
        glClearColor(0.08f, 0.09f, 0.11f, 1.0f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Forget the uploads of triangle meshes that were not drawn for a while (their renderer is gone).
    std::erase_if(meshes_, [this](const auto& entry) { return entry.second.lastFrame + 120 < frame_; });
}

}  // namespace engine
