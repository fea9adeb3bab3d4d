/*
 * Registers the camera, light, mesh renderer and sprite renderer classes with a type registry,
 * pairing each quoted name with the member or accessors behind it. The quoted names are
 * independent of the C++ identifiers, so a member can be renamed here without changing the name it
 * is registered under. Plain members are bound by pointer, while the renderers' colours go through
 * a getter and setter.
 */
#include "engine/graphics/GraphicsTypes.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scenedata/ComponentType.h"

namespace engine {

// A new public member is not picked up by itself; it needs its own line in its class's chain.
void RegisterGraphicsTypes(TypeRegistry& types) {
    RegisterType<Camera>(types, "Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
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
    // The light's direction has no entry because it is computed from the object's transform.
    RegisterType<Light>(types, "Light")
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("ambientColor", &Light::ambientColor)
        .Field("groundAmbientColor", &Light::groundAmbientColor)
        .Field("ambientIntensity", &Light::ambientIntensity);
    // A TriangleMesh renderer's mesh comes from code; data gives the built-in shapes.
    RegisterType<MeshRenderer>(types, "MeshRenderer")
        .Field("shape", &MeshRenderer::shape)
        .Field("size", &MeshRenderer::size)
        .Property("color", &MeshRenderer::color, &MeshRenderer::SetColor)
        .Field("texture", &MeshRenderer::texture)
        .Field("textureTiling", &MeshRenderer::textureTiling)
        .Field("translucent", &MeshRenderer::translucent);
    // The sprite is held as a name and registered with a folder and extension, and the two lambdas
    // copy that name out and in.
    RegisterType<SpriteRenderer>(types, "SpriteRenderer")
        .Asset(
            "sprite", [](const SpriteRenderer& r) { return r.sprite; },
            [](SpriteRenderer& r, const std::string& name) { r.sprite = name; }, AssetFile{"sprites", ".png"})
        .Field("size", &SpriteRenderer::size)
        .Property("color", &SpriteRenderer::color, &SpriteRenderer::SetColor)
        .Field("doubleSided", &SpriteRenderer::doubleSided);
}

}  // namespace engine
