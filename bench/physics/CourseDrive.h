#pragma once
// The benchmarked workload: the demo course with its car driving laps down the road through the
// checkpoints, put back at the start every 10 s, so each step has wheel rays, trigger overlaps and the
// odd crash to dispatch.

#include "game/demo/DemoCourse.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleController.h"

#include <glm/gtc/quaternion.hpp>

namespace bench {

class CourseDrive {
  public:
    CourseDrive() {
        scene.AddSystem<engine::PhysicsWorld>();
        demo::BuildDemoCourse(scene);
        scene.Start();
        world = scene.GetSystem<engine::PhysicsWorld>();
        car = scene.Find("Car")->GetComponent<engine::VehicleController>();
    }
    // One physics step with the inputs of the lap.
    void Step() {
        if (step_ % 500 == 0) Restart();
        const int t = step_ % 500;
        car->throttleInput = t < 350 ? 0.8f : 0.0f;
        car->brakeInput = t < 350 ? 0.0f : 1.0f;
        car->steerInput = (t / 50) % 2 == 0 ? 0.05f : -0.05f;
        world->OnFixedStep(scene, 0.02f);
        ++step_;
    }

    engine::Scene scene;
    engine::PhysicsWorld* world = nullptr;
    engine::VehicleController* car = nullptr;

  private:
    void Restart() {
        car->transform().SetPositionAndRotation({0.0f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        car->rigidbody()->SetVelocity(glm::vec3(0.0f));
        car->rigidbody()->SetAngularVelocity(glm::vec3(0.0f));
    }
    int step_ = 0;
};

}  // namespace bench
