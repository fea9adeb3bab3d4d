// The driving input on the shipped game scene: the wheel's turning and return, the schemes' steering,
// the pedal logic, the on-screen controls through the real hit test, and the keys into the same store.

#include "engine/inputmap/InputMap.h"
#include "engine/ui/RectTransform.h"
#include "game/vehicles/SteeringWheelInput.h"
#include "game/vehicles/VehicleControlManager.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game::testing {
namespace {

using Input = InputControlManager::Input;
using Method = SettingsData::InputMethod;

// Drives a running level from three levels of input and reads the result back from the wheel, the
// shared input store or the vehicle. Some tests call the wheel or the control manager directly,
// others write the store, and the rest queue pointers and keys that take effect when a frame runs.
// Values reach the car on physics steps, which do not coincide with frames, so the smoothing tests
// count steps instead of assuming them. Driving holds the scene and borrowed pointers into it; the
// wheel and pedal tables are fed in without running frames, which keeps time out of their results.
const std::string kControls = "Canvas/Screens/In Game/Controls/";

// A level being played with the scheme chosen on the controls screen.
struct Driving {
    // The order matters: the level is started first, then the scheme is switched, then one frame
    // runs before the pointers are read. The vehicle pointer is a snapshot of the roster's current
    // vehicle, so a test that switches vehicles has to fetch it again.
    explicit Driving(Method method = Method::SteeringWheel) {
        game.Play(1);
        game.session->ChangeInputMethod(static_cast<int>(method));
        game.Frames(1);  // the HUD's controls start
        wheel = game.inputs->steeringWheelInput.Get();
        vehicle = game.roster->currentVehicleController.Get();
        control = VehicleControlManager::Instance.Get();
    }
    engine::Input& input() { return *game.scene.GetSystem<engine::Input>(); }
    // Takes the middle of the control's rectangle on the screen, so presses follow the layout of
    // the scene instead of fixed coordinates. A wrong path throws and names the control, which
    // fails the test at the cause and not at a later expectation.
    glm::vec2 Centre(const std::string& path) {
        const engine::GameObject* object = game.scene.FindByPath(kControls + path);
        if (!object) throw std::runtime_error("no control " + path);
        const engine::Rect r = object->GetComponent<engine::RectTransform>()->ScreenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // Queuing alone changes nothing a test can read; the frame that follows delivers the press.
    // Use a different pointer number for each finger held at the same time, and the same one for
    // its release.
    void Press(const std::string& path, int pointer) {
        input().QueuePointer(pointer, engine::TouchPhase::Began, Centre(path));
        game.Frames(1);
    }
    void Release(const std::string& path, int pointer) {
        input().QueuePointer(pointer, engine::TouchPhase::Ended, Centre(path));
        game.Frames(1);
    }
    // Runs a frame for each change, so a key going down and up again is seen as two events in two
    // frames.
    void Key(engine::Key key, bool down) {
        input().QueueKey(key, down);
        game.Frames(1);
    }
    // Physics steps run since the start.
    int Steps() const { return static_cast<int>(std::lround(game.scene.time().fixedTime() / 0.02)); }
    GameScene game;
    SteeringWheelInput* wheel = nullptr;
    engine::VehicleController* vehicle = nullptr;
    VehicleControlManager* control = nullptr;
};

TEST(SteeringWheel, AReleasedWheelReturnsFrom150DegreesIn0_75SecondsWithoutOvershoot) {
    Driving d;
    ASSERT_NE(d.wheel, nullptr);
    // Written straight into the wheel without a press, so it counts as released and starts back at
    // the next frame.
    d.wheel->wheelAngle = 150.0f;
    // 200 degrees a second at 60 frames a second: 44 frames leave a little, 46 are past the time.
    float lowest = 150.0f;
    // Each frame takes off 200 / 60 = 3.33 degrees, so 44 frames remove 146.67 and leave about
    // 3.33. Frame 45 would land on the end itself, where rounding decides, so nothing is checked
    // there.
    for (int frame = 0; frame < 44; ++frame) {
        d.game.Frames(1);
        lowest = std::min(lowest, d.wheel->wheelAngle);
    }
    EXPECT_GT(d.wheel->wheelAngle, 0.0f);
    // Unclamped, 46 frames would remove 153.3 degrees and leave the wheel at about -3.3. The exact
    // comparison with 0 therefore proves that the return stops at the centre.
    d.game.Frames(2);
    EXPECT_EQ(d.wheel->wheelAngle, 0.0f);
    EXPECT_GE(lowest, 0.0f);
    // The picture turns the other way round the screen axis (counter-clockwise is positive there).
    d.wheel->wheelAngle = 30.0f;
    // Held, because a released wheel would lose 3.33 of its 30 degrees during the frame that
    // updates the picture.
    d.wheel->wheelBeingHeld = true;
    d.game.Frames(1);
    EXPECT_FLOAT_EQ(d.wheel->UIElement->localRotation(), -30.0f);
}

TEST(SteeringWheel, TurnsClockwiseOnBothHalvesAndStopsAtTheLimit) {
    struct Case {
        const char* what;
        glm::vec2 press;
        std::vector<glm::vec2> drags;
        float angle;
    };
    // Points are offsets from the wheel's centre with y growing downwards, so {0, -100} is the
    // top. The long drags pass the bottom through {1, 100} and {-1, 100} to keep each step well
    // below 180 degrees, where the direction would be ambiguous. They add up to 89.43 + 1.15 +
    // 89.43 after the first 90, about 270, and must stop at 200.
    const Case cases[] = {
        {"top to right", {0, -100}, {{100, 0}}, 90.0f},
        {"top to left", {0, -100}, {{-100, 0}}, -90.0f},
        {"left half, up to the top", {-100, 0}, {{-1, -100}}, 89.43f},
        {"round past the limit clockwise", {0, -100}, {{100, 0}, {1, 100}, {-1, 100}, {-100, 0}}, 200.0f},
        {"round past the limit anticlockwise", {0, -100}, {{-100, 0}, {-1, 100}, {1, 100}, {100, 0}}, -200.0f},
        {"inside the dead circle", {0, -100}, {{10, -10}, {-15, 5}}, 0.0f},
        // The angle is followed inside the circle, so leaving it turns by the step from there only.
        {"leaving the dead circle", {0, -100}, {{15, -5}, {40, 0}}, 90.0f - 71.565f},
    };
    Driving d;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One wheel serves all the cases and no frame runs between them, so without this reset a
        // case would start from the angle the last one left.
        d.wheel->ResetWheelPosition();
        engine::PointerEventData event;
        const glm::vec2 centre = d.wheel->UIElement->ScreenPosition();
        event.position = centre + c.press;
        d.wheel->OnPress(event);
        EXPECT_TRUE(d.wheel->wheelBeingHeld);
        for (const glm::vec2 drag : c.drags) {
            event.position = centre + drag;
            d.wheel->OnDrag(event);
        }
        EXPECT_NEAR(d.wheel->GetAngle(), c.angle, 0.05f);
        // The value sent on is the angle as a share of the 200 degree limit: 90 degrees gives
        // 0.45, and either limit gives 1 or -1.
        EXPECT_NEAR(d.wheel->GetClampedValue(), c.angle / 200.0f, 0.001f);
        d.wheel->OnRelease(event);
        EXPECT_FALSE(d.wheel->wheelBeingHeld);
    }
}

TEST(VehicleInput, TiltSteersFullyAt0_6G) {
    // The reading is divided by 0.6 and then limited: 0.3 / 0.6 = 0.5, while 0.9 / 0.6 = 1.5 is
    // cut to 1.
    EXPECT_FLOAT_EQ(VehicleControlManager::TiltTarget(0.3f), 0.5f);
    EXPECT_FLOAT_EQ(VehicleControlManager::TiltTarget(0.9f), 1.0f);
    EXPECT_FLOAT_EQ(VehicleControlManager::TiltTarget(-0.9f), -1.0f);
}

TEST(VehicleInput, PedalsByModeAndSpeed) {
    struct Case {
        const char* what;
        bool continuous;
        float acceleration, speed, throttle, brake;
    };
    // One signed pedal value becomes a throttle and a brake, and no row has both at once. In
    // continuous mode a pedal against the direction of travel brakes and otherwise drives, so the
    // speed decides. In plain mode the sign alone decides, which is why gas at -0.5 still drives
    // there.
    const Case cases[] = {
        {"continuous, standing, reverse pedal drives backwards", true, -1.0f, 0.0f, -1.0f, 0.0f},
        {"continuous, rolling backwards, gas brakes", true, 1.0f, -0.5f, 0.0f, 1.0f},
        {"continuous, standing, gas", true, 1.0f, 0.0f, 1.0f, 0.0f},
        {"continuous, standing, a light touch does nothing", true, 0.05f, 0.0f, 0.0f, 0.0f},
        {"continuous, moving forwards, reverse pedal brakes", true, -1.0f, 5.0f, 0.0f, 1.0f},
        {"plain, standing, reverse pedal brakes", false, -1.0f, 0.0f, 0.0f, 1.0f},
        {"plain, rolling backwards, reverse pedal brakes", false, -1.0f, -3.0f, 0.0f, 1.0f},
        {"plain, rolling backwards, gas drives", false, 1.0f, -0.5f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto pedals = VehicleControlManager::ShapePedals(c.acceleration, c.speed, c.continuous);
        EXPECT_FLOAT_EQ(pedals.throttle, c.throttle);
        EXPECT_FLOAT_EQ(pedals.brake, c.brake);
    }
}

TEST(VehicleInput, ArrowsSteerATenthOfTheRemainingWayPerPhysicsStep) {
    Driving d(Method::Arrows);
    d.game.inputs->SetValue(Input::Rotate, 1.0f);
    // Counted from after the value is set, so that only steps which could see it enter the
    // formula.
    const int start = d.Steps();
    d.game.Frames(10);
    const int steps = d.Steps() - start;
    ASSERT_GT(steps, 3);
    // Each step closes a tenth of the gap, so 0.9 to the power of the steps is what remains. After
    // 8 steps that is 0.43, and the steering stands at 0.57.
    const float expected = 1.0f - std::pow(0.9f, static_cast<float>(steps));
    EXPECT_NEAR(d.control->steerInput(), expected, 1e-5f);
    EXPECT_NEAR(d.vehicle->steerInput, expected, 1e-5f);
}

TEST(VehicleInput, TiltSmoothsTowardsTheAccelerometer) {
    Driving d(Method::Tilt);
    d.input().SetAccelerometer({0.3f, 0.0f, -1.0f});
    const int start = d.Steps();
    d.game.Frames(6);
    const int steps = d.Steps() - start;
    // The target is 0.3 / 0.6 = 0.5 and is approached by the same tenth per step: 5 steps would
    // give 0.5 * (1 - 0.59) = 0.205.
    EXPECT_NEAR(d.vehicle->steerInput, 0.5f * (1.0f - std::pow(0.9f, static_cast<float>(steps))), 1e-5f);
}

TEST(VehicleInput, NothingIsSentOutsideALevelAndAStoppedFeedLeavesTheCarIdle) {
    GameScene game;
    engine::VehicleController* vehicle = game.roster->currentVehicleController.Get();
    ASSERT_NE(vehicle, nullptr);
    game.inputs->SetValue(Input::Acceleration, 1.0f);
    game.Frames(5);
    EXPECT_EQ(vehicle->throttleInput, 0.0f);

    game.Play(1);
    // Set again after the level starts, so the test does not depend on whether starting one keeps
    // earlier input.
    game.inputs->SetValue(Input::Acceleration, 1.0f);
    game.Frames(3);
    EXPECT_EQ(vehicle->throttleInput, 1.0f);
    EXPECT_TRUE(game.scene.GetSystem<engine::Input>()->gyroEnabled());
    VehicleControlManager::Instance->SetEnabled(false);
    // No frame runs in between, so disabling must itself put the throttle back to 0; otherwise the
    // car would keep its last input.
    EXPECT_EQ(vehicle->throttleInput, 0.0f);
}

TEST(OnScreenControls, TheGasPedalThroughTheHitTestDrivesTheNextPhysicsStep) {
    Driving d;
    d.Press("Pedals/Gas", 1);
    EXPECT_EQ(d.game.inputs->GetValue(Input::Acceleration), 1.0f);
    // A frame lasts 1/60 s and a physics step 0.02 s, so some frames contain no step. Frames are
    // run until the count moves, and only then can the pedal have reached the vehicle.
    const int pressed = d.Steps();
    while (d.Steps() == pressed) d.game.Frames(1);
    EXPECT_EQ(d.vehicle->throttleInput, 1.0f);
    EXPECT_EQ(d.vehicle->brakeInput, 0.0f);
    d.Release("Pedals/Gas", 1);
    EXPECT_EQ(d.game.inputs->GetValue(Input::Acceleration), 0.0f);
    d.Press("Pedals/Brake", 1);
    EXPECT_EQ(d.game.inputs->GetValue(Input::Acceleration), -1.0f);
}

TEST(OnScreenControls, ReleasingOneArrowClearsTheSharedValue) {
    Driving d(Method::Arrows);
    d.Press("Arrows/Left", 1);
    EXPECT_EQ(d.game.inputs->GetValue(Input::Rotate), -1.0f);
    d.Press("Arrows/Right", 2);
    EXPECT_EQ(d.game.inputs->GetValue(Input::Rotate), 1.0f);
    // Pointer 1 still holds the left arrow here. Both arrows write one value and a release sets it
    // to 0, so the steering does not fall back to -1.
    d.Release("Arrows/Right", 2);
    EXPECT_EQ(d.game.inputs->GetValue(Input::Rotate), 0.0f);
}

TEST(OnScreenControls, TheWheelTurnsUnderADraggedPointerAndAClearLetsItGo) {
    Driving d;
    const glm::vec2 centre = d.Centre("Steering Wheel");
    d.input().QueuePointer(1, engine::TouchPhase::Began, centre + glm::vec2(0, -120));
    d.game.Frames(1);
    EXPECT_TRUE(d.wheel->wheelBeingHeld);
    d.input().QueuePointer(1, engine::TouchPhase::Moved, centre + glm::vec2(120, 0));
    d.game.Frames(1);
    EXPECT_NEAR(d.wheel->wheelAngle, 90.0f, 0.01f);
    // Gives the physics another frame to pick the angle up. The pointer stays down, so the wheel
    // does not start back, and the 0.45 arrives without the gradual approach of the arrows and
    // tilt.
    d.game.Frames(1);
    EXPECT_NEAR(d.vehicle->steerInput, 90.0f / 200.0f, 0.001f);
    d.game.inputs->ClearInputs();
    EXPECT_FALSE(d.wheel->wheelBeingHeld);
    EXPECT_EQ(d.wheel->wheelAngle, 0.0f);
}

TEST(OnScreenControls, TheHudShowsTheControlsOfTheScheme) {
    struct Case {
        Method method;
        bool wheel, arrows, pedals, tilt;
    };
    const Case cases[] = {{Method::SteeringWheel, true, false, true, false},
                          {Method::Arrows, false, true, true, false},
                          {Method::Tilt, false, false, false, true}};
    GameScene game;
    game.Play(1);
    // Asks for activity in the hierarchy, so a control under a hidden parent counts as hidden. The
    // lookup has to find inactive objects too, as its result is used unchecked.
    auto shown = [&](const std::string& path) {
        return game.scene.FindByPath(kControls + path)->activeInHierarchy();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method));
        game.session->ChangeInputMethod(static_cast<int>(c.method));
        EXPECT_EQ(shown("Steering Wheel"), c.wheel);
        EXPECT_EQ(shown("Arrows"), c.arrows);
        EXPECT_EQ(shown("Pedals"), c.pedals);
        EXPECT_EQ(shown("Tilt Gas"), c.tilt);
        EXPECT_EQ(shown("Tilt Brake"), c.tilt);
    }
}

