/*
 * Runs ray and sphere-sweep queries by giving Bullet a closest-hit callback that also applies the
 * caller's filter. Bullet first asks whether an object is worth testing, then reports candidate
 * hits, and each one is traced back through the object's PhysicsBody to a single collider.
 * Rejected hits leave the search as it was, so something behind them can still win. Fill turns the
 * kept hit into a RaycastHit and leaves the caller's record untouched on a miss.
 */
#include "engine/physics/PhysicsQueries.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

namespace engine {
namespace {

// Cheap test per object, before any shape is tested. Layers and the ignore list wait for Accept,
// because one compound body can hold colliders that differ in both.
bool BodyAllowed(const btBroadphaseProxy* proxy, const QueryFilter& filter) {
    const PhysicsBody* body = PhysicsBody::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return body && (filter.hitTriggers || !body->isTrigger());
}

// The collider behind a hit, or null when the filter rejects it.
Collider* Accept(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info,
                 const QueryFilter& filter) {
    const PhysicsBody* body = PhysicsBody::Of(object);
    if (!body) return nullptr;
    // For a compound body the index is the child that was hit, and a hit without shape info counts
    // as child 0. A body with one collider ignores the index, so a triangle number from a mesh
    // does no harm there.
    Collider* c = body->ColliderAt(info ? info->m_triangleIndex : 0);
    if (!c) return nullptr;
    if (!filter.hitTriggers && c->isTrigger()) return nullptr;
    if ((filter.layerMask & LayerBit(c->gameObject().layer())) == 0) return nullptr;
    if (std::find(filter.ignore.begin(), filter.ignore.end(), c) != filter.ignore.end()) return nullptr;
    return c;
}

// Bullet names the object field differently in its ray and convex results; this pair of overloads
// lets one template serve both.
const btCollisionObject* HitObject(const btCollisionWorld::LocalRayResult& r) {
    return r.m_collisionObject;
}
const btCollisionObject* HitObject(const btCollisionWorld::LocalConvexResult& r) {
    return r.m_hitCollisionObject;
}

// Bullet's closest-hit callback (Base, fed Result records) that skips what the filter rejects and
// remembers the collider of the hit it kept.
template <typename Base, typename Result>
class FilteredCallback : public Base {
  public:
    FilteredCallback(const btVector3& from, const btVector3& to, const QueryFilter& filter)
        : Base(from, to), filter_(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return BodyAllowed(proxy, filter_); }
    btScalar addSingleResult(Result& result, bool normalInWorldSpace) override {
        Collider* c = Accept(HitObject(result), result.m_localShapeInfo, filter_);
        // Handing back the current fraction keeps the search range as it was. If a hit at 0.2 is
        // rejected and one at 0.6 accepted, the query reports 0.6; returning 0.2 would have cut
        // the second one off.
        if (!c) return this->m_closestHitFraction;
        collider = c;
        return Base::addSingleResult(result, normalInWorldSpace);
    }
    Collider* collider = nullptr;

  private:
    // Held by reference, so the filter must outlive the callback; both queries keep the callback
    // on the stack for the length of one call.
    const QueryFilter& filter_;
};

using RayCallback =
    FilteredCallback<btCollisionWorld::ClosestRayResultCallback, btCollisionWorld::LocalRayResult>;
using SweepCallback =
    FilteredCallback<btCollisionWorld::ClosestConvexResultCallback, btCollisionWorld::LocalConvexResult>;

// Null for static geometry; a trigger gives the Rigidbody it moves with.
Rigidbody* BodyOf(const btCollisionObject* object) {
    const PhysicsBody* body = PhysicsBody::Of(object);
    return body ? body->rigidbody : nullptr;
}

// Copies a kept hit of a query from..to into hit; false when nothing the filter accepts was hit.
template <typename Callback>
bool Fill(const Callback& callback, const btCollisionObject* object, const btVector3& from,
          const btVector3& to, RaycastHit& hit) {
    if (!callback.hasHit() || !callback.collider) return false;
    hit.point = ToGlm(callback.m_hitPointWorld);
    hit.normal = ToGlm(callback.m_hitNormalWorld.normalized());
    // The fraction runs from 0 at from to 1 at to, so 0.25 on a 40 m segment gives 10 m. In a
    // sweep this is the travel of the sphere's centre, not the distance to the contact point.
    hit.distance = float(callback.m_closestHitFraction * (to - from).length());
    hit.collider = callback.collider;
    hit.rigidbody = BodyOf(object);
    return true;
}

}  // namespace

bool QuerySegment(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                  const QueryFilter& filter, RaycastHit& hit) {
    RayCallback callback(from, to, filter);
    // Selects the GJK cast for rays against convex shapes in place of Bullet's faster, approximate
    // default. Bullet reads the flags during rayTest, so they must be set before it.
    callback.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    world.rayTest(from, to, callback);
    return Fill(callback, callback.m_collisionObject, from, to, hit);
}

bool QuerySphereSweep(btCollisionWorld& world, const btVector3& from, const btVector3& to, btScalar radius,
                      const QueryFilter& filter, RaycastHit& hit) {
    btSphereShape sphere(radius);
    SweepCallback callback(from, to, filter);
    world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                          btTransform(btQuaternion::getIdentity(), to), callback);
    return Fill(callback, callback.m_hitCollisionObject, from, to, hit);
}

}  // namespace engine
