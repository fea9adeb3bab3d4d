#pragma once
// What OnCollisionEnter/Stay/Exit receive: the other collider and body, the contact points, and the
// impulse and relative velocity of the contact. Valid only during the callback: copy what you keep.

#include <glm/vec3.hpp>

#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    glm::vec3 point{0.0f};    // world position on the other collider's surface, metres
    glm::vec3 normal{0.0f};   // unit vector from the other collider towards this one
    float separation = 0.0f;  // metres; negative while the shapes overlap
};

struct Collision {
    Collider* collider = nullptr;        // the other collider; never null inside a callback
    Rigidbody* rigidbody = nullptr;      // the other collider's body, null for static geometry
    std::vector<ContactPoint> contacts;  // empty in OnCollisionExit
    // Sum of the normal impulses the contact applied to this body during the step, N*s (world axes).
    glm::vec3 impulse{0.0f};
    // This body's velocity minus the other's at the contact, taken before the solver ran, m/s.
    glm::vec3 relativeVelocity{0.0f};

    // The other collider's object.
    GameObject& gameObject() const;
};

}  // namespace engine
