// The shipped roster as a player meets it: every vehicle's look fits its physics (collider, wheels in the
// arches, meshes read, the garage showing the same car), and every vehicle drives over a bump and lands
// on its wheels. Finishing a real level with each one is the e2e script vehicles_finish_level.lua.

#include "tests/game/GameFixture.h"

#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/WheelVisual.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace game::testing {
namespace {

using Input = InputControlManager::Input;

constexpr int kRosterSize = 8;

TEST(VehicleRoster, EveryLookFitsItsPhysicsAndTheGarageShowsTheSameCar) {
    GameScene game;
    ASSERT_EQ(game.vehicles.size(), static_cast<std::size_t>(kRosterSize));
    ASSERT_EQ(game.garage->garageVehicles.size(), game.vehicles.size());
    EXPECT_EQ(game.vehicles[0]->amount, 0) << "vehicle 0 is free";
    for (const VehicleInfo* info : game.vehicles) {
        SCOPED_TRACE(info->model);
        const engine::GameObject& car = info->gameObject();
        const engine::VehicleDefinition& definition = info->controller->definition();
        EXPECT_TRUE(info->controller->valid());
        const auto* collider = car.GetComponent<engine::BoxCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_EQ(collider->size(), definition.chassisSize);
        EXPECT_EQ(collider->center(), definition.chassisCenter);

        // Each wheel drawn where the physics puts it, once each.
        const auto wheels = car.GetComponentsInChildren<engine::WheelVisual>(true);
        ASSERT_EQ(wheels.size(), definition.wheels.size());
        for (const engine::WheelVisual* wheel : wheels) {
            ASSERT_LT(wheel->wheelIndex, static_cast<int>(definition.wheels.size()));
            const glm::vec3 local = car.transform().InverseTransformPoint(wheel->gameObject().transform().position());
            const glm::vec3 wanted = definition.wheels[static_cast<std::size_t>(wheel->wheelIndex)].position;
            EXPECT_LT(glm::length(local - wanted), 1e-3f) << wheel->gameObject().name();
        }

        // Every part's mesh file was read, and the body covers the collider the car bumps with.
        const engine::MeshRenderer* body = nullptr;
        for (const engine::MeshRenderer* part : car.GetComponentsInChildren<engine::MeshRenderer>(true)) {
            if (part->shape != engine::MeshShape::TriangleMesh) continue;
            EXPECT_GT(part->mesh()->triangleCount(), 0u) << part->gameObject().name() << " " << part->meshAsset();
            if (part->gameObject().name() == "Body") body = part;
        }
        ASSERT_NE(body, nullptr);
        const glm::vec3 extents = body->LocalExtents();
        EXPECT_NEAR(extents.x, definition.chassisSize.x, 0.15f);
        EXPECT_GE(extents.z + 0.15f, definition.chassisSize.z);
        EXPECT_LE(definition.wheelRadius * 2.0f, extents.y);

        // The garage's display model of this id is this car's look.
        const engine::GameObject* shown = game.garage->garageVehicles[static_cast<std::size_t>(info->vehicleId)].Get();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->name(), info->model);
    }
}

// A ramp 0.3 m high that ends in a drop, across the way ahead of the start.
void AddBump(engine::Scene& scene) {
    scene.templates().Register(
        LevelManager::MapPath("Bump"), [](engine::Scene& s, engine::GameObject* parent) -> engine::GameObject& {
            engine::GameObject& root = s.CreateObject("Map Bump", parent);
            engine::GameObject& ground = s.CreateObject("Ground", &root);
            ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
            ground.AddComponent<engine::BoxCollider>(glm::vec3(400.0f, 1.0f, 400.0f));
            engine::GameObject& bump = s.CreateObject("Bump", &root);
            bump.transform().SetPosition({10.0f, -0.4f, 25.0f});
            bump.transform().SetRotation(glm::angleAxis(glm::radians(-8.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
            bump.AddComponent<engine::BoxCollider>(glm::vec3(14.0f, 0.6f, 6.0f));
            return root;
        });
}

TEST(VehicleRoster, EveryVehicleTakesABumpAtFullThrottleAndLandsOnItsWheels) {
    for (int id = 0; id < kRosterSize; ++id) {
        GameSceneOptions options;
        options.levels = {{1, {"Bump", -1, 100, 0}}};
        GameScene game(options);
        AddBump(game.scene);
        game.progress().unlockedCars[static_cast<std::size_t>(id)] = true;
        game.roster->SetVehicle(id);
        game.Play(1);
        engine::VehicleController* vehicle = game.roster->currentVehicleController.Get();
        ASSERT_EQ(vehicle, game.vehicles[static_cast<std::size_t>(id)]->controller.Get());
        SCOPED_TRACE(game.vehicles[static_cast<std::size_t>(id)]->model);
        const engine::Transform& body = vehicle->gameObject().transform();

        game.inputs->SetValue(Input::Acceleration, 1.0f);
        float lowestUp = 1.0f, fastest = 0.0f;
        for (int frame = 0; frame < 60 * 12 && body.position().z < 45.0f; ++frame) {
            game.Frames(1);
            lowestUp = std::min(lowestUp, body.up().y);
            fastest = std::max(fastest, vehicle->ForwardSpeed());
        }
        EXPECT_GT(body.position().z, 45.0f) << "it got over the bump";
        EXPECT_GT(fastest, 10.0f) << "at speed";
        // The brake pedal until it stands (held longer, it reverses).
        game.inputs->SetValue(Input::Acceleration, -1.0f);
        for (int frame = 0; frame < 60 * 8 && vehicle->ForwardSpeed() > 0.3f; ++frame) game.Frames(1);
        game.inputs->SetValue(Input::Acceleration, 0.0f);
        game.Seconds(1.0);
        lowestUp = std::min(lowestUp, body.up().y);
        EXPECT_GT(lowestUp, 0.8f) << "it never tipped beyond 37 degrees";
        EXPECT_EQ(vehicle->groundedWheels(), vehicle->wheelCount()) << "it stands on every wheel";
        EXPECT_LT(std::abs(vehicle->ForwardSpeed()), 0.5f) << "the brake stopped it";
    }
}

}  // namespace
}  // namespace game::testing
