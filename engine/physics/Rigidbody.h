#pragma once
// Makes its object a moving body: the colliders on it and on its children (down to the next Rigidbody)
// form one compound body. A dynamic body falls under gravity and writes its pose back to the Transform
// after every step; a kinematic one follows its Transform and pushes dynamic bodies aside.

#include "engine/core/Component.h"
#include "engine/physics/FiniteGuard.h"
#include "engine/scenedata/ComponentTypeFwd.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>

namespace engine {

class PhysicsBody;
class PhysicsWorld;

class Rigidbody : public Component {
  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(ComponentType<Rigidbody>& type);

    explicit Rigidbody(float mass = 1.0f) : mass_(mass) {}

    float mass() const { return mass_; }
    // Mass in kilograms; a dynamic body needs a positive one (the body is rejected otherwise).
    void SetMass(float kilograms);

    bool isKinematic() const { return kinematic_; }
    // A kinematic body ignores forces and follows its Transform.
    void SetKinematic(bool kinematic);

    // Centre of mass in object space, metres: the one set, else the volume-weighted centre of the colliders.
    glm::vec3 centerOfMass() const;
    void SetCenterOfMass(const glm::vec3& local);
    // Goes back to the automatic centre of mass.
    void ResetCenterOfMass();
    // The centre of mass in world space, metres.
    glm::vec3 worldCenterOfMass() const;

    // Linear velocity, m/s in world axes.
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& metresPerSecond);
    // Angular velocity, rad/s about world axes.
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& radiansPerSecond);
    // Adds a force (N, world axes) through the centre of mass for the next step only.
    void AddForce(const glm::vec3& newtons);
    // Changes the velocity at once by impulse / mass (impulse in N*s, world axes).
    void AddImpulse(const glm::vec3& newtonSeconds);

    // True while the body is part of the simulation.
    bool inWorld() const { return body_ != nullptr; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class BodyRegistry;
    friend class PhysicsWorld;
    friend class VehicleController;

    void MarkChanged();

    PhysicsWorld* world_ = nullptr;
    PhysicsBody* body_ = nullptr;
    std::uint64_t bodyGeneration_ = 0;  // bumped whenever body_ is built or destroyed
    bool dirty_ = false;
    float mass_;
    bool kinematic_ = false;
    std::optional<glm::vec3> centerOfMass_;
    glm::vec3 autoCenterOfMass_{0.0f};  // computed when the body is built
    // Held while the body is not in the world, applied when it is built.
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    glm::vec3 pendingForce_{0.0f};
    FiniteGuard guard_;
    FiniteGuard poseGuard_;  // a Transform Bullet cannot take
};

}  // namespace engine
