#pragma once
// Engine-internal: ray, segment and sphere-sweep queries against the Bullet world, filtered per collider
// (layer mask, ignore list, triggers) and reporting the nearest accepted hit.

#include "engine/physics/RaycastHit.h"

#include <btBulletCollisionCommon.h>

namespace engine {

// The first accepted hit on the segment from -> to; false when nothing is hit.
bool QuerySegment(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                  const QueryFilter& filter, RaycastHit& hit);
// The first accepted hit of a sphere of radius swept from -> to; false when nothing is hit.
bool QuerySphereSweep(btCollisionWorld& world, const btVector3& from, const btVector3& to, btScalar radius,
                      const QueryFilter& filter, RaycastHit& hit);

}  // namespace engine
