#include "engine/physics/BulletWorld.h"

#include "engine/physics/PhysicsBody.h"

namespace engine {
namespace {

// Bullet's default pools hold 4096 contact manifolds and pair algorithms, 4 MB zeroed when the world
// is made, on the way to the first frame. A level has far fewer pairs touching at once, and past the
// pool Bullet takes further ones from the heap, so the smaller pool changes no result.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

}  // namespace

bool ShouldPair(const PhysicsBody& a, const PhysicsBody& b, const LayerMatrix& layers) {
    using Kind = PhysicsBody::Kind;
    if (a.isTrigger() && b.isTrigger()) return false;
    if (a.isTrigger() || b.isTrigger()) {
        const PhysicsBody& trigger = a.isTrigger() ? a : b;
        const PhysicsBody& other = a.isTrigger() ? b : a;
        // A trigger without a carrier is as fixed as static geometry, so the pair is dropped.
        if (other.kind == Kind::Static && !trigger.rigidbody) return false;
        // A trigger does not react to the body that carries it.
        if (trigger.rigidbody && trigger.rigidbody == other.rigidbody) return false;
    } else if (a.kind != Kind::Dynamic && b.kind != Kind::Dynamic) {
        // Contact needs at least one dynamic body to push, so kinematic against static is dropped.
        return false;
    }
    return layers.Collides(a.layer, b.layer);
}

bool BulletWorld::PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                                      btBroadphaseProxy* proxy1) const {
    const auto* a = PhysicsBody::Of(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const auto* b = PhysicsBody::Of(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    // Objects without a PhysicsBody fall back to Bullet's own test, where each group must be in
    // the other's mask.
    if (!a || !b) {
        return (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) != 0 &&
               (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) != 0;
    }
    return ShouldPair(*a, *b, layers_);
}

BulletWorld::BulletWorld(const LayerMatrix& layers)
    : config_(PoolSizes()), dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_), filter_(layers) {
    world_.setGravity(btVector3(0, btScalar(-9.81), 0));
    world_.getPairCache()->setOverlapFilterCallback(&filter_);
    // Static bodies are only moved by teleports, which refresh their bounds themselves.
    world_.setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() = default;

}  // namespace engine
