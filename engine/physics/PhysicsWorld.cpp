/*
 * Steps a Bullet world once per fixed step and answers ray, segment and sphere queries against it.
 * Components report through Enable, Changed and Disable. For colliders and rigidbodies the first
 * two only queue work, which Sync carries out at the start of a step or before a query, so a query
 * sees bodies enabled since the last step. Vehicles skip that queue and are called directly before
 * and after Bullet steps. Contacts are gathered and dispatched last, when poses and wheel states
 * are up to date.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BodyRegistry.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/FiniteGuard.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleController.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace engine {

// Members are built in this order and destroyed in reverse. contacts is constructed from log, and
// registry from bullet's world, so neither may move above what it uses.
struct PhysicsWorld::Impl {
    explicit Impl(const LayerMatrix& layers) : bullet(layers), contacts(log), registry(bullet.world()) {}

    BulletWorld bullet;
    PhysicsEventLog log;
    ContactTracker contacts;
    BodyRegistry registry;  // after bullet: its bodies leave the Bullet world before that goes
    std::vector<VehicleController*> vehicles;
    FiniteGuard queryGuard;
};

// layers_ is declared before impl_, so it exists when Impl receives it and outlives Impl on
// destruction.
PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(layers_)) {}

// Vehicles must leave while the Bullet world still exists; impl_ is destroyed only after this body
// has run.
PhysicsWorld::~PhysicsWorld() {
    for (VehicleController* v : impl_->vehicles) v->Unbind(impl_->bullet);
}

BulletWorld& PhysicsWorld::bullet() {
    return impl_->bullet;
}

glm::vec3 PhysicsWorld::gravity() const {
    return ToGlm(impl_->bullet.world().getGravity());
}

void PhysicsWorld::SetGravity(const glm::vec3& metresPerSecondSquared) {
    const glm::vec3 g = impl_->queryGuard.Check(metresPerSecondSquared, "PhysicsWorld", "gravity");
    impl_->bullet.world().setGravity(ToBt(g));
    // Bullet's own setGravity hands the new value only to bodies that are awake, so sleeping ones
    // are set here.
    for (PhysicsBody* body : impl_->registry.dynamicBodies()) body->rigid()->setGravity(ToBt(g));
}

void PhysicsWorld::Sync() {
    impl_->registry.Sync();
}

void PhysicsWorld::OnFixedStep(Scene& /*scene*/, float deltaTime) {
    // The negated comparison also catches NaN. A refused step does not count in steps_.
    if (!(deltaTime > 0.0f) || !std::isfinite(deltaTime)) return;
    Impl& w = *impl_;
    w.registry.Sync();
    w.registry.ReadTransforms();
    w.registry.Sync();  // bodies whose scale changed
    for (VehicleController* v : w.vehicles) v->PreStep(w.bullet, deltaTime);
    // Taken before Bullet steps, so the saved velocities are those from before this step's
    // collisions.
    w.registry.SaveVelocities();
    // Zero substeps makes Bullet advance by exactly deltaTime, without its own time accumulator.
    w.bullet.world().stepSimulation(deltaTime, 0);
    ++steps_;
    // Poses go out before PostStep, which reads the Transform's rotation, and before the
    // callbacks, which then see the new poses.
    w.registry.WriteTransforms();
    for (VehicleController* v : w.vehicles) v->PostStep();
    w.contacts.Gather(w.bullet.dispatcher());
    w.contacts.Dispatch(steps_);
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RaycastHit& hit, const QueryFilter& filter) {
    const float length = glm::length(direction);
    if (!(length > 1e-6f) || !std::isfinite(length)) return false;
    // The cap turns an infinite distance into a finite end point: direction (0, 0, 2) with
    // infinity ends 1e6 m along +Z.
    return Linecast(origin, origin + direction / length * std::min(maxDistance, kMaxRayDistance), hit,
                    filter);
}

bool PhysicsWorld::Linecast(const glm::vec3& from, const glm::vec3& to, RaycastHit& hit,
                            const QueryFilter& filter) {
    const glm::vec3 a = impl_->queryGuard.Check(from, "PhysicsWorld query", "origin");
    const glm::vec3 b = impl_->queryGuard.Check(to, "PhysicsWorld query", "end point");
    // A point the guard altered ends the query instead of moving it, and NaN never equals itself.
    // A zero-length segment is refused too.
    if (a != from || b != to || a == b) return false;
    Sync();
    return QuerySegment(impl_->bullet.world(), ToBt(a), ToBt(b), filter, hit);
}

bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                              float maxDistance, RaycastHit& hit, const QueryFilter& filter) {
    const float length = glm::length(direction);
    // Unlike Raycast, an infinite maxDistance is refused here, not capped.
    if (!(length > 1e-6f) || !std::isfinite(length) || !(radius > 0.0f) || !std::isfinite(radius) ||
        !(maxDistance > 0.0f) || !std::isfinite(maxDistance))
        return false;
    const glm::vec3 a = impl_->queryGuard.Check(origin, "PhysicsWorld query", "origin");
    if (a != origin) return false;
    Sync();
    const glm::vec3 b = a + direction / length * maxDistance;
    return QuerySphereSweep(impl_->bullet.world(), ToBt(a), ToBt(b), radius, filter, hit);
}

std::vector<PhysicsEvent> PhysicsWorld::TakeEvents() {
    return impl_->log.Take();
}

std::size_t PhysicsWorld::droppedEventCount() const {
    return impl_->log.dropped();
}

std::vector<GameObject*> PhysicsWorld::BodyObjects() {
    Sync();
    std::vector<GameObject*> out;
    std::unordered_set<const GameObject*> seen;
    for (const auto& body : impl_->registry.bodies()) {
        // One object can own several bodies; the set drops repeats while the vector keeps build
        // order.
        if (seen.insert(body->owner).second) out.push_back(body->owner);
    }
    return out;
}

std::size_t PhysicsWorld::bodyCount() const {
    return impl_->registry.bodies().size();
}
std::size_t PhysicsWorld::contactPairCount() const {
    return impl_->contacts.pairCount();
}

const btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() {
    Sync();
    return impl_->bullet.world();
}

void PhysicsWorld::Enable(Collider& collider) {
    impl_->registry.Queue(collider);
}

void PhysicsWorld::Disable(Collider& collider) {
    impl_->contacts.EndPairsOf(collider);
    impl_->registry.Remove(collider);
}

void PhysicsWorld::Changed(Collider& collider) {
    impl_->registry.Queue(collider);
}

void PhysicsWorld::Enable(Rigidbody& rigidbody) {
    impl_->registry.Queue(rigidbody);
}

void PhysicsWorld::Disable(Rigidbody& rigidbody) {
    impl_->registry.Remove(rigidbody);
}

void PhysicsWorld::Changed(Rigidbody& rigidbody) {
    impl_->registry.Queue(rigidbody);
}

void PhysicsWorld::Enable(VehicleController& vehicle) {
    // A second entry would run the vehicle's PreStep and PostStep twice per step.
    if (std::find(impl_->vehicles.begin(), impl_->vehicles.end(), &vehicle) == impl_->vehicles.end())
        impl_->vehicles.push_back(&vehicle);
}

void PhysicsWorld::Disable(VehicleController& vehicle) {
    vehicle.Unbind(impl_->bullet);
    // Does nothing for a vehicle that was never added, such as one with an invalid definition,
    // whose OnDisable still calls this.
    std::erase(impl_->vehicles, &vehicle);
}

}  // namespace engine
