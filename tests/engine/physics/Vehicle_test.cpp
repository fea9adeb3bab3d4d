// The vehicle drives like a car: pulls away to 20 m/s in a few seconds, stops from 20 m/s in about 20 m,
// reverses, turns tighter than 10 m at low speed, stays upright over a 15 degree ramp, and gives the same
// result on every run.
#include "PhysicsFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleController.h"
#include "tests/engine/physics/PhysicsDataFixture.h"

#include "engine/core/Log.h"
#include "engine/physics/VehicleViewConfig.h"

#include <gmock/gmock.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::test {
namespace {

// Drives a car on flat ground through its throttle, brake and steering inputs and judges it by
// speed, position, heading and wheel contact. SetUp lets the suspension settle first, so the tests
// start from a car at rest. An input stays set until it is changed, and takes effect as the world
// steps, 0.02 s at a time. The determinism check builds scenes of its own instead and compares
// hashes of every pose. The last tests cover what a definition produces: the camera framing, and a
// car read from scene data.
class VehicleTest : public PhysicsFixture {
  protected:
    void SetUp() override {
        Ground(1000.0f);
        car = &Car();
        scene.Start();
        Steps(25);  // settle on the suspension
    }
    // Holds the forward speed near target (m/s) with the throttle for seconds.
    void Cruise(float target, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
            // Throttle is half the speed error, limited to full: for a target of 4 m/s, a car at 3
            // m/s gets 0.5 and one at 2 m/s or less gets 1. Above the target it turns negative and
            // slows the car.
            car->throttleInput = std::clamp((target - car->ForwardSpeed()) * 0.5f, -1.0f, 1.0f);
            Steps(1);
        }
    }
    VehicleController* car = nullptr;
};

TEST_F(VehicleTest, AcceleratesToTwentyInAFewSecondsAndBrakesToAStopInAboutTwentyMetres) {
    car->throttleInput = 1.0f;
    float seconds = 0.0f;
    ASSERT_TRUE(StepUntil([&] { return car->ForwardSpeed() >= 20.0f; }, 10.0f));
    // The 25 steps that SetUp spent settling are taken off; the two numbers must change together.
    // The limits below then mean 150 to 300 steps.
    seconds = static_cast<float>(world.stepCount() - 25) * 0.02f;
    EXPECT_GE(seconds, 3.0f);
    EXPECT_LE(seconds, 6.0f);
    EXPECT_NEAR(car->transform().position().x, 0.0f, 0.1f) << "a straight run stays straight";

    // The throttle stays as it was last set, so it must be released or the engine would push
    // against the brakes.
    car->throttleInput = 0.0f;
    car->brakeInput = 1.0f;
    const float start = car->transform().position().z;
    ASSERT_TRUE(StepUntil([&] { return car->ForwardSpeed() < 0.05f; }, 10.0f));
    const float distance = car->transform().position().z - start;
    // From 20 m/s, v²/2d turns these limits into a mean deceleration between about 13.3 and 7.7
    // m/s².
    EXPECT_GT(distance, 15.0f);
    EXPECT_LT(distance, 26.0f);
    Steps(50);
    EXPECT_NEAR(car->ForwardSpeed(), 0.0f, 0.05f) << "a braked car stays put";
    EXPECT_EQ(car->groundedWheels(), 4);
}

TEST_F(VehicleTest, NegativeThrottleReversesUpToTheReverseTopSpeed) {
    car->throttleInput = -1.0f;
    Steps(100);
    EXPECT_LT(car->ForwardSpeed(), -3.0f);
    EXPECT_LT(car->transform().position().z, -2.0f) << "it moved backwards";
    Steps(400);
    // Only the limit is tested, with 0.5 m/s of slack, after 500 steps or 10 s of full reverse.
    EXPECT_GT(car->ForwardSpeed(), -car->definition().reverseTopSpeed - 0.5f);
    // Rolling backwards is a negative speed even with no input; coasting slowly comes to rest.
    car->throttleInput = 0.0f;
    // No step runs after the throttle is cleared, so this reads the speed the car still has.
    EXPECT_LT(car->ForwardSpeed(), 0.0f);
}

