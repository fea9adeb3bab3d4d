#pragma once
// Engine-internal: the wheel rays of one vehicle. They skip the vehicle's own chassis and every trigger,
// meet only layers the chassis collides with, use Bullet's GJK convex cast on triangle meshes (the plain
// triangle ray test lets rays slip between triangles), and remember which collider each wheel stands on.

#include "engine/core/Weak.h"
#include "engine/physics/PhysicsLayers.h"

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>
#include <btBulletCollisionCommon.h>

#include <vector>

namespace engine {

class Collider;

class VehicleRaycaster : public btVehicleRaycaster {
  public:
    VehicleRaycaster(btCollisionWorld& world, const btCollisionObject& chassis, LayerMask layers, int wheels);

    // Bullet calls this once per wheel, in wheel order, on every vehicle update.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;
    // Call before each vehicle update so the next ray is wheel 0's again.
    void BeginUpdate() { next_ = 0; }
    // What wheel index stood on after the last update (null in the air).
    Collider* Surface(int wheel) const;

  private:
    btCollisionWorld& world_;
    const btCollisionObject& chassis_;
    LayerMask layers_;
    std::vector<Weak<Collider>> surfaces_;
    std::size_t next_ = 0;
};

}  // namespace engine
