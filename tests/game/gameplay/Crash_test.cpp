// Real physics with the shipped vehicle: driving into a wall at speed costs a point, landing on the
// ground from a height costs none, though both are collisions of the vehicle's body.

#include "engine/physics/Rigidbody.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace game::testing {
namespace {

// Level 1 with a wall 15 m ahead of the start (10, 0.5, 0) across the road.
GameSceneOptions WithWall() {
    GameSceneOptions options;
    options.levels[1].tasks = [](engine::GameObject& root) {
        engine::GameObject& wall = root.scene().CreateObject("Wall", &root);
        wall.transform().SetPosition({10.0f, 1.5f, 15.0f});
        wall.AddComponent<engine::BoxCollider>(glm::vec3(20.0f, 3.0f, 1.0f));
    };
    return options;
}

// Collisions of the car's body reported since the last call.
int Collisions(GameScene& game) {
    const auto events = game.scene.GetSystem<engine::PhysicsWorld>()->TakeEvents();
    return static_cast<int>(std::count_if(events.begin(), events.end(), [](const engine::PhysicsEvent& e) {
        return e.kind == "collision_enter" && (e.a == "Starter" || e.b == "Starter");
    }));
}

TEST(Crash, DrivingIntoAWallAtSpeedCostsAPoint) {
    GameScene game(WithWall());
    game.Play(1);
    game.Seconds(1.0);
    engine::VehicleController* car = game.roster->currentVehicleController.Get();
    game.inputs->SetValue(InputControlManager::Input::Acceleration, 1.0f);  // the gas pedal held down
    for (int i = 0; i < 400 && car->transform().position().z < 13.0f; ++i) game.Frames(1);
    game.Frames(10);
    EXPECT_EQ(game.hp->currentHp(), 2);
}

TEST(Crash, LandingFromAHeightCostsNothing) {
    GameScene game(WithWall());
    game.Play(1);
    game.Seconds(1.0);
    engine::VehicleController* car = game.roster->currentVehicleController.Get();
    Collisions(game);
    // Off a ramp's lip: 4 m up, rolling forward, falling onto flat ground.
    game.roster->SetVehiclePosition({10.0f, 4.0f, -20.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    car->rigidbody()->SetVelocity({0.0f, -3.0f, 4.0f});
    game.Seconds(2.0);
    EXPECT_GT(Collisions(game), 0) << "the body touched the ground";
    EXPECT_EQ(game.hp->currentHp(), 3);
}

}  // namespace
}  // namespace game::testing
