/*
 * Rebuilds a Bullet world and its raycast vehicle as a separate copy and drives the copy from
 * throttle, brake and steer. The constructor walks the source's objects in order, clones their
 * shapes through Copy, takes collision masks from MaskOf and puts a new vehicle on the copied
 * chassis. Step turns the inputs into wheel forces, advances Bullet once and stores the car's
 * pose, the wheel poses and the number of touching manifolds. The world keeps raw pointers to
 * objects the member vectors own, so the destructor detaches them before those vectors go.
 */
#include "RawBulletWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace anchors {

// A triangle mesh's arrays, kept alive with the shape that reads them.
struct RawBulletWorld::Mesh {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    // Points into the two vectors above, so they must not grow or be replaced once this is built.
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
};

// The wheel rays a Bullet game needs: past its own chassis and through sensors, with the convex-cast ray
// test on triangles (the plain one slips between them), as our vehicle casts them.
class RawBulletWorld::WheelRays : public btVehicleRaycaster {
  public:
    // Keeps references only, so the world and the chassis must outlive the rays.
    WheelRays(btCollisionWorld& world, const btCollisionObject& chassis) : world_(world), chassis_(chassis) {}

    // A null return tells the vehicle that the wheel is off the ground, and result is then left
    // untouched. On a hit, m_distFraction is the share of the way from from to to, between 0 and
    // 1.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        Ray ray(from, to, chassis_);
        world_.rayTest(from, to, ray);
        if (!ray.hasHit()) return nullptr;
        result.m_hitPointInWorld = ray.m_hitPointWorld;
        result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
        result.m_distFraction = ray.m_closestHitFraction;
        return const_cast<btCollisionObject*>(ray.m_collisionObject);
    }

  private:
    class Ray : public btCollisionWorld::ClosestRayResultCallback {
      public:
        Ray(const btVector3& from, const btVector3& to, const btCollisionObject& chassis)
            : ClosestRayResultCallback(from, to), chassis_(chassis) {
            m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
            // Clears just the sensor bit. The ray itself stays in Bullet's default group, which
            // each mask from MaskOf admits, so the ray is not turned away by the other object's
            // mask.
            m_collisionFilterMask = btBroadphaseProxy::AllFilter & ~btBroadphaseProxy::SensorTrigger;
        }
        // The chassis is dropped before the narrow test, so it cannot become the closest hit and
        // hide the ground behind it.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return proxy->m_clientObject != &chassis_ && ClosestRayResultCallback::needsCollision(proxy);
        }

      private:
        const btCollisionObject& chassis_;
    };

    btCollisionWorld& world_;
    const btCollisionObject& chassis_;
};

