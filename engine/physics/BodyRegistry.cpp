/*
 * Keeps Bullet's collision objects matched to the colliders and rigidbodies. Components wait in
 * queues until Sync turns them into PhysicsBody objects: a trigger, or a solid collider with no
 * Rigidbody above it, gets a body of its own, while the other solid colliders join one compound
 * for their nearest Rigidbody. Around a step, ReadTransforms carries moved Transforms into Bullet
 * and queues what must be rebuilt, so Sync has to follow it, and WriteTransforms carries the
 * results back. A change of shape, scale or membership goes through Destroy and a new build; only
 * a plain move is applied in place.
 */
#include "engine/physics/BodyRegistry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Colliders and bodies take part while they are enabled on an active object (OnEnable ran, OnDisable not).
bool Registered(const Collider& c) {
    return c.isActiveAndEnabled();
}

// The nearest enabled Rigidbody upwards; the collider moves with it.
Rigidbody* NearestBody(const Collider& c) {
    for (GameObject* o = &c.gameObject(); o; o = o->parent()) {
        if (auto* rb = o->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
    }
    return nullptr;
}

// The scale moves the centre here but is not part of the pose; it goes into the shape through
// BuildShape.
btTransform ColliderPose(const Collider& c) {
    const Transform& t = c.transform();
    return ToBt(t.TransformPoint(c.center()), t.rotation());
}

// Bullet takes a rigid body's origin as its centre of mass, so this is the pose of that point and
// not of the object's pivot. WriteTransforms takes the shift out again with comOffset.
btTransform BodyPose(const Rigidbody& rb) {
    const Transform& t = rb.transform();
    return ToBt(t.TransformPoint(rb.centerOfMass()), t.rotation());
}

// Mirrored objects get positive sizes: a scale of (-2, 1, 1) gives (2, 1, 1). A mere change of
// sign therefore does not count as a new scale in ReadTransforms.
glm::vec3 AbsScale(const Transform& t) {
    return glm::abs(t.lossyScale());
}

// False when pose holds NaN or infinity (a Transform moved out of float range), warning once per guard:
// Bullet would spread the NaN to everything the body touches.
bool FinitePose(const btTransform& pose, FiniteGuard& guard, const GameObject& owner, const char* outcome) {
    return guard.Accept(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()), owner.path(), "Transform",
                        outcome);
}

constexpr const char* kNotBuilt = "the body is built once it is finite";

void RejectCollider(const Collider& c, const std::string& problem) {
    Log::Error("physics: {} on \"{}\": {}; the collider is left out", c.typeName(), c.gameObject().path(),
               problem);
}

// Does nothing when the item is absent, so Remove can call it without knowing whether the
// component was parked. The remaining items keep their order.
template <typename T>
void EraseOne(std::vector<T*>& list, T* item) {
    if (auto it = std::find(list.begin(), list.end(), item); it != list.end()) list.erase(it);
}

// The parked lists have no flag like dirty_, so a duplicate is found by searching.
template <typename T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

BodyRegistry::~BodyRegistry() {
    while (!bodies_.empty()) Destroy(*bodies_.back());
    // Components may outlive the registry; with the flag left set, a later Queue would return
    // early and they would never be built.
    for (Collider* c : queuedColliders_) c->dirty_ = false;
    for (Rigidbody* rb : queuedBodies_) rb->dirty_ = false;
}

void BodyRegistry::Queue(Collider& collider) {
    // Zero means no id yet. The id is given once and kept through every later rebuild.
    if (collider.id_ == 0) collider.id_ = NewColliderId();
    if (collider.dirty_) return;
    collider.dirty_ = true;
    queuedColliders_.push_back(&collider);
}

void BodyRegistry::Queue(Rigidbody& rigidbody) {
    if (rigidbody.dirty_) return;
    rigidbody.dirty_ = true;
    queuedBodies_.push_back(&rigidbody);
}

void BodyRegistry::Remove(Collider& collider) {
    if (collider.dirty_) {
        collider.dirty_ = false;
        EraseOne(queuedColliders_, &collider);
    }
    EraseOne(parkedColliders_, &collider);
    PhysicsBody* body = collider.body_;
    if (!body) return;
    // Read before Destroy, which frees the body. A trigger's body also names its carrier, but the
    // trigger is no part of the carrier's compound, so only a moving body needs a rebuild.
    Rigidbody* rb = body->isMoving() ? body->rigidbody : nullptr;
    Destroy(*body);
    if (rb && rb->isActiveAndEnabled()) Queue(*rb);  // rebuilt without this collider
}

