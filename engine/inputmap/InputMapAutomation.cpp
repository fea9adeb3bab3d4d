/*
 * Exposes the InputMap to automation through two verbs that feed the virtual gamepad and one state
 * section that reports it. The verbs write pending readings, while the section reads the current
 * frame's snapshot, so a change shows up only after the next OnFrameStart. The callbacks find the
 * InputMap anew on each call and hold the scene by reference, so the scene must outlive their use
 * by the registry.
 */
#include "engine/inputmap/InputMapAutomation.h"

#include "engine/automation/AutomationRegistry.h"
#include "engine/automation/VerbArgs.h"
#include "engine/core/Scene.h"
#include "engine/inputmap/InputMap.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {
namespace {

// The dereference relies on Fail not returning when the system is absent.
InputMap& Require(Scene& scene, const VerbArgs& args) {
    InputMap* controls = scene.GetSystem<InputMap>();
    if (!controls) args.Fail("the scene has no InputMap system");
    return *controls;
}

// Builds "a, b, x, ..." from the same table that GamepadButtonFromName searches, so the list and
// the accepted names cannot drift apart.
std::string ButtonList() {
    std::string out;
    for (std::size_t i = 0; i < kGamepadButtonCount; ++i) {
        if (i) out += ", ";
        out += GamepadButtonName(static_cast<GamepadButton>(i));
    }
    return out;
}

std::string AxisList() {
    std::string out;
    for (std::size_t i = 0; i < kGamepadAxisCount; ++i) {
        if (i) out += ", ";
        out += GamepadAxisName(static_cast<GamepadAxis>(i));
    }
    return out;
}

}  // namespace

void RegisterInputMapAutomation(Scene& scene, AutomationRegistry& registry) {
    registry.AddVerb("gamepad_button", "gamepad_button(name, down): press (true) or release a gamepad button",
                     [&scene](const VerbArgs& a) {
                         const GamepadButton button =
                             a.Enum(0, "a gamepad button", GamepadButtonFromName, ButtonList());
                         const bool down = a.Bool(1);
                         InputMap& c = Require(scene, a);
                         // Both setters touch the same pending state, so the connection and the
                         // press become visible in the same frame. Neither verb sets connected
                         // back to false.
                         c.SetGamepadConnected(true);
                         c.SetGamepadButton(button, down);
                         return nlohmann::json();
                     });
    registry.AddVerb("gamepad_axis", "gamepad_axis(name, value): move a stick (-1..1) or trigger (0..1)",
                     [&scene](const VerbArgs& a) {
                         const GamepadAxis axis =
                             a.Enum(0, "a gamepad axis", GamepadAxisFromName, AxisList());
                         const float value = a.Float(1);
                         InputMap& c = Require(scene, a);
                         c.SetGamepadConnected(true);
                         // The setter limits the value by axis kind: -0.5 stays -0.5 for a stick
                         // but becomes 0 for a trigger. A non-finite value changes nothing except
                         // that the pad now counts as connected.
                         c.SetGamepadAxis(axis, value);
                         return nlohmann::json();
                     });
    registry.AddSection("controls", [&scene]() -> nlohmann::json {
        const InputMap* c = scene.GetSystem<InputMap>();
        // Unlike the verbs, a missing InputMap is no failure here; the section is simply null.
        if (!c) return nullptr;
        const GamepadState& pad = c->gamepad();
        nlohmann::json held = nlohmann::json::array();
        for (std::size_t i = 0; i < kGamepadButtonCount; ++i) {
            // Lists only the buttons held down, whereas the axes below are all reported, including
            // those at 0.
            if (pad.buttons[i]) held.push_back(GamepadButtonName(static_cast<GamepadButton>(i)));
        }
        nlohmann::json padAxes = nlohmann::json::object();
        for (std::size_t i = 0; i < kGamepadAxisCount; ++i) {
            padAxes[std::string(GamepadAxisName(static_cast<GamepadAxis>(i)))] = pad.axes[i];
        }
        nlohmann::json axes = nlohmann::json::object();
        // These values go through the bindings, so they include keys and dead zones, unlike the
        // raw pad axes above.
        for (const auto& name : c->AxisNames()) axes[name] = c->GetAxis(name);
        nlohmann::json buttons = nlohmann::json::object();
        for (const auto& name : c->ButtonNames()) buttons[name] = c->GetButton(name);
        // Stays null until Rumble is first called, then keeps showing the latest request even
        // after its seconds have passed.
        nlohmann::json rumble = nullptr;
        if (const auto& r = c->lastRumble())
            rumble = {{"low", r->lowFrequency}, {"high", r->highFrequency}, {"seconds", r->seconds}};
        return {{"gamepad", {{"connected", pad.connected}, {"buttons", held}, {"axes", padAxes}}},
                {"axes", axes},
                {"buttons", buttons},
                {"rumble", rumble}};
    });
}

}  // namespace engine