namespace {

// What each kind of object meets, in Bullet's own group and mask terms: sensors and solids that do not
// move meet only moving bodies, two bodies that are not dynamic never meet.
int MaskOf(int group, int flags) {
    using P = btBroadphaseProxy;
    // Bullet pairs two objects only if each one's mask admits the other's group. Static and
    // kinematic masks both leave out the static and kinematic groups, so no pair forms among those
    // two kinds.
    switch (group) {
        case P::StaticFilter:
            return P::DefaultFilter;
        case P::KinematicFilter:
            return P::DefaultFilter | P::SensorTrigger;
        case P::SensorTrigger:
            // A sensor riding on a body meets static geometry too.
            return (flags & btCollisionObject::CF_KINEMATIC_OBJECT) ? P::AllFilter & ~P::SensorTrigger
                                                                    : P::DefaultFilter | P::KinematicFilter;
        default:
            // Admits every group, which leaves the decision to the other object's mask.
            return P::AllFilter;
    }
}

// Turns Bullet's stored inverse inertia back into inertia. A zero marks an axis that cannot turn
// and stays zero, which Bullet reads the same way when given as inertia: (0.5, 0, 0.25) becomes
// (2, 0, 4).
btVector3 Inverse(const btVector3& v) {
    auto inv = [](btScalar x) { return x != btScalar(0) ? btScalar(1) / x : btScalar(0); };
    return {inv(v.x()), inv(v.y()), inv(v.z())};
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

// Builds a new shape of the same type and returns a raw pointer that shapes_ owns. Compounds
// recurse, so children are stored before their parent. An unsupported type throws, at any depth.
btCollisionShape* RawBulletWorld::Copy(const btCollisionShape& shape) {
    std::unique_ptr<btCollisionShape> out;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            // The box constructor expects outer half extents and takes the margin off itself;
            // extents without the margin would make the copy too small.
            out = std::make_unique<btBoxShape>(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            out = std::make_unique<btSphereShape>(static_cast<const btSphereShape&>(shape).getRadius());
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            // getHalfHeight is half the distance between the cap centres, while the constructor
            // wants all of it: radius 0.5 and half height 1 give 2 here, and a capsule 3 long
            // overall.
            out = std::make_unique<btCapsuleShape>(capsule.getRadius(), 2 * capsule.getHalfHeight());
            break;
        }
        case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
            const auto& source = static_cast<const btBvhTriangleMeshShape&>(shape);
            const unsigned char* vertexBase = nullptr;
            const unsigned char* indexBase = nullptr;
            int vertexCount = 0, vertexStride = 0, indexStride = 0, triangles = 0;
            PHY_ScalarType vertexType{}, indexType{};
            source.getMeshInterface()->getLockedReadOnlyVertexIndexBase(&vertexBase, vertexCount, vertexType,
                                                                       vertexStride, &indexBase, indexStride,
                                                                       triangles, indexType);
            // The loops below read the raw bytes as float and int, so any other element type would
            // be misread.
            if (vertexType != PHY_FLOAT || indexType != PHY_INTEGER)
                throw std::runtime_error("raw Bullet copy: a triangle mesh not of floats and ints");
            auto mesh = std::make_unique<Mesh>();
            // Strides are in bytes and may skip other data: with a stride of 24, vertex 2 starts
            // at byte 48. The copy is packed, three numbers per vertex.
            for (int i = 0; i < vertexCount; ++i) {
                const auto* v = reinterpret_cast<const float*>(vertexBase + i * vertexStride);
                mesh->vertices.insert(mesh->vertices.end(), {v[0], v[1], v[2]});
            }
            for (int t = 0; t < triangles; ++t) {
                const auto* idx = reinterpret_cast<const int*>(indexBase + t * indexStride);
                mesh->indices.insert(mesh->indices.end(), {idx[0], idx[1], idx[2]});
            }
            source.getMeshInterface()->unLockReadOnlyVertexBase(0);
            mesh->arrays = std::make_unique<btTriangleIndexVertexArray>(
                triangles, mesh->indices.data(), static_cast<int>(3 * sizeof(int)), vertexCount,
                mesh->vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
            // The shape builds its bounding tree from the arrays right here, so they must already
            // be filled. It keeps the pointer without owning it.
            out = std::make_unique<btBvhTriangleMeshShape>(mesh->arrays.get(),
                                                           source.usesQuantizedAabbCompression());
            // Moving the unique_ptr leaves the Mesh at its address, so the shape's pointer into it
            // stays valid.
            meshes_.push_back(std::move(mesh));
            break;
        }
        case COMPOUND_SHAPE_PROXYTYPE: {
            const auto& source = static_cast<const btCompoundShape&>(shape);
            // The first argument turns on the compound's own bounding tree, the second reserves
            // room for the children. Bullet's compound does not own its children; shapes_ does.
            auto compound = std::make_unique<btCompoundShape>(true, source.getNumChildShapes());
            for (int i = 0; i < source.getNumChildShapes(); ++i)
                compound->addChildShape(source.getChildTransform(i), Copy(*source.getChildShape(i)));
            out = std::move(compound);
            break;
        }
        default:
            throw std::runtime_error("raw Bullet copy: no copy for shape type " +
                                     std::to_string(shape.getShapeType()));
    }
    // For a box this moves the split between core and margin and keeps the outer size.
    out->setMargin(shape.getMargin());
    out->setLocalScaling(shape.getLocalScaling());
    shapes_.push_back(std::move(out));
    return shapes_.back().get();
}

// The world takes pointers to the dispatcher, broadphase, solver and configuration, which the
// class declares before it, so they are built earlier and destroyed later.
RawBulletWorld::RawBulletWorld(const btDiscreteDynamicsWorld& source, const btRaycastVehicle& car,
                               RawCarTuning tuning)
    : dispatcher_(&config_),
      world_(&dispatcher_, &broadphase_, &solver_, &config_),
      tuning_(std::move(tuning)) {
    // Set before any body joins, since addRigidBody hands the world's gravity to dynamic bodies.
    world_.setGravity(source.getGravity());
    world_.setForceUpdateAllAabbs(false);  // only the car moves; a teleport refreshes its bounds
    const btCollisionObjectArray& objects = source.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject& from = *objects[i];
        // Called per object, so two objects that share a shape in the source get one each here.
        btCollisionShape* shape = Copy(*from.getCollisionShape());
        const int group = from.getBroadphaseHandle()->m_collisionFilterGroup;
        const int mask = MaskOf(group, from.getCollisionFlags());
        // upcast gives null for anything that is not a rigid body, such as a plain collision
        // object, which the else branch copies.
        if (const btRigidBody* body = btRigidBody::upcast(&from)) {
            const btScalar inverseMass = body->getInvMass();
            // The mass is recovered from its inverse: 0.001 gives 1000, and 0, an immovable body,
            // stays 0. With no motion state, the start pose comes from info and later poses are
            // read from the body itself.
            btRigidBody::btRigidBodyConstructionInfo info(
                inverseMass > 0 ? 1 / inverseMass : 0, nullptr, shape, Inverse(body->getInvInertiaDiagLocal()));
            info.m_startWorldTransform = body->getWorldTransform();
            info.m_linearDamping = body->getLinearDamping();
            info.m_angularDamping = body->getAngularDamping();
            info.m_friction = body->getFriction();
            info.m_rollingFriction = body->getRollingFriction();
            info.m_restitution = body->getRestitution();
            info.m_linearSleepingThreshold = body->getLinearSleepingThreshold();
            info.m_angularSleepingThreshold = body->getAngularSleepingThreshold();
            auto copy = std::make_unique<btRigidBody>(info);
            // Has to come before addRigidBody, which looks at the static and kinematic flags to
            // decide how the body is handled.
            copy->setCollisionFlags(from.getCollisionFlags());
            // A body asleep in the source starts asleep here too, so both worlds begin with the
            // same active set.
            copy->forceActivationState(from.getActivationState());
            copy->setLinearVelocity(body->getLinearVelocity());
            copy->setAngularVelocity(body->getAngularVelocity());
            copy->setInterpolationWorldTransform(body->getInterpolationWorldTransform());
            world_.addRigidBody(copy.get(), group, mask);
            // Finds the copy that stands for the car's body by comparing addresses in the source
            // world.
            if (body == car.getRigidBody()) chassis_ = copy.get();
            objects_.push_back(std::move(copy));
        } else {
            auto copy = std::make_unique<btCollisionObject>();
            copy->setCollisionShape(shape);
            copy->setWorldTransform(from.getWorldTransform());
            copy->setCollisionFlags(from.getCollisionFlags());
            copy->forceActivationState(from.getActivationState());
            copy->setFriction(from.getFriction());
            copy->setRollingFriction(from.getRollingFriction());
            copy->setRestitution(from.getRestitution());
            world_.addCollisionObject(copy.get(), group, mask);
            objects_.push_back(std::move(copy));
        }
    }
    if (!chassis_) throw std::runtime_error("raw Bullet copy: the car's body is not in the world");