TEST_F(VehicleTest, PositiveSteeringTurnsRightOnACircleUnderTenMetres) {
    Cruise(4.0f, 3.0f);
    car->steerInput = 1.0f;
    // Only 0.2 s, so that the heading is read early in the turn, before it can go round and lose
    // its meaning as a direction.
    Steps(10);
    EXPECT_GT(car->transform().heading(), 1.0f);
    EXPECT_LT(car->transform().heading(), 90.0f) << "heading grows: a right turn";
    EXPECT_GT(car->wheel(0).steerAngle, 20.0f);
    // Starting with the bounds inside out makes the first sample replace both.
    glm::vec3 lo(1e9f);
    glm::vec3 hi(-1e9f);
    for (int i = 0; i < 25; ++i) {  // about two laps at 4 m/s
        // Cruise writes only the throttle, so the full steering lock stays on. 25 rounds of 0.4 s
        // make 10 s, or about 40 m of track.
        Cruise(4.0f, 0.4f);
        lo = glm::min(lo, car->transform().position());
        hi = glm::max(hi, car->transform().position());
    }
    // The circle's extent is twice the radius along both X and Z, so the sum is four radii: 8 m
    // and 8 m give 4 m.
    const float radius = 0.25f * ((hi.x - lo.x) + (hi.z - lo.z));
    EXPECT_LT(radius, 10.0f);
    EXPECT_GT(radius, 2.5f);
}

TEST_F(VehicleTest, StaysUprightOverAFifteenDegreeRamp) {
    GameObject& ramp = scene.CreateObject("Ramp");
    ramp.transform().SetPosition({0.0f, 0.0f, 25.0f});
    ramp.AddComponent<MeshCollider>(TriangleMesh::Ramp(6.0f, 2.0f, 15.0f, 4.0f, true));
    float lowestUp = 1.0f;
    float highest = 0.0f;
    // Ends at z = 70 or after 400 steps, which is 8 s. The position check after the loop tells the
    // two apart.
    for (int i = 0; i < 400 && car->transform().position().z < 70.0f; ++i) {
        // The lower limit is 0 here, so the car coasts when it is too fast and is not driven
        // backwards on the way down.
        car->throttleInput = std::clamp((12.0f - car->ForwardSpeed()) * 0.5f, 0.0f, 1.0f);
        Steps(1);
        lowestUp = std::min(lowestUp, car->transform().up().y);
        highest = std::max(highest, car->transform().position().y);
    }
    EXPECT_GT(car->transform().position().z, 70.0f) << "it made it over";
    EXPECT_GT(highest, 1.5f) << "it went up the ramp";
    // The up vector's y is the cosine of the tilt. The 15 degree slope alone gives about 0.97, and
    // 0.8 allows roughly 37 degrees.
    EXPECT_GT(lowestUp, 0.8f);
    Steps(50);
    EXPECT_EQ(car->groundedWheels(), 4);
    EXPECT_GT(car->transform().up().y, 0.99f);
}

TEST_F(VehicleTest, NonFiniteInputsReadAsZeroAndAreLoggedOnce) {
    Log::Memory().Take();
    car->throttleInput = std::nanf("");
    car->steerInput = INFINITY;
    Steps(50);
    EXPECT_NEAR(car->ForwardSpeed(), 0.0f, 0.05f);
    EXPECT_NEAR(car->wheel(0).steerAngle, 0.0f, 1e-4f);
    int reports = 0;
    for (const auto& line : Log::Memory().Take())
        reports += line.text.find("not finite") != std::string::npos;
    // Two inputs are bad for 50 steps, yet a single line is expected for the car.
    EXPECT_EQ(reports, 1);
}

// The same inputs give bit-identical transforms on every run.
std::uint64_t RunScenario() {
    // A scene of its own for each run, so that no bodies or step count carry over from the one
    // before.
    Scene scene;
    PhysicsWorld& world = scene.AddSystem<PhysicsWorld>();
    scene.CreateObject("Ground").AddComponent<MeshCollider>(TriangleMesh::Grid(400.0f, 400.0f, 20));
    std::vector<GameObject*> tracked;
    for (int i = 0; i < 6; ++i) {
        GameObject& box = scene.CreateObject("Crate");
        box.transform().SetPosition(
            {-1.5f + 0.6f * static_cast<float>(i), 0.5f, 25.0f + 1.1f * static_cast<float>(i)});
        box.AddComponent<BoxCollider>(glm::vec3(1.0f));
        box.AddComponent<Rigidbody>(40.0f);
        tracked.push_back(&box);
    }
    GameObject& carObject = scene.CreateObject("Car");
    auto& car = carObject.AddComponent<VehicleController>();
    tracked.push_back(&carObject);
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](float v) {
        std::uint32_t bits;
        // Hashing the raw bits catches a difference in the last place, which a comparison with a
        // tolerance would let through.
        std::memcpy(&bits, &v, sizeof bits);
        // The multiplication after each xor makes the result depend on the order of the values as
        // well.
        hash = (hash ^ bits) * 1099511628211ull;
    };
    for (int step = 0; world.stepCount() < 400; ++step) {
        const std::int64_t s = world.stepCount();
        // Inputs follow the world's step count, not the number of frames: full throttle up to step
        // 199, a stronger steer from 121 to 219, coasting from 200, brakes from 300.
        car.throttleInput = s < 200 ? 1.0f : 0.0f;
        car.steerInput = s > 120 && s < 220 ? 0.4f : -0.1f;
        car.brakeInput = s >= 300 ? 1.0f : 0.0f;
        scene.RunFrame();
        for (GameObject* o : tracked) {
            const glm::vec3 p = o->transform().position();
            const glm::quat q = o->transform().rotation();
            // Poses are mixed in after every frame, so runs that part and meet again still differ.
            for (float v : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) mix(v);
        }
    }
    return hash;
}

