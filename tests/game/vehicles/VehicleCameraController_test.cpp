// The chase camera: where it settles in each mode, how it turns and on which clock, the vehicle's own
// framing, the mode keys, and obstacles pulling it in front of a wall but never in front of the car itself.

#include "game/vehicles/VehicleCameraController.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/VehicleController.h"
#include "engine/physics/VehicleViewConfig.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace game::testing {
namespace {

using Mode = VehicleCameraController::Mode;

// Builds a small scene with a target and a camera object, runs frames and compares the chase
// camera's place, heading or mode with values worked out by hand. Snap puts the camera straight
// into its settled place, and the tests that watch smoothing call it first so that later movement
// has one cause. Controller adds the component to the shared camera object, while tests that
// repeat a case with another mode or clock build a new scene for each pass. The derived obstacle
// fixture adds physics, ground and a car, and follows the car instead of the plain target.
class ChaseCamera : public ::testing::Test {
  protected:
    engine::Scene scene;
    engine::GameObject& followed = scene.CreateObject("Target");
    engine::GameObject& eye = scene.CreateObject("Camera");

    // Started, so a component added later is enabled at once.
    ChaseCamera() { scene.Start(); }

    // The camera component, when wanted, goes on before the controller, so the controller finds it
    // there from its first moment. Mode and target are set after the controller is added, before
    // any further frame runs.
    VehicleCameraController& Controller(Mode mode, bool withCamera = false) {
        if (withCamera) eye.AddComponent<engine::Camera>();
        auto& chase = eye.AddComponent<VehicleCameraController>();
        chase.mode = mode;
        chase.target = &followed;
        return chase;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.RunFrame();
    }
    static void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 0.02f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }
};