    // The ray caster needs the copied chassis, and the vehicle needs both, which fixes this order.
    rays_ = std::make_unique<WheelRays>(world_, *chassis_);
    btRaycastVehicle::btVehicleTuning defaults;
    vehicle_ = std::make_unique<btRaycastVehicle>(defaults, chassis_, rays_.get());
    vehicle_->setCoordinateSystem(car.getRightAxis(), car.getUpAxis(), car.getForwardAxis());
    for (int i = 0; i < car.getNumWheels(); ++i) {
        const btWheelInfo& w = car.getWheelInfo(i);
        // The returned reference points into the vehicle's wheel array, which the next addWheel
        // may reallocate, so it is used only within this pass. The default tuning passed in is
        // overwritten by the assignment below.
        btWheelInfo& copy = vehicle_->addWheel(w.m_chassisConnectionPointCS, w.m_wheelDirectionCS, w.m_wheelAxleCS,
                                               w.m_suspensionRestLength1, w.m_wheelsRadius, defaults,
                                               w.m_bIsFrontWheel);
        copy = w;  // tuning and the state the wheel is in (suspension, spin)
        // The assignment also brought pointers belonging to the source's side; clearing them keeps
        // this vehicle from referring to that world.
        copy.m_raycastInfo.m_groundObject = nullptr;
        copy.m_clientInfo = nullptr;
    }
    // As an action, the vehicle is updated by Bullet within each simulation step, with no separate
    // call in Step.
    world_.addAction(vehicle_.get());
    wheelPoses_.resize(static_cast<std::size_t>(car.getNumWheels()));
    // Gives carPosition a valid answer before the first Step.
    carPose_ = chassis_->getWorldTransform();
}

