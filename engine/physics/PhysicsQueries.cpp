#include "engine/physics/PhysicsQueries.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

namespace engine {
namespace {

bool BodyAllowed(const btBroadphaseProxy* proxy, const QueryFilter& filter) {
    const PhysicsBody* body = PhysicsBody::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return body && (filter.hitTriggers || !body->isTrigger());
}

// The collider behind a hit, or null when the filter rejects it.
Collider* Accept(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info,
                 const QueryFilter& filter) {
    const PhysicsBody* body = PhysicsBody::Of(object);
    if (!body) return nullptr;
    Collider* c = body->ColliderAt(info ? info->m_triangleIndex : 0);
    if (!c) return nullptr;
    if (!filter.hitTriggers && c->isTrigger()) return nullptr;
    if ((filter.layerMask & LayerBit(c->gameObject().layer())) == 0) return nullptr;
    if (std::find(filter.ignore.begin(), filter.ignore.end(), c) != filter.ignore.end()) return nullptr;
    return c;
}

class RayCallback : public btCollisionWorld::ClosestRayResultCallback {
  public:
    RayCallback(const btVector3& from, const btVector3& to, const QueryFilter& filter)
        : ClosestRayResultCallback(from, to), filter_(filter) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return BodyAllowed(proxy, filter_); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        Collider* c = Accept(result.m_collisionObject, result.m_localShapeInfo, filter_);
        if (!c) return m_closestHitFraction;
        collider = c;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    Collider* collider = nullptr;

  private:
    const QueryFilter& filter_;
};

class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
  public:
    SweepCallback(const btVector3& from, const btVector3& to, const QueryFilter& filter)
        : ClosestConvexResultCallback(from, to), filter_(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return BodyAllowed(proxy, filter_); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        Collider* c = Accept(result.m_hitCollisionObject, result.m_localShapeInfo, filter_);
        if (!c) return m_closestHitFraction;
        collider = c;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    Collider* collider = nullptr;

  private:
    const QueryFilter& filter_;
};

Rigidbody* BodyOf(const btCollisionObject* object) {
    const PhysicsBody* body = PhysicsBody::Of(object);
    return body ? body->rigidbody : nullptr;
}

}  // namespace

bool QuerySegment(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                  const QueryFilter& filter, RaycastHit& hit) {
    RayCallback callback(from, to, filter);
    world.rayTest(from, to, callback);
    if (!callback.hasHit() || !callback.collider) return false;
    hit.point = ToGlm(callback.m_hitPointWorld);
    hit.normal = ToGlm(callback.m_hitNormalWorld.normalized());
    hit.distance = float(callback.m_closestHitFraction * (to - from).length());
    hit.collider = callback.collider;
    hit.rigidbody = BodyOf(callback.m_collisionObject);
    return true;
}

bool QuerySphereSweep(btCollisionWorld& world, const btVector3& from, const btVector3& to, btScalar radius,
                      const QueryFilter& filter, RaycastHit& hit) {
    btSphereShape sphere(radius);
    SweepCallback callback(from, to, filter);
    world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                          btTransform(btQuaternion::getIdentity(), to), callback);
    if (!callback.hasHit() || !callback.collider) return false;
    hit.point = ToGlm(callback.m_hitPointWorld);
    hit.normal = ToGlm(callback.m_hitNormalWorld.normalized());
    hit.distance = float(callback.m_closestHitFraction * (to - from).length());
    hit.collider = callback.collider;
    hit.rigidbody = BodyOf(callback.m_hitCollisionObject);
    return true;
}

}  // namespace engine
