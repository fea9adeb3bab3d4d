/*
 * Turns a camera's pose and lens settings into view and projection matrices and converts between
 * world points and target pixels. Both conversions start from PixelRect, so they follow the part
 * of the target the camera draws into. The camera caches no result, so a changed field counts from
 * the next call.
 */
#include "engine/graphics/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scenedata/ComponentType.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // The engine looks along +Z; the view convention looks along -Z, so mirror Z after the inverse pose.
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    // Far must stay beyond near, or the depth range would be zero and the projection would divide
    // by it.
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    return glm::perspective(glm::radians(fov), aspect > 0.0f ? aspect : 1.0f, nearPlane, farPlane);
}

float Camera::TanHalfFieldOfView() const {
    // Same clamp as in ProjectionMatrix; if the two differed, picking rays would miss what is
    // drawn under the pixel.
    return std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
}

glm::vec4 Camera::PixelRect(glm::vec2 size) const {
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    // The edges are clamped, not the width: x 0.75 with width 0.5 on an 800 px target gives 600
    // and a width of 200.
    const float x1 = std::clamp(rect.x + rect.z, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.w, 0.0f, 1.0f);
    return {x0 * size.x, y0 * size.y, (x1 - x0) * size.x, (y1 - y0) * size.y};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::vec2 size) const {
    const glm::vec4 px = PixelRect(size);
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix(px.w > 0.0f ? px.z / px.w : 1.0f) * view;
    // w is the distance in front of the camera, zero in the camera's own plane. Behind it w is
    // negative and x, y come out mirrored, so check z before using them.
    const float w = std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f;
    const glm::vec2 ndc(clip.x / w, clip.y / w);
    return {px.x + (ndc.x * 0.5f + 0.5f) * px.z, px.y + (0.5f - ndc.y * 0.5f) * px.w, -view.z};
}

Ray Camera::ScreenPointToRay(glm::vec2 pixel, glm::vec2 size) const {
    const glm::vec4 px = PixelRect(size);
    const float aspect = px.w > 0.0f ? px.z / px.w : 1.0f;
    const glm::vec2 ndc(px.z > 0.0f ? (pixel.x - px.x) / px.z * 2.0f - 1.0f : 0.0f,
                        px.w > 0.0f ? 1.0f - (pixel.y - px.y) / px.w * 2.0f : 0.0f);
    const float tanHalf = TanHalfFieldOfView();
    // A point on the plane one metre ahead, in engine axes (+Z forward), so no Z mirroring here.
    // At 60 degrees and 800x600, pixel (800, 300) gives about (0.77, 0, 1).
    const glm::vec3 local(ndc.x * tanHalf * aspect, ndc.y * tanHalf, 1.0f);
    const Transform& t = transform();
    return {t.position(), glm::normalize(t.rotation() * local)};
}

Camera* Camera::Main(const Scene& scene) {
    Camera* fallback = nullptr;
    for (GameObject* root : scene.Roots()) {
        for (Camera* c : root->GetComponentsInChildren<Camera>()) {
            if (!c->isActiveAndEnabled()) continue;
            // Tested before targetTexture, so a tagged camera wins even when it draws into a
            // texture.
            if (c->gameObject().CompareTag("MainCamera")) return c;
            if (!fallback && c->targetTexture.empty()) fallback = c;
        }
    }
    return fallback;
}

CD_REGISTER_COMPONENT(Camera);

void Camera::Describe(ComponentType<Camera>& type) {
    type.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("rect", &Camera::rect)
        .Field("targetTexture", &Camera::targetTexture)
        .Field("targetSize", &Camera::targetSize)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("fogDensity", &Camera::fogDensity);
}

}  // namespace engine
