#pragma once
// Engine-internal: one Bullet collision object and the components it stands for. A static or trigger
// body holds one collider; a rigid body holds the compound of every solid collider below its Rigidbody.
// Each Bullet object's user pointer is its PhysicsBody.

#include "engine/physics/ColliderShape.h"

#include <btBulletDynamicsCommon.h>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

class PhysicsBody {
  public:
    enum class Kind { Static, Dynamic, Kinematic, Trigger };

    Kind kind = Kind::Static;
    GameObject* owner = nullptr;       // the object whose Transform the body follows or writes
    Rigidbody* rigidbody = nullptr;    // the body's Rigidbody; for a trigger, the one it moves with
    std::vector<Collider*> colliders;  // one per compound child, in child order
    std::vector<std::unique_ptr<ColliderShape>> shapes;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody for Dynamic and Kinematic
    int layer = 0;

    std::uint64_t version = 0;                 // owner's Transform version after our last write or read
    std::vector<std::uint64_t> childVersions;  // the same for each collider's object
    glm::vec3 scale{1.0f};                     // owner's lossy scale when built
    glm::vec3 comOffset{0.0f};                 // centre of mass from the owner's origin, object axes (scaled)
    btVector3 savedVelocity{0, 0, 0};          // before the step, for relative velocities
    btVector3 savedAngularVelocity{0, 0, 0};
    bool teleported = false;  // moved by hand before this step

    bool isTrigger() const { return kind == Kind::Trigger; }
    bool isMoving() const { return kind == Kind::Dynamic || kind == Kind::Kinematic; }
    btRigidBody* rigid() const { return btRigidBody::upcast(object.get()); }
    // The collider behind compound child index (0 for single-collider bodies), null if out of range.
    Collider* ColliderAt(int childIndex) const {
        if (colliders.size() == 1) return colliders[0];
        if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= colliders.size()) return nullptr;
        return colliders[static_cast<std::size_t>(childIndex)];
    }
    // The body behind a Bullet object, or null for objects that are not ours.
    static PhysicsBody* Of(const btCollisionObject* object) {
        return object ? static_cast<PhysicsBody*>(object->getUserPointer()) : nullptr;
    }
};

}  // namespace engine