// vehicle_ and objects_ are declared after world_ and so destroyed before it. Without these
// removals the world's own destructor would follow pointers to freed objects.
RawBulletWorld::~RawBulletWorld() {
    world_.removeAction(vehicle_.get());
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) world_.removeCollisionObject(it->get());
}

void RawBulletWorld::Teleport(const btVector3& position, const btQuaternion& rotation) {
    // Bullet places a body by its centre of mass. With centerOfMass (0, 0.5, 0), no rotation and
    // position (10, 0, 0), the chassis goes to (10, 0.5, 0). carPosition undoes this shift, but
    // reads the stored pose, which changes only with the next Step.
    const btTransform pose(rotation, position + quatRotate(rotation, tuning_.centerOfMass));
    chassis_->setWorldTransform(pose);
    chassis_->setInterpolationWorldTransform(pose);
    chassis_->setLinearVelocity(btVector3(0, 0, 0));
    chassis_->setAngularVelocity(btVector3(0, 0, 0));
    // Forces the chassis awake, since a sleeping body would hang at the new place without being
    // simulated.
    chassis_->activate(true);
    world_.updateSingleAabb(chassis_);
    // Drops the spring lengths and speeds that the wheels had at the old place.
    vehicle_->resetSuspension();
}

void RawBulletWorld::Step(float throttle, float brake, float steer, float deltaTime) {
    // The inputs become wheel forces as in our vehicle: steering eased with speed, the engine's force
    // curve, rolling resistance on every wheel, drag on the body.
    const RawCarTuning& d = tuning_;
    const btVector3 velocity = chassis_->getLinearVelocity();
    // Column 2 is the chassis's z axis in world space, taken as forward, so speed is negative when
    // the car rolls backwards.
    const float speed = velocity.dot(chassis_->getWorldTransform().getBasis().getColumn(2));
    // Interpolates the force curve, whose points must be in rising order of speed. With (0, 6000)
    // and (20, 4000), s = 5 gives 6000 - 2000 * 5 / 20 = 5500. The segment found has a.speed < s
    // <= b.speed, so equal speeds never cause a division by zero. Past the last point its force
    // holds until topSpeed, where it drops to zero.
    auto forceAt = [&d](float s) {
        if (d.engineForce.empty() || s >= d.topSpeed) return 0.0f;
        s = std::max(s, 0.0f);
        if (s <= d.engineForce.front().speed) return d.engineForce.front().force;
        for (std::size_t i = 1; i < d.engineForce.size(); ++i) {
            const auto& a = d.engineForce[i - 1];
            const auto& b = d.engineForce[i];
            if (s <= b.speed) return a.force + (b.force - a.force) * (s - a.speed) / (b.speed - a.speed);
        }
        return d.engineForce.back().force;
    };
    // At 15 m/s with the default tuning, reduction is 0.5 and the factor 1 - 0.7 * 0.5 = 0.65, so
    // full steer gives 35 * 0.65 = 22.75 degrees.
    const float reduction = Clamp01(std::fabs(speed) / d.steerReductionSpeed);
    const float steerAngle = d.maxSteerAngle * steer * (1.0f - (1.0f - d.highSpeedSteerFactor) * reduction);
    float drive = 0.0f;
    if (throttle > 0.0f) drive = throttle * forceAt(speed);
    // Reverse uses the same curve with the speed negated. While the car still rolls forward,
    // forceAt clamps that to 0 and gives the force at standstill.
    if (throttle < 0.0f && -speed < d.reverseTopSpeed) drive = throttle * forceAt(-speed);
    if (brake > 0.0f) drive = 0.0f;
    const auto count = static_cast<float>(d.wheels.size());
    const auto driven = static_cast<float>(
        std::count_if(d.wheels.begin(), d.wheels.end(), [](const RawCarTuning::Wheel& w) { return w.driven; }));
    const float rolling = d.rollingResistance * d.mass * 9.81f / count;
    // Wheels match the vehicle's by index, so the tuning must not list more wheels than the car
    // has.
    for (std::size_t i = 0; i < d.wheels.size(); ++i) {
        const int wheel = static_cast<int>(i);
        // The division runs only for a driven wheel, so driven is at least 1 there.
        float engine = d.wheels[i].driven ? drive / driven : 0.0f;
        float braking = brake * d.brakeForce / count;
        // Rolling resistance may cancel the engine but not reverse it. The defaults on four wheels
        // give about 44 N each: an engine force of 500 becomes 456, while 30 becomes 0 and the 44
        // goes to the brake, which can only slow the wheel.
        if (std::fabs(engine) > rolling) {
            engine -= std::copysign(rolling, engine);
        } else {
            engine = 0.0f;
            braking += rolling;
        }
        vehicle_->applyEngineForce(engine, wheel);
        // Bullet takes the brake as an impulse per step, not a force, hence deltaTime: 3000 N over
        // 1/60 s is 50.
        vehicle_->setBrake(braking * deltaTime, wheel);
        if (d.wheels[i].steered) vehicle_->setSteeringValue(steerAngle * SIMD_RADS_PER_DEG, wheel);
    }
    // The drag's size is dragCoefficient times speed squared, against the motion: 0.4 at 30 m/s
    // gives 360 N.
    chassis_->applyCentralForce(-velocity * (d.dragCoefficient * velocity.length()));

    // Zero substeps makes Bullet advance by exactly deltaTime in one step, instead of cutting time
    // into fixed slices and carrying over a remainder.
    world_.stepSimulation(deltaTime, 0);

    carPose_ = chassis_->getWorldTransform();
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        // Rebuilds the wheel's pose from the chassis, suspension, steering and spin as the step
        // left them; false asks for the chassis's actual pose, not the interpolated one.
        vehicle_->updateWheelTransform(i, false);
        wheelPoses_[static_cast<std::size_t>(i)] = vehicle_->getWheelInfo(i).m_worldTransform;
    }
    touching_ = 0;
    for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
        // A manifold can exist while only the bounds overlap, so those without contact points are
        // not counted.
        if (dispatcher_.getManifoldByIndexInternal(i)->getNumContacts() > 0) ++touching_;
    }
}

btVector3 RawBulletWorld::carPosition() const {
    return carPose_.getOrigin() - quatRotate(carPose_.getRotation(), tuning_.centerOfMass);
}

int RawBulletWorld::objectCount() const {
    return world_.getNumCollisionObjects();
}

}  // namespace anchors
