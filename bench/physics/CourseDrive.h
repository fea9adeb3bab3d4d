#pragma once
// The benchmarked workloads: a world with one car driving laps from its start, put back there every 10 s,
// so each step has wheel rays, trigger overlaps and the odd crash to dispatch. The demo course is the
// engine's own test world; level 1 is the game's first level on its map (the Hills), loaded from the
// shipped templates as the game loads it, with the Starter at the level's start.

#include "LapInputs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/AssetsDir.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleController.h"
#include "engine/scenedata/TemplateLoader.h"
#include "engine/tween/TweenSystem.h"
#include "game/demo/DemoCourse.h"
#include "game/gameplay/LevelManager.h"

#include <glm/gtc/quaternion.hpp>

#include <stdexcept>
#include <string_view>

namespace bench {

enum class Course { Demo, Level1 };

// "demo" or "level1"; throws std::invalid_argument for anything else.
inline Course CourseNamed(std::string_view name) {
    if (name == "demo") return Course::Demo;
    if (name == "level1") return Course::Level1;
    throw std::invalid_argument("no course named '" + std::string(name) + "' (demo or level1)");
}

class CourseDrive {
  public:
    explicit CourseDrive(Course course = Course::Demo) {
        scene.AddSystem<engine::PhysicsWorld>();
        if (course == Course::Demo) {
            demo::BuildDemoCourse(scene);
            car = scene.Find("Car")->GetComponent<engine::VehicleController>();
        } else {
            LoadLevel1();
        }
        scene.Start();
        world = scene.GetSystem<engine::PhysicsWorld>();
    }
    // One physics step with the inputs of the lap.
    void Step() {
        const LapInputs in = LapInputs::At(step_);
        if (in.restart) Restart();
        car->throttleInput = in.throttle;
        car->brakeInput = in.brake;
        car->steerInput = in.steer;
        world->OnFixedStep(scene, LapInputs::kDeltaTime);
        ++step_;
    }
    int stepsTaken() const { return step_; }

    engine::Scene scene;
    engine::PhysicsWorld* world = nullptr;
    engine::VehicleController* car = nullptr;
    glm::vec3 start{0.0f};
    glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};

  private:
    void LoadLevel1() {
        scene.AddSystem<engine::TweenSystem>();  // the gates' banners pulse
        engine::TemplateLoader loader(engine::FindAssetsDir());
        const auto level = loader.Instantiate(scene, game::LevelManager::LevelPath(1));
        loader.Instantiate(scene, game::LevelManager::MapPath("Hills"));
        const engine::Transform* at = level.at(0)->transform().Find("Start");
        if (!at) throw std::runtime_error("level 1 has no Start");
        start = at->position();
        startRotation = at->rotation();
        const auto vehicle = loader.Instantiate(scene, "Vehicles/Starter");
        car = vehicle.at(0)->GetComponent<engine::VehicleController>();
        car->transform().SetPositionAndRotation(start, startRotation);
    }
    void Restart() {
        car->transform().SetPositionAndRotation(start, startRotation);
        car->rigidbody()->SetVelocity(glm::vec3(0.0f));
        car->rigidbody()->SetAngularVelocity(glm::vec3(0.0f));
    }
    int step_ = 0;
};

}  // namespace bench