void BodyRegistry::Remove(Rigidbody& rigidbody) {
    if (rigidbody.dirty_) {
        rigidbody.dirty_ = false;
        EraseOne(queuedBodies_, &rigidbody);
    }
    EraseOne(parkedBodies_, &rigidbody);
    if (rigidbody.body_) Destroy(*rigidbody.body_);
    // Its colliders become static geometry or join a body further up; its triggers lose their carrier.
    for (Collider* c : rigidbody.gameObject().GetComponentsInChildren<Collider>(true)) {
        if (!c->isActiveAndEnabled()) continue;
        // The compound is already gone, so what still names this Rigidbody is a trigger it
        // carried.
        if (c->body_ && c->body_->rigidbody == &rigidbody) Destroy(*c->body_);
        // Colliders that belong to another body further down still have theirs and are left alone.
        if (!c->body_) Queue(*c);
    }
}

// Runs until both queues are empty, because building can queue more: a collider queues its
// Rigidbody, and BuildRigid queues triggers to attach or a body that lost a collider. Colliders go
// first so that each pass builds a body once: three boxes enabled under one Rigidbody queue it
// three times, dirty_ keeps one entry, and BuildRigid runs once.
void BodyRegistry::Sync() {
    while (!queuedColliders_.empty() || !queuedBodies_.empty()) {
        std::vector<Collider*> colliders;
        // Queue calls made while building must not grow the list being walked, so it is swapped
        // out. The flags are cleared before the walk so that the same component can be queued
        // again during it.
        colliders.swap(queuedColliders_);
        for (Collider* c : colliders) c->dirty_ = false;
        for (Collider* c : colliders) {
            if (!Registered(*c)) continue;
            if (PhysicsBody* body = c->body_) {
                Rigidbody* carrier = body->isMoving() ? body->rigidbody : nullptr;
                Destroy(*body);
                if (carrier) Queue(*carrier);
            }
            Rigidbody* rb = NearestBody(*c);
            // A trigger stays a separate object even below a Rigidbody, since contact response is
            // switched off per collision object and not per child shape.
            if (c->isTrigger() || !rb) {
                BuildSingle(*c, rb);
            } else {
                Queue(*rb);
            }
        }
        std::vector<Rigidbody*> rigidbodies;
        rigidbodies.swap(queuedBodies_);
        for (Rigidbody* rb : rigidbodies) rb->dirty_ = false;
        for (Rigidbody* rb : rigidbodies) {
            if (rb->isActiveAndEnabled()) BuildRigid(*rb);
        }
    }
}

// Takes ownership and links the Bullet object back to its PhysicsBody. The returned reference
// survives growth of bodies_, which holds pointers. Putting the object in the world is left to the
// caller, as rigid bodies and plain collision objects use different calls.
PhysicsBody& BodyRegistry::Add(std::unique_ptr<PhysicsBody> body) {
    body->object->setUserPointer(body.get());
    if (body->kind == PhysicsBody::Kind::Dynamic) dynamic_.push_back(body.get());
    watchedStale_ = true;
    bodies_.push_back(std::move(body));
    return *bodies_.back();
}

void BodyRegistry::BuildSingle(Collider& collider, Rigidbody* attached) {
    // A collider that fails here is dropped until something queues it again, unlike one with a
    // non-finite pose, which is parked and retried by ReadTransforms.
    if (std::string problem = collider.Validate(); !problem.empty()) {
        RejectCollider(collider, problem);
        return;
    }
    const btTransform pose = ColliderPose(collider);
    if (!FinitePose(pose, collider.poseGuard_, collider.gameObject(), kNotBuilt)) {
        AddOnce(parkedColliders_, &collider);
        return;
    }
    auto body = std::make_unique<PhysicsBody>();
    const bool trigger = collider.isTrigger();
    body->kind = trigger ? PhysicsBody::Kind::Trigger : PhysicsBody::Kind::Static;
    body->rigidbody = trigger ? attached : nullptr;
    body->owner = &collider.gameObject();
    body->colliders = {&collider};
    body->layer = collider.gameObject().layer();
    body->scale = AbsScale(collider.transform());
    body->shapes.push_back(collider.BuildShape(body->scale));
    body->object = std::make_unique<btCollisionObject>();
    body->object->setCollisionShape(body->shapes[0]->shape.get());
    body->object->setWorldTransform(pose);
    if (trigger && attached) {
        // Rides on a moving body: kept awake so it meets static geometry too.
        body->object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
        body->object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        body->object->setCollisionFlags(flags);
        body->object->setActivationState(ISLAND_SLEEPING);
    }
    // ReadTransforms compares this with the Transform's current version to see whether it moved
    // since the build.
    body->version = collider.transform().version();
    PhysicsBody& added = Add(std::move(body));
    collider.body_ = &added;
    collider.childIndex_ = 0;
    // Triggers get Bullet's sensor group too, so even a plain Bullet ray test passes through them.
    const int group = trigger ? btBroadphaseProxy::SensorTrigger : btBroadphaseProxy::StaticFilter;
    world_.addCollisionObject(added.object.get(), group, btBroadphaseProxy::AllFilter);
}

