#pragma once
// A view of the scene: a perspective camera at its object's transform, looking along its +Z with +Y up.
// Enabled cameras draw in ascending depth into the window or into a named target texture (the garage
// display draws its vehicle that way and the UI shows the texture by that name).

#include "engine/core/Component.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>

namespace engine {

enum class CameraClearFlags : int {
    SolidColor = 0,  // fill with backgroundColor, clear depth
    DepthOnly = 1,   // keep what earlier cameras drew, clear depth
    Nothing = 2,
};
CD_ENUM(CameraClearFlags, SolidColor, DepthOnly, Nothing)

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

class Camera : public Component {
  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(ComponentType<Camera>& type);

    // Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    // Distances in metres along the view direction.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Cameras draw in ascending depth; a later camera draws over an earlier one.
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    glm::vec4 backgroundColor{0.53f, 0.71f, 0.88f, 1.0f};
    // Part of the target drawn into, normalised: x, y from the top-left corner, width, height.
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
    // Draw into the texture of that name instead of the window; empty for the window.
    std::string targetTexture;
    // Pixel size of the target texture.
    glm::ivec2 targetSize{512, 512};
    // One bit per object layer (bit n = layer n); objects on other layers are not drawn.
    std::uint32_t cullingMask = 0xffffffffu;
    // Exponential fog towards backgroundColor, per metre; 0 for none.
    float fogDensity = 0.0f;

    bool DrawsLayer(int layer) const { return (cullingMask >> (layer & 31)) & 1u; }
    // Tangent of half the vertical field of view, with the angle held to 1..179 degrees as drawn.
    float TanHalfFieldOfView() const;

    // World to view space in the usual right-handed view convention (the camera looks down view -Z).
    glm::mat4 ViewMatrix() const;
    // View to clip space for a viewport of that aspect ratio (width / height).
    glm::mat4 ProjectionMatrix(float aspect) const;
    // The camera's rectangle in pixels of a target of that size: x, y (top-left), width, height.
    glm::vec4 PixelRect(glm::vec2 targetSize) const;
    // Pixel position (top-left origin) of a world point in a target of that size; z is the distance in
    // metres in front of the camera (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::vec2 targetSize) const;
    // The ray from the camera through a pixel (top-left origin) of a target of that size.
    Ray ScreenPointToRay(glm::vec2 pixel, glm::vec2 targetSize) const;

    // The camera the game treats as its main view: the first active, enabled camera tagged "MainCamera",
    // else the first active, enabled one that draws to the window; null when there is none.
    static Camera* Main(const Scene& scene);
};

}  // namespace engine
