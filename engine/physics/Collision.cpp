/*
 * Finds the other object through its collider, which must not be null.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"

namespace engine {

GameObject& Collision::gameObject() const {
    return collider->gameObject();
}

}  // namespace engine
