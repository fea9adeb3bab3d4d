#pragma once
// Makes a sprite of the course pulse: an endless back-and-forth colour tween to endColor while the object
// is active, paused while it is not.

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"

#include <glm/vec4.hpp>

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace game {

class HighlightCheckpoint : public engine::Component {
  public:
    float duration = 1.0f;
    glm::vec4 endColor{1.0f};

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Pulse();

    engine::Weak<engine::SpriteRenderer> _sprite;

  public:
    CD_FIELDS(HighlightCheckpoint, duration, endColor, _sprite)
};

}  // namespace game
