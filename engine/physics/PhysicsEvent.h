#pragma once
// A record of a trigger or collision event as it was dispatched, kept for automation and debugging.

#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace engine {

struct PhysicsEvent {
    std::string kind;  // "trigger_enter", "trigger_exit" or "collision_enter"
    // Names of the two objects (a body's Rigidbody object when the collider sits on a child). For triggers
    // a is the trigger; for collisions a is the moving body and impulse and relativeSpeed are a's.
    std::string a;
    std::string b;
    glm::vec3 impulse{0.0f};     // N*s applied to a during the step (collisions)
    float relativeSpeed = 0.0f;  // m/s at the contact before the solver ran (collisions)
    std::int64_t step = 0;       // the world's step count when it happened
};

// Keeps the newest events, capacity at most; older ones are dropped and counted.
class PhysicsEventLog {
  public:
    explicit PhysicsEventLog(std::size_t capacity = 256) : capacity_(capacity) {}
    void Add(PhysicsEvent event);
    // The events since the previous call, oldest first.
    std::vector<PhysicsEvent> Take();
    // Events lost to the capacity since the start.
    std::size_t dropped() const { return dropped_; }

  private:
    std::size_t capacity_;
    std::size_t dropped_ = 0;
    std::deque<PhysicsEvent> events_;
};

}  // namespace engine
