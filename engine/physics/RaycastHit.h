#pragma once
// Results and filters of the physics queries (rays, segments, sphere sweeps).

#include "engine/physics/PhysicsLayers.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {

class Collider;
class Rigidbody;

// The first thing a query met. The pointers are valid until the end of the frame.
struct RaycastHit {
    glm::vec3 point{0.0f};   // world position of the hit, metres
    glm::vec3 normal{0.0f};  // unit surface normal at the hit, facing the query's origin
    float distance = 0.0f;   // metres travelled from the origin before the hit
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, null for static geometry
};

// Which colliders a query may hit.
struct QueryFilter {
    LayerMask layerMask = kAllLayers;     // only colliders whose object's layer is in the mask
    std::vector<const Collider*> ignore;  // never these (a vehicle's own colliders, for example)
    bool hitTriggers = false;             // triggers are passed through unless set
};

}  // namespace engine
