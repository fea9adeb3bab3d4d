#pragma once
// The scene's physics: a Bullet dynamics world stepped once per fixed step (gravity 9.81 m/s^2 down -Y),
// with trigger and collision callbacks after each step and ray, segment and sphere queries. Add one to
// the scene before it starts: scene.AddSystem<engine::PhysicsWorld>().
//
// Each step, in order: bodies enabled since the last step are built; Transforms moved by hand teleport
// their bodies (a pose that is not finite is refused with a warning: a built body stays where it was, a
// new one waits until its pose is finite); vehicles apply their inputs; Bullet steps; dynamic bodies write
// their pose back to their Transforms; trigger and collision callbacks run (Exit, then Enter and Stay, pair
// by pair).
//
// Callbacks: each pair of touching colliders gets one Enter, a Stay every later step and one Exit (also
// when either side is deactivated or destroyed; a pair whose Enter never went out, because an earlier
// callback took one side out first, gets no Exit either). They go to every component (disabled ones too) of
// each collider's object and, when the collider sits below its Rigidbody, of the Rigidbody's object, as long
// as that object is active. Trigger pairs need a moving body on one side; collisions a dynamic one.

#include "engine/core/SceneSystem.h"
#include "engine/physics/PhysicsEvent.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RaycastHit.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class btDiscreteDynamicsWorld;

namespace engine {

class BulletWorld;
class Collider;
class GameObject;
class Rigidbody;
class Scene;
class VehicleController;

class PhysicsWorld : public SceneSystem {
  public:
    // The longest ray Raycast casts, metres: far past any course, short enough to stay precise in floats.
    static constexpr float kMaxRayDistance = 1e6f;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One simulation step of deltaTime seconds, then the callbacks. The scene calls it per fixed step.
    void OnFixedStep(Scene& scene, float deltaTime) override;

    // Which layers collide (read when two bodies first come near each other).
    LayerMatrix& layers() { return layers_; }
    const LayerMatrix& layers() const { return layers_; }
    // Gravity in m/s^2, world axes.
    glm::vec3 gravity() const;
    void SetGravity(const glm::vec3& metresPerSecondSquared);

    // The first collider on the ray from origin along direction (any length; normalised here) within
    // maxDistance metres, at most kMaxRayDistance (so infinity means "as far as the world goes"). False
    // when nothing is hit; hit is then left alone.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                 const QueryFilter& filter = {});
    // The first collider on the segment from -> to (metres, world).
    bool Linecast(const glm::vec3& from, const glm::vec3& to, RaycastHit& hit,
                  const QueryFilter& filter = {});
    // The first collider met by a sphere of radius metres swept from origin along direction for at most
    // maxDistance metres; hit.distance is how far the sphere's centre travelled. Colliders the sphere
    // overlaps at the start are not reported.
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                    RaycastHit& hit, const QueryFilter& filter = {});

    // Trigger and collision events dispatched since the previous call (at most the newest 256).
    std::vector<PhysicsEvent> TakeEvents();
    // Events TakeEvents lost to that limit since the world was made.
    std::size_t droppedEventCount() const;
    // Objects that own a body in the world (a Rigidbody's object, or a static or trigger collider's), in
    // the order their bodies were built, each once.
    std::vector<GameObject*> BodyObjects();
    // Steps taken so far.
    std::int64_t stepCount() const { return steps_; }
    // Bullet collision objects in the world.
    std::size_t bodyCount() const;
    // Collider pairs touching or overlapping after the last step.
    std::size_t contactPairCount() const;
    // The Bullet world underneath, bodies built, for benchmarks that copy it into a bare Bullet program.
    // Read it only: a change made through it bypasses the components.
    const btDiscreteDynamicsWorld& bulletWorld();

  private:
    friend class Collider;
    friend class Rigidbody;
    friend class VehicleController;
    struct Impl;

    // Component hooks: enable queues a body for building, disable takes it out at once (ending its pairs).
    void Enable(Collider& collider);
    void Disable(Collider& collider);
    void Changed(Collider& collider);
    void Enable(Rigidbody& rigidbody);
    void Disable(Rigidbody& rigidbody);
    void Changed(Rigidbody& rigidbody);
    void Enable(VehicleController& vehicle);
    void Disable(VehicleController& vehicle);
    // Builds what is queued (before steps and queries).
    void Sync();
    BulletWorld& bullet();

    LayerMatrix layers_;
    std::unique_ptr<Impl> impl_;
    std::int64_t steps_ = 0;
};

}  // namespace engine
