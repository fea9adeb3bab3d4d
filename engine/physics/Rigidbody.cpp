/*
 * Holds a body's settings and passes motion on to Bullet. Mass, the kinematic flag and the centre
 * of mass are stored and the component is queued with the world, which applies them at its next
 * sync. Velocities, forces and impulses go straight to the Bullet body if there is one, and are
 * otherwise kept in fields until one is built.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scenedata/ComponentType.h"

namespace engine {

void Rigidbody::SetMass(float kilograms) {
    mass_ = kilograms;
    MarkChanged();
}

void Rigidbody::SetKinematic(bool kinematic) {
    // An unchanged value returns early, so it does not queue the body again.
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    MarkChanged();
}

glm::vec3 Rigidbody::centerOfMass() const {
    // Until a body has been built the automatic centre is still the origin.
    return centerOfMass_.value_or(autoCenterOfMass_);
}

void Rigidbody::SetCenterOfMass(const glm::vec3& local) {
    centerOfMass_ = guard_.Check(local, gameObject().path(), "centerOfMass");
    MarkChanged();
}

void Rigidbody::ResetCenterOfMass() {
    centerOfMass_.reset();
    MarkChanged();
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    return transform().TransformPoint(centerOfMass());
}

glm::vec3 Rigidbody::velocity() const {
    // While a Bullet body exists it is the source of truth; velocity_ holds only the last value
    // set, not what the simulation made of it.
    if (const btRigidBody* rb = body_ ? body_->rigid() : nullptr) return ToGlm(rb->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& metresPerSecond) {
    velocity_ = guard_.Check(metresPerSecond, gameObject().path(), "velocity");
    if (btRigidBody* rb = body_ ? body_->rigid() : nullptr) rb->setLinearVelocity(ToBt(velocity_));
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (const btRigidBody* rb = body_ ? body_->rigid() : nullptr) return ToGlm(rb->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& radiansPerSecond) {
    angularVelocity_ = guard_.Check(radiansPerSecond, gameObject().path(), "angularVelocity");
    if (btRigidBody* rb = body_ ? body_->rigid() : nullptr) rb->setAngularVelocity(ToBt(angularVelocity_));
}

void Rigidbody::AddForce(const glm::vec3& newtons) {
    const glm::vec3 f = guard_.Check(newtons, gameObject().path(), "force");
    if (btRigidBody* rb = body_ ? body_->rigid() : nullptr) {
        rb->applyCentralForce(ToBt(f));
    } else {
        // Forces held before the body exists add up: two calls of 10 N wait as 20 N.
        pendingForce_ += f;
    }
}

void Rigidbody::AddImpulse(const glm::vec3& newtonSeconds) {
    const glm::vec3 j = guard_.Check(newtonSeconds, gameObject().path(), "impulse");
    if (btRigidBody* rb = body_ ? body_->rigid() : nullptr) {
        rb->applyCentralImpulse(ToBt(j));
    } else if (mass_ > 0.0f) {
        // Without a body the impulse becomes velocity at once: 100 N*s on 50 kg adds 2 m/s. A mass
        // of zero or less would divide badly, so the impulse is dropped.
        velocity_ += j / mass_;
    }
}

void Rigidbody::OnEnable() {
    world_ = &scene().RequireSystem<PhysicsWorld>();
    // This only queues the body, so inWorld stays false until the world's next sync.
    world_->Enable(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Disable(*this);
    world_ = nullptr;
}

void Rigidbody::MarkChanged() {
    // Outside the world nothing needs queuing, because OnEnable queues the component with whatever
    // the fields hold by then.
    if (world_) world_->Changed(*this);
}

CD_REGISTER_COMPONENT(Rigidbody);

void Rigidbody::Describe(ComponentType<Rigidbody>& type) {
    type.Property("mass", &Rigidbody::mass, &Rigidbody::SetMass)
        .Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetKinematic)
        .Property("centerOfMass", &Rigidbody::centerOfMass, &Rigidbody::SetCenterOfMass)
        .Property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity)
        .Property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity)
        .ReadOnly("inWorld", &Rigidbody::inWorld);
}

}  // namespace engine
