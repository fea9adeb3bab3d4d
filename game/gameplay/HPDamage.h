#pragma once
// On every vehicle: reports its collisions to HPManager. A collision whose impulse is mainly vertical
// (a landing, a bump from below) does no damage.

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace game {

class HPDamage : public engine::Component {
  public:
    void OnCollisionEnter(const engine::Collision& collision) override;

    // Whether a collision with this impulse counts: some horizontal component exceeds the vertical one.
    static bool IsMainlyHorizontal(const glm::vec3& impulse);
};

}  // namespace game