TEST(VehicleDeterminism, TheSameInputsGiveBitIdenticalTransforms) {
    const std::uint64_t first = RunScenario();
    // The runs are compared with each other and not with a stored number, so the test does not tie
    // the result to one platform or build.
    EXPECT_EQ(RunScenario(), first);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(VehicleTest, ADefinitionWithAViewGivesTheChaseCameraItsFraming) {
    VehicleDefinition d;
    d.view = VehicleViewDefinition{{0.0f, 1.2f, 0.5f}, 6.0f, 2.0f, 4.0f};
    // Set 10 m to the side, clear of the fixture's own car.
    VehicleController& other = Car({10.0f, 0.0f, 0.0f}, d);
    const auto* view = other.GetComponent<VehicleViewConfig>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->viewDistance, 6.0f);
    EXPECT_EQ(view->viewHeight, 2.0f);
    EXPECT_EQ(view->viewDamping, 4.0f);
    ASSERT_NE(view->lookAtTransform(), nullptr);
    // No step has run since the car was made, so the look-at point is the spawn position plus the
    // view's offset: (10, 0, 0) + (0, 1.2, 0.5).
    EXPECT_NEAR(glm::distance(view->lookAtTransform()->position(), glm::vec3(10.0f, 1.2f, 0.5f)), 0.0f,
                1e-4f);
    EXPECT_EQ(car->GetComponent<VehicleViewConfig>(), nullptr) << "no view, no configuration";
}

}  // namespace
}  // namespace engine::test

// A vehicle's definition in scene data is read with the same checks as a definition file.
namespace engine::test {
namespace {

TEST_F(PhysicsDataTest, AVehicleDefinitionIsReadStrictlyAndDrives) {
    Load(R"({"name": "Car", "components": {"VehicleController": {"definition": {
        "mass": 900, "wheels": [{"position": [0, 0.35, 1.3], "steered": true},
                                {"position": [0, 0.35, -1.3], "driven": true}],
        "view": {"distance": 6}}}}})");
    scene.Start();
    const auto& car = *scene.FindByPath("Car")->GetComponent<VehicleController>();
    EXPECT_TRUE(car.valid());
    // The two wheels listed replace the default four and are not added to them.
    EXPECT_EQ(car.wheelCount(), 2);
    ASSERT_NE(car.rigidbody(), nullptr);
    EXPECT_EQ(car.rigidbody()->mass(), 900.0f);
    EXPECT_EQ(car.definition().view->distance, 6.0f);

    const struct {
        const char* definition;
        const char* error;
    } cases[] = {
        {R"({"mass": -1})", "Car: VehicleController.definition: mass: must be positive"},
        {R"({"wheels": [{"driven": true}]})", "VehicleController.definition: wheels[0].position: missing"},
        {R"({"engineForce": [{"speed": 3}]})", "definition: engineForce[0]: needs both speed and force"},
        {R"({"mas": 5})", "VehicleController.definition: mas: unknown field"},
        {R"({"view": {"distance": "far"}})", "definition: view.distance: expected a number"},
    };
    for (const auto& c : cases) {
        // The three closing braces end the component, the component list and the object. The
        // leading std::string is what lets + join the pieces.
        EXPECT_THAT(
            ErrorOf(std::string(R"({"name": "Car", "components": {"VehicleController": {"definition": )") +
                    c.definition + "}}}"),
            ::testing::HasSubstr(c.error));
    }
}

}  // namespace
}  // namespace engine::test