TEST(DesktopControls, KeysAndTheGamepadWriteTheStoreAndLettingGoClearsIt) {
    struct Case {
        engine::Key key;
        Input input;
        float value;
    };
    const Case cases[] = {{engine::Key::Up, Input::Acceleration, 1.0f},   {engine::Key::W, Input::Acceleration, 1.0f},
                          {engine::Key::Down, Input::Acceleration, -1.0f}, {engine::Key::S, Input::Acceleration, -1.0f},
                          {engine::Key::Left, Input::Rotate, -1.0f},      {engine::Key::A, Input::Rotate, -1.0f},
                          {engine::Key::Right, Input::Rotate, 1.0f},      {engine::Key::D, Input::Rotate, 1.0f}};
    // The arrow scheme is needed for the steering rows, because in the tilt scheme those keys move
    // the accelerometer and leave Rotate at 0.
    Driving d(Method::Arrows);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::KeyName(c.key)));
        d.Key(c.key, true);
        EXPECT_EQ(d.game.inputs->GetValue(c.input), c.value);
        d.Key(c.key, false);
        EXPECT_EQ(d.game.inputs->GetValue(c.input), 0.0f);
    }
    engine::InputMap& pad = *d.game.scene.GetSystem<engine::InputMap>();
    pad.SetGamepadConnected(true);
    pad.SetGamepadAxis(engine::GamepadAxis::RightTrigger, 1.0f);
    d.game.Frames(1);
    EXPECT_EQ(d.game.inputs->GetValue(Input::Acceleration), 1.0f);
    // A held key leaves an on-screen press alone until it changes.
    d.Press("Pedals/Brake", 1);
    // The trigger is still fully pulled during these frames. If it were written again each frame,
    // its 1 would replace the brake's -1.
    d.game.Frames(2);
    EXPECT_EQ(d.game.inputs->GetValue(Input::Acceleration), -1.0f);
}

TEST(DesktopControls, InTheTiltSchemeTheSteeringKeysStandForTheAccelerometer) {
    Driving d(Method::Tilt);
    d.Key(engine::Key::D, true);
    EXPECT_EQ(d.input().acceleration().x, 1.0f);
    EXPECT_EQ(d.game.inputs->GetValue(Input::Rotate), 0.0f);
    d.Key(engine::Key::D, false);
    EXPECT_EQ(d.input().acceleration().x, 0.0f);
}

}  // namespace
}  // namespace game::testing
