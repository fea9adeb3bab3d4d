#pragma once
// Base of the collision shapes. A collider moves with the nearest Rigidbody on its object or a parent;
// without one it is static geometry. A trigger blocks nothing and reports overlaps through
// OnTriggerEnter/Stay/Exit. Shape sizes are multiplied by the object's scale when the body is built.

#include "engine/core/Component.h"
#include "engine/physics/FiniteGuard.h"
#include "engine/scenedata/ComponentTypeFwd.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class PhysicsBody;
class PhysicsWorld;
class Rigidbody;
struct ColliderShape;

class Collider : public Component {
  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(ComponentType<Collider>& type);

    bool isTrigger() const { return isTrigger_; }
    // A trigger reports overlaps and blocks nothing (neither bodies nor wheel rays nor queries).
    void SetTrigger(bool trigger);
    // Offset of the shape's centre from the object's origin, metres in object space.
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center);

    // The body this collider moves with (nearest active Rigidbody upwards), or null for static geometry.
    Rigidbody* attachedRigidbody() const;
    // True while the collider is part of the simulation (active, enabled and valid).
    bool inWorld() const { return body_ != nullptr; }

    // Shape name for messages ("BoxCollider").
    virtual const char* typeName() const = 0;
    // An empty string when the parameters are usable, else "field: problem".
    virtual std::string Validate() const = 0;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    // Call after a shape parameter changed: the body is rebuilt before the next step or query.
    void MarkChanged();

  private:
    // The Bullet shape for these parameters times scale (the object's lossy scale, taken when built).
    virtual std::unique_ptr<ColliderShape> BuildShape(const glm::vec3& scale) const = 0;

    friend class BodyRegistry;
    friend class ContactTracker;
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;
    PhysicsBody* body_ = nullptr;  // the Bullet body this collider is part of, while in the world
    int childIndex_ = 0;           // index within a rigid body's compound shape
    std::uint32_t id_ = 0;         // stable per world, orders contact pairs deterministically
    bool dirty_ = false;           // queued for (re)building
    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
    FiniteGuard poseGuard_;  // a Transform Bullet cannot take
};

}  // namespace engine
