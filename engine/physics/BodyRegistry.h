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
    // and the body stays put); returns true if any moved. Queues again what waits for a finite pose. When
    // no transform at all moved since then, it looks at none of the bodies.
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

    btDiscreteDynamicsWorld& world_;
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;  // in build order, which keeps Bullet deterministic
    std::vector<PhysicsBody*> dynamic_;                 // the dynamic ones among them, same order
    std::vector<PhysicsBody*> teleported_;              // marked teleported by the last ReadTransforms
    // The newest transform version when every body last agreed with its Transform (0: never, look).
    std::uint64_t agreedVersion_ = 0;
    std::vector<Collider*> queuedColliders_;
    std::vector<Rigidbody*> queuedBodies_;
    // Left unbuilt because their pose was not finite; queued again before each step.
    std::vector<Collider*> parkedColliders_;
    std::vector<Rigidbody*> parkedBodies_;
    std::uint32_t lastColliderId_ = 0;
};

}  // namespace engine
