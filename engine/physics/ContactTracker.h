#pragma once
// Engine-internal: turns Bullet's contact manifolds into trigger and collision callbacks. After each step
// it gathers the touching collider pairs (one entry per pair however many manifolds Bullet keeps for it),
// compares them with the previous step's and calls Enter, Stay and Exit on both sides.

#include "engine/core/Weak.h"
#include "engine/physics/PhysicsEvent.h"

#include <btBulletCollisionCommon.h>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class PhysicsBody;
class Rigidbody;

class ContactTracker {
  public:
    explicit ContactTracker(PhysicsEventLog& log) : log_(log) {}

    // Reads the pairs touching after this step from the dispatcher's manifolds.
    void Gather(btCollisionDispatcher& dispatcher);
    // Calls the callbacks for the gathered pairs (step numbers the logged events).
    void Dispatch(std::int64_t step);
    // Ends every pair of a collider that leaves the world: Exit on both sides now, or right after the
    // callback being dispatched when called from one. A pair whose Enter was never delivered just ends.
    void EndPairsOf(const Collider& collider);
    // Pairs touching after the last dispatch.
    std::size_t pairCount() const { return live_.size(); }

  private:
    enum class Phase { Enter, Stay, Exit };
    struct Point {
        glm::vec3 onA;
        glm::vec3 onB;
        glm::vec3 normalTowardA;
        float separation;
    };
    struct Pair {
        std::uint64_t key = 0;  // lower collider id in the high half
        std::uint32_t idA = 0;
        std::uint32_t idB = 0;
        bool trigger = false;
        bool aDynamic = false;
        bool entered = false;  // its Enter went out, so an Exit is owed
        Weak<Collider> a;
        Weak<Collider> b;
        Weak<Rigidbody> rigidbodyA;  // the bodies the colliders move with (null for static geometry)
        Weak<Rigidbody> rigidbodyB;
        glm::vec3 impulseOnA{0.0f};
        glm::vec3 relativeVelocitySum{0.0f};
        int relativeVelocityCount = 0;
        std::vector<Point> points;
    };

    Pair& FindOrAdd(Collider& c0, Collider& c1, const PhysicsBody& b0, const PhysicsBody& b1, bool trigger);
    void AddPoint(Pair& pair, const btManifoldPoint& point, bool body0IsA, const PhysicsBody& b0,
                  const PhysicsBody& b1);
    void Deliver(const Pair& pair, Phase phase);
    Pair* FindLive(std::uint64_t key);

    PhysicsEventLog& log_;
    std::int64_t step_ = 0;
    std::vector<Pair> live_;      // sorted by key
    std::vector<Pair> gathered_;  // this step's, sorted by key after Gather
    std::vector<Pair> pendingExits_;
    bool dispatching_ = false;
};

}  // namespace engine
