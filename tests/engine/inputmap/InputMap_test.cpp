/*
 * Checks the layer that maps action names such as "Steer" and "Gas" to keys, sticks, triggers and
 * gamepad buttons. Key events go through Input and gamepad readings through setters on InputMap;
 * the next scene frame combines them into axis values and button edges that are read by name.
 * Rumble goes the other way, from game code to a handler, and automation commands drive the same
 * gamepad state from outside.
 */
#include "engine/inputmap/InputMap.h"
#include "engine/automation/AutomationError.h"
#include "engine/automation/AutomationRegistry.h"
#include "engine/inputmap/InputMapAutomation.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Input is created before InputMap, and the tests expect a key queued now to show up in the
// controls after a single frame. "Steer" and "Gas" each have a key and a gamepad source, so the
// tests can see how several bindings combine.
struct InputMapFixture : ::testing::Test {
    Scene scene;
    Input& input = scene.AddSystem<Input>();
    InputMap& controls = scene.AddSystem<InputMap>();
    void SetUp() override {
        // The first key pulls towards -1 and the second towards +1.
        controls.BindAxis("Steer", KeyAxis{Key::Left, Key::Right});
        controls.BindAxis("Steer", StickAxis{GamepadAxis::LeftX});
        controls.BindButton("Gas", Key::Up);
        // Turns an analogue trigger into a button that counts as pressed around the 0.5 threshold.
        controls.BindButton("Gas", AxisPress{GamepadAxis::RightTrigger, 0.5f});
        controls.BindButton("Pause", GamepadButton::Start);
        controls.SetGamepadConnected(true);
        scene.Start();
    }
};

TEST_F(InputMapFixture, KeysDriveAxesAndButtons) {
    input.QueueKey(Key::Right, true);
    input.QueueKey(Key::Up, true);
    scene.RunFrame();
    EXPECT_FLOAT_EQ(controls.GetAxis("Steer"), 1.0f);
    EXPECT_TRUE(controls.GetButtonDown("Gas"));
    input.QueueKey(Key::Left, true);  // both held: they cancel out
    scene.RunFrame();
    EXPECT_FLOAT_EQ(controls.GetAxis("Steer"), 0.0f);
    EXPECT_TRUE(controls.GetButton("Gas"));
    EXPECT_FALSE(controls.GetButtonDown("Gas"));  // down for one frame only
    input.QueueKey(Key::Up, false);
    scene.RunFrame();
    EXPECT_TRUE(controls.GetButtonUp("Gas"));
    // A name nobody bound reads as neutral instead of throwing.
    EXPECT_FLOAT_EQ(controls.GetAxis("Unbound"), 0.0f);
    EXPECT_FALSE(controls.GetButton("Unbound"));
}

// Beyond the dead zone the value is (|raw| - 0.15) / (1 - 0.15) with the sign kept: 0.575 gives
// 0.425 / 0.85 = 0.5. Without the rescaling the axis would jump from 0 to 0.15 at the edge. The
// edge itself, -0.15, still reads 0, and a raw 2.0 is limited to 1.
TEST_F(InputMapFixture, SticksHaveADeadZoneAndStillReachFullScale) {
    struct Case {
        float raw, expected;
    };
    // Dead zone 0.15: readings inside it are 0, the rest is rescaled to 0..1.
    for (const Case c :
         {Case{0.1f, 0.0f}, Case{-0.15f, 0.0f}, Case{0.575f, 0.5f}, Case{-1.0f, -1.0f}, Case{2.0f, 1.0f}}) {
        controls.SetGamepadAxis(GamepadAxis::LeftX, c.raw);
        scene.RunFrame();
        EXPECT_NEAR(controls.GetAxis("Steer"), c.expected, 1e-5f) << "raw " << c.raw;
    }
    // An inverted stick and the strongest of several bindings.
    controls.BindAxis("Pitch", StickAxis{GamepadAxis::LeftY, -1.0f, 0.0f});
    // The binding's scale of -1 flips the reading, and its dead zone of 0 lets it through without
    // rescaling.
    controls.SetGamepadAxis(GamepadAxis::LeftY, 0.25f);
    scene.RunFrame();
    EXPECT_NEAR(controls.GetAxis("Pitch"), -0.25f, 1e-6f);
    // The key gives -1 and the stick (0.6 - 0.15) / 0.85, about 0.53. The larger magnitude wins;
    // adding them would give about -0.47.
    input.QueueKey(Key::Left, true);
    controls.SetGamepadAxis(GamepadAxis::LeftX, 0.6f);
    scene.RunFrame();
    EXPECT_FLOAT_EQ(controls.GetAxis("Steer"), -1.0f);
}

