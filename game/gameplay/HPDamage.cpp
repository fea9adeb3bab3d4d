/*
 * Filters collisions by the direction of their impulse and hands the relative speed of those that
 * count to HPManager, which decides whether a point is lost.
 */
#include "game/gameplay/HPDamage.h"

#include "engine/physics/Collision.h"
#include "engine/scenedata/ComponentType.h"
#include "game/gameplay/HPManager.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace game {

// The x and z parts are compared one by one, not as a combined length: (3, 4, 3) does not count
// although its horizontal length is about 4.24.
bool HPDamage::IsMainlyHorizontal(const glm::vec3& impulse) {
    const float vertical = std::fabs(impulse.y);
    return std::fabs(impulse.x) > vertical || std::fabs(impulse.z) > vertical;
}

void HPDamage::OnCollisionEnter(const engine::Collision& collision) {
    if (!IsMainlyHorizontal(collision.impulse)) return;
    if (HPManager* hp = HPManager::Instance.Get()) hp->TakeDamage(glm::length(collision.relativeVelocity));
}

CD_REGISTER_COMPONENT(HPDamage);

}  // namespace game
