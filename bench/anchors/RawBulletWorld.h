#pragma once
// The yardstick for our physics wrapper: a bare Bullet program that steps the same world as one of ours
// (every collision object, shape, pose, mass and filter group copied from its Bullet world, and the car's
// raycast vehicle with its wheels), drives the car from the same inputs the way our vehicle does, and after
// each step reads what a game needs (the car's pose, its wheels, the touching pairs). It uses Bullet alone,
// so the benchmarks can put our step next to what Bullet by itself costs for the same work.

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace anchors {

// The car's driving numbers, for turning inputs into wheel forces as our vehicle does.
struct RawCarTuning {
    struct ForcePoint {
        float speed = 0.0f;  // m/s
        float force = 0.0f;  // N at full throttle
    };
    struct Wheel {
        bool steered = false;
        bool driven = false;
    };
    float mass = 1200.0f;
    std::vector<ForcePoint> engineForce;
    std::vector<Wheel> wheels;
    float topSpeed = 50.0f;
    float reverseTopSpeed = 10.0f;
    float brakeForce = 12000.0f;
    float maxSteerAngle = 35.0f;  // degrees
    float steerReductionSpeed = 30.0f;
    float highSpeedSteerFactor = 0.3f;
    float dragCoefficient = 0.4f;
    float rollingResistance = 0.015f;
    btVector3 centerOfMass{0, 0, 0};  // from the car's origin, car axes
};

class RawBulletWorld {
  public:
    // Copies source (its objects in their order, so Bullet meets them as ours does) and car, the vehicle
    // on one of source's rigid bodies. Throws std::runtime_error for a shape it cannot copy.
    RawBulletWorld(const btDiscreteDynamicsWorld& source, const btRaycastVehicle& car, RawCarTuning tuning);
    ~RawBulletWorld();
    RawBulletWorld(const RawBulletWorld&) = delete;
    RawBulletWorld& operator=(const RawBulletWorld&) = delete;

    // Puts the car at rest with its origin at position, rotation (the chassis follows with its centre of
    // mass).
    void Teleport(const btVector3& position, const btQuaternion& rotation);
    // One step of deltaTime seconds with the inputs (throttle -1..1, brake 0..1, steer -1..1).
    void Step(float throttle, float brake, float steer, float deltaTime);

    btVector3 carPosition() const;  // the car's origin after the last step
    int objectCount() const;
    int touchingPairs() const { return touching_; }  // manifolds with contacts after the last step

  private:
    class WheelRays;

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;

    struct Mesh;
    std::vector<std::unique_ptr<Mesh>> meshes_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    btRigidBody* chassis_ = nullptr;
    std::unique_ptr<WheelRays> rays_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    RawCarTuning tuning_;
    std::vector<btTransform> wheelPoses_;
    btTransform carPose_;
    int touching_ = 0;

    btCollisionShape* Copy(const btCollisionShape& shape);
};

}  // namespace anchors