// Gathers the solid colliders this Rigidbody carries, works out their shapes, poses and centre of
// mass, and joins them in one compound. Component links are set only after all checks have passed,
// so an early return leaves rb without a body.
void BodyRegistry::BuildRigid(Rigidbody& rb) {
    // Destroy first saves a dynamic body's velocities in the Rigidbody, and the new body starts
    // with them below, so a rebuild in flight does not stop it.
    if (rb.body_) Destroy(*rb.body_);
    const bool kinematic = rb.isKinematic();
    std::vector<Collider*> members;
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>()) {
        // The search also finds colliders below nested Rigidbodies; those belong to the nearer
        // one.
        if (!Registered(*c) || NearestBody(*c) != &rb) continue;
        if (c->isTrigger()) {
            if (!c->body_ || c->body_->rigidbody != &rb) Queue(*c);  // re-attach it to this body
            continue;
        }
        // This body's own compound is gone by now, so the collider is still in a static body or in
        // another Rigidbody's compound. The latter is rebuilt without it.
        if (PhysicsBody* other = c->body_) {
            Rigidbody* carrier = other->isMoving() ? other->rigidbody : nullptr;
            Destroy(*other);
            if (carrier && carrier != &rb) Queue(*carrier);
        }
        if (std::string problem = c->Validate(); !problem.empty()) {
            RejectCollider(*c, problem);
        } else if (!kinematic && dynamic_cast<MeshCollider*>(c)) {
            RejectCollider(
                *c, "a triangle mesh cannot move with a dynamic Rigidbody (use box, sphere or capsule)");
        } else {
            members.push_back(c);
        }
    }
    if (!kinematic && !(std::isfinite(rb.mass()) && rb.mass() > 0.0f)) {
        Log::Error(
            "physics: Rigidbody on \"{}\": mass: a dynamic body needs a positive mass, got {}; the body is "
            "left out",
            rb.gameObject().path(), rb.mass());
        return;
    }

    auto body = std::make_unique<PhysicsBody>();
    body->kind = kinematic ? PhysicsBody::Kind::Kinematic : PhysicsBody::Kind::Dynamic;
    body->owner = &rb.gameObject();
    body->rigidbody = &rb;
    body->layer = rb.gameObject().layer();
    const Transform& rt = rb.transform();
    body->scale = AbsScale(rt);

    std::vector<btTransform> worldPoses;
    // Sums each collider's centre, in the body's local space, times its volume. Volumes of 1 at x
    // = 0 and 3 at x = 4 give 12 / 4, a centre of mass at x = 3.
    glm::vec3 weighted(0.0f);
    float volume = 0.0f;
    for (Collider* c : members) {
        body->shapes.push_back(c->BuildShape(AbsScale(c->transform())));
        const float v = body->shapes.back()->volume;
        weighted += v * rt.InverseTransformPoint(c->transform().TransformPoint(c->center()));
        volume += v;
        worldPoses.push_back(ColliderPose(*c));
    }
    const bool finite = std::all_of(worldPoses.begin(), worldPoses.end(), [&rb](const btTransform& p) {
        return FinitePose(p, rb.poseGuard_, rb.gameObject(), kNotBuilt);
    });
    if (!finite || !FinitePose(BodyPose(rb), rb.poseGuard_, rb.gameObject(), kNotBuilt)) {
        AddOnce(parkedBodies_, &rb);
        return;
    }
    rb.autoCenterOfMass_ = volume > 0.0f ? weighted / volume : glm::vec3(0.0f);
    body->comOffset = rb.centerOfMass() * body->scale;

    const btTransform pose = BodyPose(rb);
    body->compound = std::make_unique<btCompoundShape>(true, static_cast<int>(members.size()));
    for (std::size_t i = 0; i < members.size(); ++i) {
        // Child poses are relative to the centre of mass: with the body at x = 10 and a collider
        // at x = 12, unrotated, the child sits at x = 2. Child i is members[i], which childIndex_
        // and childVersions rely on.
        body->compound->addChildShape(pose.inverse() * worldPoses[i], body->shapes[i]->shape.get());
    }
    body->colliders = members;

    // Bullet treats a mass of zero as immovable by forces, as a kinematic body must be.
    const btScalar mass = kinematic ? btScalar(0) : btScalar(rb.mass());
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        if (members.empty()) {
            // With no shape to derive inertia from, a mass of 5 gets 0.5 on each axis. Bullet
            // reads zero inertia as no rotation about that axis.
            inertia = btVector3(1, 1, 1) * (mass * btScalar(0.1));
        } else {
            body->compound->calculateLocalInertia(mass, inertia);
        }
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, body->compound.get(), inertia);
    info.m_startWorldTransform = pose;
    auto rigid = std::make_unique<btRigidBody>(info);
    if (kinematic)
        rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    rigid->setActivationState(DISABLE_DEACTIVATION);  // stays awake, so stays and inputs always apply
    if (!kinematic) {
        rigid->setLinearVelocity(ToBt(rb.velocity_));
        rigid->setAngularVelocity(ToBt(rb.angularVelocity_));
        if (rb.pendingForce_ != glm::vec3(0.0f)) rigid->applyCentralForce(ToBt(rb.pendingForce_));
    }
    // Cleared for kinematic bodies too, so that an old force does not act when the body later
    // becomes dynamic.
    rb.pendingForce_ = glm::vec3(0.0f);
    // The object is stored as a btCollisionObject, but addRigidBody below needs the derived type.
    btRigidBody* raw = rigid.get();
    body->object = std::move(rigid);
    body->version = rt.version();
    // Only compounds fill this list. It stays empty for single bodies, so the loops over it
    // elsewhere skip them.
    for (Collider* c : members) body->childVersions.push_back(c->transform().version());

    PhysicsBody& added = Add(std::move(body));
    rb.body_ = &added;
    ++rb.bodyGeneration_;
    for (std::size_t i = 0; i < members.size(); ++i) {
        members[i]->body_ = &added;
        members[i]->childIndex_ = static_cast<int>(i);
    }
    world_.addRigidBody(raw,
                        kinematic ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::DefaultFilter,
                        btBroadphaseProxy::AllFilter);
}

