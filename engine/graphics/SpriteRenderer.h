#pragma once
// A flat coloured quad in the 3D scene (a sign, a coin face, a marker), facing along its object's -Z so
// a camera looking along +Z at it sees its front; optionally showing a sprite. Always alpha-blended.

#include "engine/core/Component.h"
#include "engine/scenedata/ComponentTypeFwd.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace engine {

class SpriteRenderer : public Component {
  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(ComponentType<SpriteRenderer>& type);

    SpriteRenderer() = default;
    SpriteRenderer(std::string spriteName, glm::vec2 quadSize, glm::vec4 quadColor)
        : sprite(std::move(spriteName)), size(quadSize), color_(quadColor) {}

    // Texture name ("sprites/star"); empty for a plain quad.
    std::string sprite;
    // Metres along the object's X and Y.
    glm::vec2 size{1.0f};
    // Seen from both sides when set; otherwise only from the front.
    bool doubleSided = true;

    // Colour, linear 0..1 with alpha, multiplied with the sprite.
    glm::vec4 color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }

  private:
    glm::vec4 color_{1.0f};
};

}  // namespace engine
