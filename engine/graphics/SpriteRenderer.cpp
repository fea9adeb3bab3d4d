/*
 * Ties the sprite quad's scene-data names to its members, with the sprite declared as an asset.
 */
#include "engine/graphics/SpriteRenderer.h"

#include "engine/scenedata/ComponentType.h"

namespace engine {

CD_REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::Describe(ComponentType<SpriteRenderer>& type) {
    // Colour goes through its accessors because the member behind it is private.
    type.Asset(
            "sprite", [](const SpriteRenderer& r) { return r.sprite; },
            [](SpriteRenderer& r, const std::string& name) { r.sprite = name; }, AssetFile{"sprites", ".png"})
        .Field("size", &SpriteRenderer::size)
        .Property("color", &SpriteRenderer::color, &SpriteRenderer::SetColor)
        .Field("doubleSided", &SpriteRenderer::doubleSided);
}

}  // namespace engine
