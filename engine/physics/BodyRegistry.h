#pragma once
// Engine-internal: keeps the Bullet bodies in line with the components. Enabling a collider or a
// Rigidbody queues it; Sync builds what is queued (before each step and each query); disabling takes its
// body out of the world at once, so nothing in Bullet points at a component that may be freed.

#include "engine/physics/PhysicsBody.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

class BodyRegistry {
  public:
    explicit BodyRegistry(btDiscreteDynamicsWorld& world) : world_(world) {}
    ~BodyRegistry();
    BodyRegistry(const BodyRegistry&) = delete;
    BodyRegistry& operator=(const BodyRegistry&) = delete;

    // A collider or body was enabled or changed: (re)build it at the next Sync.
    void Queue(Collider& collider);
    void Queue(Rigidbody& rigidbody);
    // A collider or body was disabled: out of the world now.
    void Remove(Collider& collider);
    void Remove(Rigidbody& rigidbody);

    // Builds every queued body. Safe to call often: it does nothing when nothing is queued.
    void Sync();
    // Teleports bodies whose Transform was moved by hand since our last write (a non-finite pose is refused
    // and the body stays put); returns true if any moved. Queues again what waits for a finite pose. While
    // no transform that carries a body (its own or a parent's) moved, it looks at none of the bodies.
    bool ReadTransforms();
    // Remembers each moving body's velocities before the step (for relative velocities of contacts).
    void SaveVelocities();
    // Writes dynamic bodies' poses back to their Transforms.
    void WriteTransforms();

    const std::vector<std::unique_ptr<PhysicsBody>>& bodies() const { return bodies_; }
    // The dynamic bodies, in build order: the only ones a step moves.
    const std::vector<PhysicsBody*>& dynamicBodies() const { return dynamic_; }
    std::uint32_t NewColliderId() { return ++lastColliderId_; }

  private:
    void BuildSingle(Collider& collider, Rigidbody* attached);
    void BuildRigid(Rigidbody& rigidbody);
    void Destroy(PhysicsBody& body);
    PhysicsBody& Add(std::unique_ptr<PhysicsBody> body);
    // Moves the body to its Transform's pose; false (the body stays) when that pose is not finite.
    bool Place(PhysicsBody& body);
    // Whether a transform in watched_ moved since agreedVersion_ (working watched_ out again first when
    // the bodies or the hierarchy changed).
    bool WatchedMoved();

    btDiscreteDynamicsWorld& world_;
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;  // in build order, which keeps Bullet deterministic
    std::vector<PhysicsBody*> dynamic_;                 // the dynamic ones among them, same order
    std::vector<PhysicsBody*> teleported_;              // marked teleported by the last ReadTransforms
    // The newest transform version when every body last agreed with its Transform (0: never, look).
    std::uint64_t agreedVersion_ = 0;
    // Every transform whose own move moves a body: the bodies' objects, their colliders' objects and all
    // their parents, each once. Only these can make a body disagree.
    std::vector<const Transform*> watched_;
    bool watchedStale_ = true;             // bodies came or went since watched_ was worked out
    std::uint64_t watchedHierarchy_ = 0;   // Transform::HierarchyEpoch() then
    std::vector<Collider*> queuedColliders_;
    std::vector<Rigidbody*> queuedBodies_;
    // Left unbuilt because their pose was not finite; queued again before each step.
    std::vector<Collider*> parkedColliders_;
    std::vector<Rigidbody*> parkedBodies_;
    std::uint32_t lastColliderId_ = 0;
};

}  // namespace engine