// Saves the velocities, takes the object out of the world, clears the links to it and frees it, in
// that order: Bullet must let go of the object before its memory goes.
void BodyRegistry::Destroy(PhysicsBody& body) {
    if (btRigidBody* rigid = body.rigid()) {
        if (body.kind == PhysicsBody::Kind::Dynamic && body.rigidbody) {
            body.rigidbody->velocity_ = ToGlm(rigid->getLinearVelocity());
            body.rigidbody->angularVelocity_ = ToGlm(rigid->getAngularVelocity());
        }
        world_.removeRigidBody(rigid);
    } else {
        world_.removeCollisionObject(body.object.get());
    }
    for (Collider* c : body.colliders) {
        if (c->body_ == &body) c->body_ = nullptr;
    }
    if (body.rigidbody && body.rigidbody->body_ == &body) {
        body.rigidbody->body_ = nullptr;
        ++body.rigidbody->bodyGeneration_;
    }
    std::erase(dynamic_, &body);
    watchedStale_ = true;
    std::erase(teleported_, &body);
    // This frees the body, so the reference is dead afterwards; callers copy the Rigidbody pointer
    // they need beforehand.
    std::erase_if(bodies_, [&body](const std::unique_ptr<PhysicsBody>& b) { return b.get() == &body; });
}

bool BodyRegistry::Place(PhysicsBody& body) {
    const btTransform pose = body.isMoving() ? BodyPose(*body.rigidbody) : ColliderPose(*body.colliders[0]);
    FiniteGuard& guard = body.isMoving() ? body.rigidbody->poseGuard_ : body.colliders[0]->poseGuard_;
    if (!FinitePose(pose, guard, *body.owner, "the body keeps its previous pose")) return false;
    body.object->setWorldTransform(pose);
    // A kinematic body keeps its previous pose as Bullet's interpolation pose, from which Bullet derives
    // the velocity it pushes with; a dynamic one is teleported outright.
    if (body.kind == PhysicsBody::Kind::Dynamic) {
        btRigidBody* rigid = body.rigid();
        rigid->setInterpolationWorldTransform(pose);
        rigid->activate(true);
    }
    // Refreshes the broadphase box at once, so that a query before the next step finds the body in
    // its new place.
    world_.updateSingleAabb(body.object.get());
    return true;
}

