// The demo read from its files: each of its templates loads on its own, the scene has the objects the e2e
// scripts and window tests address, and the drawn wheels follow the car's physics.
#include "game/demo/DemoScene.h"
#include "engine/core/Scene.h"
#include "engine/physics/VehicleController.h"
#include "engine/scenedata/TemplateLoader.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

namespace demo {
namespace {

TEST(DemoScene, EveryDemoTemplateLoads) {
    engine::Scene scene;
    const auto loader = UseDemoTemplates(scene);
    int loaded = 0;
    for (const std::string& path : loader->AllTemplates()) {
        if (path.rfind("Demo/", 0) != 0 && path != "Scenes/Demo") continue;
        ++loaded;
        try {
            for (engine::GameObject* top : loader->Instantiate(scene, path)) scene.Destroy(*top);
        } catch (const engine::SceneDataError& error) {
            ADD_FAILURE() << error.what();
        }
    }
    EXPECT_GE(loaded, 10);
}

TEST(DemoScene, HasItsObjectsAndTheWheelsFollowTheCar) {
    engine::Scene scene;
    BuildDemoScene(scene);
    for (const char* path :
         {"Demo Course/Ground", "Demo Course/Ramp", "Demo Course/Checkpoint 5", "Demo Course/Coin 4",
          "Demo Course/Finish Zone", "Demo Course/Wall", "Demo Course/Crates/Crate 200", "Demo Camera", "Sun",
          "Canvas/Timer/Time", "Canvas/Progress/Fill"}) {
        EXPECT_NE(scene.FindByPath(path), nullptr) << path;
    }
    ASSERT_NE(scene.FindByPath("Canvas/Panel/Button")->GetComponent<engine::Button>(), nullptr);
    auto& car = *scene.FindByPath("Demo Course/Car")->GetComponent<engine::VehicleController>();
    EXPECT_EQ(car.gameObject().tag(), "Player");
    car.throttleInput = 1.0f;
    for (int i = 0; i < 60; ++i) scene.RunFrame();
    ASSERT_GT(car.transform().position().z, 1.0f) << "the car drove off";
    const glm::vec3 wheel = scene.FindByPath("Car Wheels/Rear Right")->transform().position();
    const glm::vec3 expected = car.wheel(3).position;
    EXPECT_LT(glm::distance(wheel, expected), 1e-4f);
}

}  // namespace
}  // namespace demo
