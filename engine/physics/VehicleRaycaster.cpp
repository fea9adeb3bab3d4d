/*
 * Casts a vehicle's wheel rays into the Bullet world and remembers which collider each one met.
 * castRay runs a WheelRay, which filters candidates before their shapes are tested, then copies
 * the closest hit into Bullet's result and files the collider under a running wheel counter.
 * BeginUpdate has to zero that counter before each vehicle update, or hits land under the wrong
 * wheel. Surface reads the filed colliders back.
 */
#include "engine/physics/VehicleRaycaster.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace engine {
namespace {

class WheelRay : public btCollisionWorld::ClosestRayResultCallback {
  public:
    WheelRay(const btVector3& from, const btVector3& to, const btCollisionObject& chassis, LayerMask layers)
        : ClosestRayResultCallback(from, to), chassis_(chassis), layers_(layers) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        m_collisionFilterMask = btBroadphaseProxy::AllFilter & ~btBroadphaseProxy::SensorTrigger;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == &chassis_) return false;
        const PhysicsBody* body = PhysicsBody::Of(object);
        return body && !body->isTrigger() && (layers_ & LayerBit(body->layer)) != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // Bullet reports a hit here only if it is no farther than the closest so far, so the last
        // index written belongs to the final hit.
        childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    int childIndex = 0;

  private:
    const btCollisionObject& chassis_;
    LayerMask layers_;
};

}  // namespace

VehicleRaycaster::VehicleRaycaster(btCollisionWorld& world, const btCollisionObject& chassis,
                                   LayerMask layers, int wheels)
    : world_(world), chassis_(chassis), layers_(layers), surfaces_(static_cast<std::size_t>(wheels)) {}

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
    WheelRay ray(from, to, chassis_, layers_);
    world_.rayTest(from, to, ray);
    // Counts misses too, so a wheel in the air does not shift the slots of the wheels after it.
    const std::size_t wheel = next_++;
    Weak<Collider> surface;
    void* hitObject = nullptr;
    if (ray.hasHit()) {
        result.m_hitPointInWorld = ray.m_hitPointWorld;
        result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
        // 0 at from, 1 at to: a 2 m ray that hits after 0.5 m gives 0.25.
        result.m_distFraction = ray.m_closestHitFraction;
        if (const PhysicsBody* body = PhysicsBody::Of(ray.m_collisionObject))
            surface = body->ColliderAt(ray.childIndex);
        hitObject = const_cast<btCollisionObject*>(ray.m_collisionObject);
    }
    // A miss stores an empty reference, which clears what the wheel stood on before.
    if (wheel < surfaces_.size()) surfaces_[wheel] = surface;
    return hitObject;
}

Collider* VehicleRaycaster::Surface(int wheel) const {
    if (wheel < 0 || static_cast<std::size_t>(wheel) >= surfaces_.size()) return nullptr;
    return surfaces_[static_cast<std::size_t>(wheel)].Get();
}

}  // namespace engine