TEST_F(ChaseCamera, SettlesBehindOrInFrontLookingAtHalfItsHeightAboveTheTarget) {
    struct Case {
        Mode mode;
        float along;  // metres along the target's heading where the camera settles
    };
    // The camera ends 10 m along the heading, behind for a negative sign and in front for a
    // positive one, and 5 m up: 1 + 5 = 6. It looks at half that height above the target, 1 + 2.5
    // = 3.5.
    for (const Case c : {Case{Mode::SmoothFollow, -10.0f}, Case{Mode::SmoothFollowLookBehind, 10.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        engine::Scene fresh;
        engine::GameObject& target = fresh.CreateObject("Target");
        target.transform().SetPositionAndRotation({3.0f, 1.0f, -2.0f}, engine::FromEulerDegrees({0, 30, 0}));
        auto& chase = fresh.CreateObject("Camera").AddComponent<VehicleCameraController>();
        chase.mode = c.mode;
        chase.target = &target;
        // Ten seconds at 60 frames a second. There is no Snap here, so the smoothing itself has to
        // bring the camera to its place.
        for (int i = 0; i < 600; ++i) fresh.RunFrame();
        const glm::vec3 heading = target.transform().forward();
        ExpectNear(chase.transform().position(), glm::vec3(3.0f, 6.0f, -2.0f) + heading * c.along);
        const glm::vec3 lookAt(3.0f, 3.5f, -2.0f);
        const glm::vec3 view = glm::normalize(lookAt - chase.transform().position());
        // A dot product of 0.9999 between unit vectors allows about 0.8 degrees of error in the
        // view direction.
        EXPECT_GT(glm::dot(chase.transform().forward(), view), 0.9999f);
    }
}

TEST_F(ChaseCamera, TurnsAtThreeTimesTheFrameTimeOfTheRemainingAngleTheShortWayAcrossZero) {
    followed.transform().SetRotation(engine::FromEulerDegrees({0, 350, 0}));
    VehicleCameraController& chase = Controller(Mode::SmoothFollow);
    // Starts the heading at exactly 350, the value the hand calculation below begins with.
    chase.Snap();
    const auto heading = [&] {
        return engine::NormalizeAngle(chase.smoothFollow.state().m_selfRotationAngle);
    };
    EXPECT_NEAR(heading(), 350.0f, 1e-3f);
    followed.transform().SetRotation(engine::FromEulerDegrees({0, 80, 0}));  // 90 degrees on, across 0
    const float dt = 1.0f / 60.0f;
    float expected = 350.0f;
    for (int frame = 0; frame < 3; ++frame) {
        Frames(1);
        // The goal of 80 is written as 80 + 360 = 440 so that the short way is a plain increase.
        // Each frame covers 3 / 60 = 0.05 of what is left: 350, 354.5, 358.78, 362.84, and the
        // last one reads as 2.84 after normalizing.
        expected += (440.0f - expected) * 3.0f * dt;
        EXPECT_NEAR(heading(), engine::NormalizeAngle(expected), 1e-2f) << "frame " << frame;
    }
    // The short way from 10 to 350 is -20 degrees, and half of it ends at 0. Plain interpolation
    // of the numbers would give 180, the opposite direction.
    EXPECT_NEAR(LerpAngle(10.0f, 350.0f, 0.5f), 0.0f, 1e-4f) << "and back across 0 the other way";
    EXPECT_NEAR(LerpAngle(0.0f, 90.0f, 2.0f), 90.0f, 1e-4f) << "the fraction is clamped to 1";
}

TEST_F(ChaseCamera, KeepsSettlingOnRealTimeWhileTheTimeScaleIsZero) {
    for (const bool unscaled : {true, false}) {
        SCOPED_TRACE(unscaled);
        engine::Scene fresh;
        engine::GameObject& target = fresh.CreateObject("Target");
        auto& chase = fresh.CreateObject("Camera").AddComponent<VehicleCameraController>();
        chase.mode = Mode::SmoothFollow;
        chase.useUnscaledTime = unscaled;
        chase.target = &target;
        // Settles the camera before the clock is stopped, so any rise measured later comes from
        // the target being lifted.
        chase.Snap();
        fresh.time().SetTimeScale(0.0f);
        target.transform().SetPosition({0.0f, 4.0f, 0.0f});
        const glm::vec3 before = chase.transform().position();
        for (int i = 0; i < 30; ++i) fresh.RunFrame();
        // One line checks both passes: on real time the half second of frames must lift the camera
        // by more than 1 m, and on scaled time the stopped clock must keep it from doing so.
        EXPECT_EQ(chase.transform().position().y > before.y + 1.0f, unscaled);
    }
}

TEST_F(ChaseCamera, AdoptsTheVehiclesViewAndAimsAtItsLookAtPoint) {
    auto& config = followed.AddComponent<engine::VehicleViewConfig>();
    engine::GameObject& point = scene.CreateObject("Look At", &followed);
    point.transform().SetLocalPosition({0.0f, 1.2f, 0.5f});
    config.lookAtPoint = &point;
    config.viewDistance = 7.0f;
    config.viewHeight = 3.0f;
    config.viewDamping = 4.5f;
    VehicleCameraController& chase = Controller(Mode::SmoothFollow);
    // The vehicle's own framing is taken over here: the target moves from the vehicle to its
    // look-at point, and the distances are copied into both modes, not just the current one.
    chase.Snap();
    EXPECT_EQ(chase.target.Get(), &point);
    for (const CameraSmoothFollow* each : {&chase.smoothFollow, &chase.smoothFollowLookBehind}) {
        EXPECT_FLOAT_EQ(each->distance, 7.0f);
        EXPECT_FLOAT_EQ(each->height, 3.0f);
        EXPECT_FLOAT_EQ(each->rotationDamping, 4.5f);
    }
    // Measured from the look-at point at (0, 1.2, 0.5): the height is 1.2 + 3 = 4.2 and the depth
    // 0.5 - 7 = -6.5.
    ExpectNear(chase.transform().position(), {0.0f, 4.2f, -6.5f});
}

TEST_F(ChaseCamera, TheChangeKeyCyclesTheModesAndAHotKeyPicksOne) {
    engine::Input& input = scene.AddSystem<engine::Input>();
    VehicleCameraController& chase = Controller(Mode::SmoothFollow);
    chase.smoothFollow.hotKey = engine::Key::P;
    // Releases the key in a frame of its own, so pressing the same key again counts as a new
    // press.
    const auto press = [&](engine::Key key) {
        input.QueueKey(key, true);
        Frames(1);
        input.QueueKey(key, false);
        Frames(1);
    };
    press(engine::Key::C);
    EXPECT_EQ(chase.mode, Mode::SmoothFollowLookBehind);
    press(engine::Key::C);
    EXPECT_EQ(chase.mode, Mode::SmoothFollow) << "wraps after the last mode";
    // Moves away from the hot key's mode first; otherwise the key would have no visible effect.
    chase.mode = Mode::SmoothFollowLookBehind;
    press(engine::Key::P);
    EXPECT_EQ(chase.mode, Mode::SmoothFollow);
    chase.SetEnabled(false);
    chase.NextCameraMode();
    EXPECT_EQ(chase.mode, Mode::SmoothFollow) << "a disabled controller keeps its mode";
}

// A car standing on the ground, facing +Z, with the camera behind it.
class ChaseCameraObstacles : public ChaseCamera {
  protected:
    // Initialised after the base fixture has started the scene and before SetUp adds colliders, so
    // the physics exists when the ground and car arrive.
    engine::PhysicsWorld& world = scene.AddSystem<engine::PhysicsWorld>();
    engine::VehicleController* car = nullptr;

    void SetUp() override {
        scene.CreateObject("Ground").AddComponent<engine::MeshCollider>(
            engine::TriangleMesh::Grid(200, 200, 10));
        engine::GameObject& body = scene.CreateObject("Car");
        body.transform().SetPosition({0.0f, 0.3f, 0.0f});
        car = &body.AddComponent<engine::VehicleController>();
        // Lets the car settle on its wheels for a second, so it is at rest when the camera is
        // placed.
        Frames(60);
    }
    VehicleCameraController& Chase(bool withCamera) {
        if (withCamera) eye.AddComponent<engine::Camera>();
        auto& chase = eye.AddComponent<VehicleCameraController>();
        chase.mode = Mode::SmoothFollow;
        chase.target = &car->gameObject();
        return chase;
    }
};

TEST_F(ChaseCameraObstacles, AWallBetweenCarAndCameraPullsTheCameraInFrontOfIt) {
    for (const bool withCamera : {false, true}) {
        SCOPED_TRACE(withCamera);
        engine::GameObject& wall = scene.CreateObject("Wall");
        wall.transform().SetPosition({0.0f, 5.0f, -5.0f});
        // The wall is 0.5 m thick around z = -5, so its near face is at -4.75. It reaches from the
        // ground to 10 m, which blocks the line to a camera about 5 m up.
        wall.AddComponent<engine::BoxCollider>(glm::vec3(20.0f, 10.0f, 0.5f));
        VehicleCameraController& chase = Chase(withCamera);
        chase.Snap();
        const float z = chase.transform().position().z;
        EXPECT_GT(z, -4.76f);
        // Without a camera component the view must stop within 5 cm of the face. With one it may
        // stand further off, up to 0.45 m, but in both passes it stays on the car's side.
        EXPECT_LT(z, withCamera ? -4.3f : -4.7f);
        wall.SetLayer(2);
        chase.Snap();
        EXPECT_LT(chase.transform().position().z, -9.0f) << "layer 2 is not an obstacle";
        scene.Destroy(wall);
        // Both passes share one camera object, so the wall, controller and camera are removed and
        // a frame is run before the next pass adds its own.
        scene.Destroy(chase);
        if (withCamera) scene.Destroy(*eye.GetComponent<engine::Camera>());
        Frames(1);
    }
}

TEST_F(ChaseCameraObstacles, TheCarsOwnBodyNeverBlocksTheView) {
    for (const bool withCamera : {false, true}) {
        SCOPED_TRACE(withCamera);
        VehicleCameraController& chase = Chase(withCamera);
        chase.smoothFollow.height = 0.4f;  // the view starts inside the chassis box
        chase.Snap();
        // Close to the full 10 m behind the car. If the chassis counted as an obstacle, the view
        // would be cut short right where it starts.
        EXPECT_LT(chase.transform().position().z, -9.5f);
        scene.Destroy(chase);
        if (withCamera) scene.Destroy(*eye.GetComponent<engine::Camera>());
        Frames(1);
    }
}

}  // namespace
}  // namespace game::testing