bool BodyRegistry::ReadTransforms() {
    // Bodies left unbuilt for a non-finite pose try again with the Sync after this.
    for (Collider* c : std::exchange(parkedColliders_, {})) Queue(*c);
    for (Rigidbody* rb : std::exchange(parkedBodies_, {})) Queue(*rb);
    // The mark lasts from one read to the next, so it is cleared ahead of the early returns below.
    for (PhysicsBody* body : teleported_) body->teleported = false;
    teleported_.clear();
    // Versions only ever grow from one counter: if it has not moved since every body last agreed with its
    // Transform, or only transforms that carry no body moved (a camera, a wheel's mesh), none was moved by
    // hand and there is nothing to compare.
    const std::uint64_t newest = Transform::LastVersion();
    if (newest == agreedVersion_) return false;
    if (!WatchedMoved()) {
        agreedVersion_ = newest;
        return false;
    }
    bool moved = false;
    for (const auto& b : bodies_) {
        PhysicsBody& body = *b;
        const Transform& t = body.owner->transform();
        const std::uint64_t version = t.version();
        if (version == body.version) {
            // A collider moved inside its body: rebuild the compound.
            for (std::size_t i = 0; i < body.childVersions.size(); ++i) {
                // A collider on the owner's own object shares the Transform already compared
                // above, so only those on child objects are checked.
                Collider* c = body.colliders[i];
                if (&c->gameObject() != body.owner && c->transform().version() != body.childVersions[i]) {
                    Queue(*body.rigidbody);
                    break;
                }
            }
            continue;
        }
        // The scale is built into the shapes, so a new one needs a rebuild and not just a new
        // pose.
        if (AbsScale(t) != body.scale) {
            if (body.isMoving()) {
                Queue(*body.rigidbody);
            } else {
                Queue(*body.colliders[0]);
            }
            continue;
        }
        // The version is recorded even when Place refuses the pose, so the body is not tried
        // again, nor reported as moved, until its Transform changes once more.
        body.teleported = Place(body);
        if (body.teleported) teleported_.push_back(&body);
        body.version = version;
        // Without this the next read would take the colliders' new versions for moves inside the
        // body and rebuild it.
        for (std::size_t i = 0; i < body.childVersions.size(); ++i)
            body.childVersions[i] = body.colliders[i]->transform().version();
        moved = moved || body.teleported;
    }
    agreedVersion_ = newest;
    return moved;
}

bool BodyRegistry::WatchedMoved() {
    // Destroy marks the list stale, so pointers taken from a destroyed body are dropped here
    // before they are read.
    if (watchedStale_ || watchedHierarchy_ != Transform::HierarchyEpoch()) {
        watched_.clear();
        auto watch = [this](const Transform* t) {
            for (; t; t = t->parent()) watched_.push_back(t);
        };
        for (const auto& body : bodies_) {
            watch(&body->owner->transform());
            for (const Collider* c : body->colliders) watch(&c->transform());
        }
        // Bodies often share parents, and an owner can carry its own collider, so duplicates are
        // removed.
        std::sort(watched_.begin(), watched_.end());
        watched_.erase(std::unique(watched_.begin(), watched_.end()), watched_.end());
        watchedStale_ = false;
        watchedHierarchy_ = Transform::HierarchyEpoch();
    }
    // Own moves are enough to test, because the parents are in the list as well.
    return std::any_of(watched_.begin(), watched_.end(),
                       [this](const Transform* t) { return t->localVersion() > agreedVersion_; });
}

// The step overwrites these velocities while it resolves contacts, so this has to run before it.
void BodyRegistry::SaveVelocities() {
    for (PhysicsBody* body : dynamic_) {
        const btRigidBody* rigid = body->rigid();
        body->savedVelocity = rigid->getLinearVelocity();
        body->savedAngularVelocity = rigid->getAngularVelocity();
    }
}

void BodyRegistry::WriteTransforms() {
    // Our own writes keep the bodies in agreement, as long as nothing else moved since the last read.
    const bool agreed = Transform::LastVersion() == agreedVersion_;
    for (PhysicsBody* body : dynamic_) {
        const btTransform& pose = body->object->getWorldTransform();
        // Turns the centre of mass back into the pivot: with comOffset (0, 2, 0) and an unrotated
        // body at (0, 5, 0), the object goes to (0, 3, 0).
        const glm::quat rotation = glm::normalize(ToGlm(pose.getRotation()));
        const glm::vec3 position = ToGlm(pose.getOrigin()) - rotation * body->comOffset;
        Transform& t = body->owner->transform();
        t.SetPositionAndRotation(position, rotation);
        body->version = t.version();
        for (std::size_t i = 0; i < body->childVersions.size(); ++i)
            body->childVersions[i] = body->colliders[i]->transform().version();
    }
    // If something else moved too, the old value stays and the next ReadTransforms still looks for
    // it.
    if (agreed) agreedVersion_ = Transform::LastVersion();
}

}  // namespace engine
