#pragma once
// Engine-internal: the Bullet objects behind a PhysicsWorld (collision configuration, dispatcher,
// broadphase, solver, dynamics world) and the pair filter that applies our body kinds and layer matrix.

#include "engine/physics/PhysicsLayers.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

class PhysicsBody;

// Whether two bodies may ever touch: triggers meet only moving bodies (or anything, when they ride on a
// Rigidbody), two non-dynamic solids never meet, a body never meets its own triggers, and the layer
// matrix has the last word.
bool ShouldPair(const PhysicsBody& a, const PhysicsBody& b, const LayerMatrix& layers);

class BulletWorld {
  public:
    explicit BulletWorld(const LayerMatrix& layers);
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDiscreteDynamicsWorld& world() { return world_; }
    btCollisionDispatcher& dispatcher() { return dispatcher_; }

  private:
    class PairFilter : public btOverlapFilterCallback {
      public:
        explicit PairFilter(const LayerMatrix& layers) : layers_(layers) {}
        bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

      private:
        const LayerMatrix& layers_;
    };

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    PairFilter filter_;
};

}  // namespace engine
