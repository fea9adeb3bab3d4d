// The drawn wheels and body of a vehicle: wheels spin forwards as the car drives forwards and turn with
// the steering; the body leans on its suspension while the physics body is left alone.

#include "engine/physics/WheelVisual.h"
#include "engine/math/Rotation.h"
#include "engine/physics/VehicleBodyLean.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace engine::test {
namespace {

class WheelVisualTest : public PhysicsFixture {
  protected:
    VehicleController* car = nullptr;
    WheelVisual* front = nullptr;
    WheelVisual* rear = nullptr;

    void SetUp() override {
        Ground();
        car = &Car({0.0f, 0.3f, 0.0f});
        front = &Wheel("Front Left", 0);
        rear = &Wheel("Rear Left", 2);
        Steps(50);
    }
    // A drawn wheel whose mesh rests on its side (axle along x), as the vehicles' wheel templates do.
    WheelVisual& Wheel(const std::string& name, int index) {
        GameObject& wheel = scene.CreateObject(name, &car->gameObject());
        wheel.transform().SetLocalRotation(FromEulerDegrees({0.0f, 0.0f, 90.0f}));
        auto& visual = wheel.AddComponent<WheelVisual>();
        visual.wheelIndex = index;
        return visual;
    }
    // The wheel's own turn about its axle and its steering, taken out of the drawn pose.
    glm::quat Local(const WheelVisual& wheel) const {
        return glm::inverse(car->transform().rotation()) * wheel.transform().rotation() *
               glm::inverse(FromEulerDegrees({0.0f, 0.0f, 90.0f}));
    }
};

TEST_F(WheelVisualTest, WheelsSpinForwardsAtTheRateTheCarRolls) {
    car->throttleInput = 1.0f;
    const float startZ = car->transform().position().z;
    float spun = 0.0f;  // radians about +X; positive rolls the top of the wheel forwards
    glm::vec3 top = Local(*rear) * glm::vec3(0, 1, 0);
    for (int frame = 0; frame < 60; ++frame) {
        scene.RunFrame();
        const glm::vec3 next = Local(*rear) * glm::vec3(0, 1, 0);
        spun += std::atan2(glm::dot(glm::cross(top, next), glm::vec3(1, 0, 0)), glm::dot(top, next));
        top = next;
    }
    const float rolled = car->transform().position().z - startZ;
    ASSERT_GT(rolled, 1.0f);
    EXPECT_NEAR(spun, rolled / car->definition().wheelRadius, 0.1f * rolled / car->definition().wheelRadius);
    EXPECT_NEAR(rear->transform().position().y, car->wheel(2).position.y, 1e-4f) << "on its suspension";
}

TEST_F(WheelVisualTest, SteeredWheelsTurnWithTheSteeringAndTheOthersDoNot) {
    car->steerInput = 1.0f;
    Steps(5);
    scene.RunFrame();
    const auto heading = [&](const WheelVisual& wheel) { return HeadingDegrees(Local(wheel)); };
    EXPECT_NEAR(NormalizeAngle(heading(*front)), car->definition().maxSteerAngle, 1.0f) << "steers right";
    EXPECT_NEAR(std::fmod(heading(*rear) + 180.0f, 360.0f) - 180.0f, 0.0f, 0.5f);
}

TEST_F(WheelVisualTest, TheBodyLeansTowardsTheLoadedAxleOnlyInTheDrawing) {
    GameObject& shell = scene.CreateObject("Shell", &car->gameObject());
    auto& lean = shell.AddComponent<VehicleBodyLean>();
    car->throttleInput = 1.0f;
    Steps(100);
    car->throttleInput = 0.0f;
    car->brakeInput = 1.0f;
    Steps(10);
    EXPECT_GT(lean.pitch(), 0.2f) << "braking dips the nose";
    EXPECT_LE(lean.pitch(), lean.maxAngle);
    EXPECT_NEAR(shell.transform().localEulerAngles().x, lean.pitch(), 1e-3f);
}

}  // namespace
}  // namespace engine::test
