#pragma once
// A headless scene with a PhysicsWorld and helpers to build ground, boxes and cars and to run steps.

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleController.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace engine::test {

class PhysicsFixture : public ::testing::Test {
  protected:
    Scene scene;
    PhysicsWorld& world = scene.AddSystem<PhysicsWorld>();

    // Runs frames until n more physics steps (0.02 s each) have been taken.
    void Steps(int n) {
        const std::int64_t target = world.stepCount() + n;
        while (world.stepCount() < target) scene.RunFrame();
    }
    // Runs steps until done() holds or maxSeconds of physics time pass; true when done() held.
    bool StepUntil(const std::function<bool()>& done, float maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds / 0.02f); ++i) {
            if (done()) return true;
            Steps(1);
        }
        return done();
    }

    // A flat triangle-mesh ground on y = 0.
    GameObject& Ground(float size = 400.0f) {
        GameObject& g = scene.CreateObject("Ground");
        g.AddComponent<MeshCollider>(TriangleMesh::Grid(size, size, 20));
        return g;
    }
    // A box of the given size at position; a Rigidbody of mass kg when mass > 0, static otherwise.
    GameObject& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                    float mass = 0.0f) {
        GameObject& b = scene.CreateObject(name);
        b.transform().SetPosition(position);
        b.AddComponent<BoxCollider>(size);
        if (mass > 0.0f) b.AddComponent<Rigidbody>(mass);
        return b;
    }
    // The default car, tagged "Player", at position facing +Z.
    VehicleController& Car(const glm::vec3& position = glm::vec3(0.0f), VehicleDefinition definition = {}) {
        GameObject& car = scene.CreateObject("Car");
        car.SetTag("Player");
        car.transform().SetPosition(position);
        return car.AddComponent<VehicleController>(std::move(definition));
    }
};

}  // namespace engine::test