// An analogue trigger has to produce the same one-frame edges as a real button. 0.4 stays below
// the threshold, 0.8 crosses it and gives the down edge, and falling back to 0 gives the up edge.
TEST_F(InputMapFixture, TriggerThresholdAndGamepadButtonEdges) {
    controls.SetGamepadAxis(GamepadAxis::RightTrigger, 0.4f);
    controls.SetGamepadButton(GamepadButton::Start, true);
    scene.RunFrame();
    EXPECT_FALSE(controls.GetButton("Gas"));
    EXPECT_TRUE(controls.GetButtonDown("Pause"));
    controls.SetGamepadAxis(GamepadAxis::RightTrigger, 0.8f);
    scene.RunFrame();
    EXPECT_TRUE(controls.GetButtonDown("Gas"));
    EXPECT_TRUE(controls.GetButton("Pause"));
    EXPECT_FALSE(controls.GetButtonDown("Pause"));
    controls.SetGamepadAxis(GamepadAxis::RightTrigger, -3.0f);  // triggers clamp to 0..1
    controls.SetGamepadButton(GamepadButton::Start, false);
    scene.RunFrame();
    EXPECT_FLOAT_EQ(controls.gamepad().axis(GamepadAxis::RightTrigger), 0.0f);
    EXPECT_TRUE(controls.GetButtonUp("Gas"));
    EXPECT_TRUE(controls.GetButtonUp("Pause"));
}

TEST_F(InputMapFixture, RumbleIsClampedRecordedAndForwarded) {
    InputMap::RumbleRequest seen;
    controls.SetRumbleHandler([&](const InputMap::RumbleRequest& r) { seen = r; });
    // The strength 1.5 is limited to 1 and 0.25 passes unchanged. No frame runs before the checks,
    // so the handler is called from within Rumble.
    controls.Rumble(1.5f, 0.25f, 0.2f);
    ASSERT_TRUE(controls.lastRumble().has_value());
    EXPECT_FLOAT_EQ(seen.lowFrequency, 1.0f);
    EXPECT_FLOAT_EQ(seen.highFrequency, 0.25f);
    EXPECT_FLOAT_EQ(controls.lastRumble()->seconds, 0.2f);
}

// The commands only change the gamepad state, so a frame has to run before State() shows the
// buttons as pressed. The trigger value 1.0 is over the 0.5 that "Gas" needs.
TEST_F(InputMapFixture, AutomationPressesTheGamepadAndReportsBindings) {
    AutomationRegistry registry;
    RegisterInputMapAutomation(scene, registry);
    registry.Call("gamepad_axis", nlohmann::json::array({"right_trigger", 1.0}));
    registry.Call("gamepad_button", nlohmann::json::array({"start", true}));
    scene.RunFrame();
    const nlohmann::json state = registry.State()["controls"];
    EXPECT_EQ(state["buttons"]["Gas"], true);
    EXPECT_EQ(state["buttons"]["Pause"], true);
    EXPECT_EQ(state["gamepad"]["buttons"], nlohmann::json::array({"start"}));
    // An unknown button name and a missing value are both reported as errors, so a mistyped script
    // fails instead of doing nothing.
    EXPECT_THROW(registry.Call("gamepad_button", nlohmann::json::array({"turbo", true})), AutomationError);
    EXPECT_THROW(registry.Call("gamepad_axis", nlohmann::json::array({"left_x"})), AutomationError);
}

}  // namespace
}  // namespace engine
