#pragma once
// Named game inputs bound to keys and gamepad controls, so the game reads "Steer" or "Pause" without
// knowing the device. An axis reads -1..1 from a key pair, a stick or trigger, or a button pair; a button
// is held from a key, a gamepad button or an axis pushed past a threshold. The desktop feeds the
// gamepad state before each frame (automation can too); keys come from engine::Input.
//
// Add it after Input: scene.AddSystem<Input>(), then AddSystem<InputMap>(). Main thread only.

#include "engine/inputmap/Gamepad.h"
#include "engine/core/SceneSystem.h"
#include "engine/input/Key.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Input;

// Reads -1 while negative is held, +1 while positive is held, 0 for both or neither.
struct KeyAxis {
    Key negative;
    Key positive;
};
// A stick or trigger, multiplied by scale (-1 inverts); readings within deadZone count as 0 and the
// rest is rescaled so the axis still reaches 1.
struct StickAxis {
    GamepadAxis axis;
    float scale = 1.0f;
    float deadZone = 0.15f;
};
struct ButtonAxis {
    GamepadButton negative;
    GamepadButton positive;
};
using AxisBinding = std::variant<KeyAxis, StickAxis, ButtonAxis>;

// Held while the axis reads at least threshold (a negative threshold: at most threshold), e.g. a
// trigger past 0.5 or the left stick pushed left past -0.5.
struct AxisPress {
    GamepadAxis axis;
    float threshold = 0.5f;
};
using ButtonBinding = std::variant<Key, GamepadButton, AxisPress>;

class InputMap : public SceneSystem {
  public:
    // --- Bindings (any number per name) ---
    void BindAxis(const std::string& name, AxisBinding binding);
    void BindButton(const std::string& name, ButtonBinding binding);
    void Unbind(std::string_view name);
    void ClearBindings();
    std::vector<std::string> AxisNames() const;
    std::vector<std::string> ButtonNames() const;

    // --- Reading, during a frame ---

    // The strongest of the axis's bindings, -1..1; 0 for a name with no binding.
    float GetAxis(std::string_view name) const;
    // Held now / went down this frame / went up this frame, through any binding.
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;

    // --- Feeding the gamepad, between frames; seen from the next frame ---
    void SetGamepad(const GamepadState& state) { pending_ = state; }
    void SetGamepadConnected(bool connected) { pending_.connected = connected; }
    void SetGamepadButton(GamepadButton button, bool down) { pending_.buttons[Index(button)] = down; }
    // Sticks are clamped to -1..1, triggers to 0..1.
    void SetGamepadAxis(GamepadAxis axis, float value);
    // The readings this frame.
    const GamepadState& gamepad() const { return current_; }

    // --- Rumble (vibration) ---
    struct RumbleRequest {
        float lowFrequency = 0.0f;   // 0..1, the heavy motor
        float highFrequency = 0.0f;  // 0..1, the light motor
        float seconds = 0.0f;
    };
    // Shakes the gamepad (the desktop sets the handler to the connected controller); recorded even
    // without a handler, so tests and automation can see the request.
    void Rumble(float lowFrequency, float highFrequency, float seconds);
    void SetRumbleHandler(std::function<void(const RumbleRequest&)> handler) {
        rumbleHandler_ = std::move(handler);
    }
    const std::optional<RumbleRequest>& lastRumble() const { return lastRumble_; }

    void OnFrameStart(Scene& scene) override;

  private:
    static std::size_t Index(GamepadButton b) { return static_cast<std::size_t>(b); }
    static float Read(const AxisBinding& binding, const GamepadState& pad, const Input* input);
    static bool Held(const ButtonBinding& binding, const GamepadState& pad, const Input* input);
    bool AnyEdge(std::string_view name, bool down) const;

    std::map<std::string, std::vector<AxisBinding>, std::less<>> axes_;
    std::map<std::string, std::vector<ButtonBinding>, std::less<>> buttons_;
    GamepadState pending_;
    GamepadState current_;
    GamepadState previous_;
    const Input* input_ = nullptr;
    std::function<void(const RumbleRequest&)> rumbleHandler_;
    std::optional<RumbleRequest> lastRumble_;
};

}  // namespace engine
