#pragma once
// Makes a user-interface image pulse between two colours while it is enabled (the in-game screen's
// vehicle button after an unlock); disabled, it rests at startColor.

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"

#include <glm/vec4.hpp>

namespace engine {
class Image;
}  // namespace engine

namespace game {

class ColorChangeEffect : public engine::Component {
  public:
    static constexpr float kDuration = 0.75f;

    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Weak<engine::Image> _image;

  public:
    CD_FIELDS(ColorChangeEffect, startColor, endColor, _image)
};

}  // namespace game
