#include "game/demo/DemoCourse.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/VehicleController.h"

#include <fmt/format.h>

namespace demo {
namespace {

constexpr float kCheckpointSpacing = 30.0f;  // metres along the road (+Z)
constexpr float kWallZ = 200.0f;

engine::GameObject& Place(engine::Scene& scene, engine::GameObject& root, const std::string& name,
                          const glm::vec3& position) {
    engine::GameObject& object = scene.CreateObject(name, &root);
    object.transform().SetLocalPosition(position);
    return object;
}

void AddTriggers(engine::Scene& scene, engine::GameObject& root) {
    for (int i = 1; i <= 5; ++i) {
        auto& checkpoint = Place(scene, root, fmt::format("Checkpoint {}", i),
                                 {0.0f, 2.0f, kCheckpointSpacing * static_cast<float>(i)});
        checkpoint.AddComponent<engine::BoxCollider>(glm::vec3(12.0f, 4.0f, 2.0f)).SetTrigger(true);
    }
    for (int i = 1; i <= 4; ++i) {
        auto& coin = Place(scene, root, fmt::format("Coin {}", i),
                           {0.0f, 1.0f, kCheckpointSpacing * (static_cast<float>(i) + 0.5f)});
        coin.AddComponent<engine::SphereCollider>(0.75f).SetTrigger(true);
    }
    auto& finish = Place(scene, root, "Finish Zone", {0.0f, 1.5f, 180.0f});
    finish.AddComponent<engine::BoxCollider>(glm::vec3(10.0f, 3.0f, 8.0f)).SetTrigger(true);
}

// Two bands of crates either side of the road, well clear of it and of the ramp; sizes vary in a fixed
// pattern so every run builds the same course.
void AddScenery(engine::Scene& scene, engine::GameObject& root) {
    int index = 0;
    for (int side = -1; side <= 1; side += 2) {
        for (int column = 0; column < 10; ++column) {
            for (int row = 0; row < 10; ++row) {
                ++index;
                const float size = 1.5f + static_cast<float>((index * 37) % 10) * 0.15f;
                const glm::vec3 position(
                    static_cast<float>(side) * (35.0f + 5.0f * static_cast<float>(column)), 0.5f * size,
                    5.0f + 22.0f * static_cast<float>(row));
                auto& crate = Place(scene, root, fmt::format("Crate {:03}", index), position);
                crate.transform().SetLocalEulerAngles({0.0f, static_cast<float>((index * 53) % 90), 0.0f});
                crate.AddComponent<engine::BoxCollider>(glm::vec3(size));
            }
        }
    }
}

}  // namespace

engine::GameObject& BuildDemoCourse(engine::Scene& scene) {
    auto batch = scene.BeginBatch();
    engine::GameObject& root = scene.CreateObject("Demo Course");

    auto& ground = Place(scene, root, "Ground", {0.0f, 0.0f, 100.0f});
    ground.AddComponent<engine::MeshCollider>(engine::TriangleMesh::Grid(600.0f, 600.0f, 30));

    auto& ramp = Place(scene, root, "Ramp", {-25.0f, 0.0f, 40.0f});
    ramp.AddComponent<engine::MeshCollider>(engine::TriangleMesh::Ramp(6.0f, 2.0f, 15.0f, 4.0f, true));

    AddTriggers(scene, root);

    auto& wall = Place(scene, root, "Wall", {0.0f, 1.5f, kWallZ});
    wall.AddComponent<engine::BoxCollider>(glm::vec3(14.0f, 3.0f, 1.0f));

    AddScenery(scene, root);

    engine::VehicleDefinition car;
    car.view = engine::VehicleViewDefinition{};
    auto& vehicle = Place(scene, root, "Car", {0.0f, 0.0f, 0.0f});
    vehicle.SetTag("Player");
    // The chassis collider is added here rather than left to the controller, so renderers can size the body
    // from it before the scene starts.
    vehicle.AddComponent<engine::BoxCollider>(car.chassisSize, car.chassisCenter);
    vehicle.AddComponent<engine::VehicleController>(car);
    return root;
}

}  // namespace demo
