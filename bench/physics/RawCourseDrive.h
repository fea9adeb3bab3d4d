#pragma once
// The raw Bullet twin of a CourseDrive: our world is built and stepped once (which puts the car's vehicle
// into Bullet), then copied into a RawBulletWorld that drives the rest of the same lap on Bullet alone.

#include "CourseDrive.h"
#include "anchors/RawBulletWorld.h"

#include "engine/physics/Rigidbody.h"

#include <memory>

namespace bench {

inline anchors::RawCarTuning TuningOf(const engine::VehicleController& car) {
    const engine::VehicleDefinition& d = car.definition();
    anchors::RawCarTuning t;
    t.mass = d.mass;
    for (const auto& p : d.engineForce) t.engineForce.push_back({p.speed, p.force});
    for (const auto& w : d.wheels) t.wheels.push_back({w.steered, w.driven});
    t.topSpeed = d.topSpeed;
    t.reverseTopSpeed = d.reverseTopSpeed;
    t.brakeForce = d.brakeForce;
    t.maxSteerAngle = d.maxSteerAngle;
    t.steerReductionSpeed = d.steerReductionSpeed;
    t.highSpeedSteerFactor = d.highSpeedSteerFactor;
    t.dragCoefficient = d.dragCoefficient;
    t.rollingResistance = d.rollingResistance;
    const glm::vec3 com = car.rigidbody()->centerOfMass();
    t.centerOfMass = btVector3(com.x, com.y, com.z);
    return t;
}

class RawCourseDrive {
  public:
    explicit RawCourseDrive(Course course = Course::Demo) : ours_(std::make_unique<CourseDrive>(course)) {
        ours_->Step();
        raw = std::make_unique<anchors::RawBulletWorld>(ours_->world->bulletWorld(), *ours_->car->bulletVehicle(),
                                                        TuningOf(*ours_->car));
        step_ = ours_->stepsTaken();
        start_ = btVector3(ours_->start.x, ours_->start.y, ours_->start.z);
        const glm::quat& q = ours_->startRotation;
        startRotation_ = btQuaternion(q.x, q.y, q.z, q.w);
        ours_.reset();  // only Bullet from here on
    }
    void Step() {
        const LapInputs in = LapInputs::At(step_);
        if (in.restart) raw->Teleport(start_, startRotation_);
        raw->Step(in.throttle, in.brake, in.steer, LapInputs::kDeltaTime);
        ++step_;
    }

    std::unique_ptr<anchors::RawBulletWorld> raw;

  private:
    std::unique_ptr<CourseDrive> ours_;
    btVector3 start_;
    btQuaternion startRotation_;
    int step_ = 0;
};

}  // namespace bench
