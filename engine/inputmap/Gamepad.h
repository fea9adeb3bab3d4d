#pragma once
// The gamepad as the game sees it: buttons and axes of the standard controller layout, with their
// automation names ("a", "start", "left_x", "right_trigger", ...).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class GamepadButton : std::uint8_t {
    A = 0,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count  // not a button
};

// Sticks read -1..1 (x to the right, y downwards, as the controller reports them); triggers 0..1.
enum class GamepadAxis : std::uint8_t { LeftX = 0, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

inline constexpr std::size_t kGamepadButtonCount = static_cast<std::size_t>(GamepadButton::Count);
inline constexpr std::size_t kGamepadAxisCount = static_cast<std::size_t>(GamepadAxis::Count);

std::string_view GamepadButtonName(GamepadButton button);
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);
std::string_view GamepadAxisName(GamepadAxis axis);
std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name);

// One controller's readings at a moment.
struct GamepadState {
    bool connected = false;
    std::array<bool, kGamepadButtonCount> buttons{};
    std::array<float, kGamepadAxisCount> axes{};

    bool button(GamepadButton b) const { return buttons[static_cast<std::size_t>(b)]; }
    float axis(GamepadAxis a) const { return axes[static_cast<std::size_t>(a)]; }
};

}  // namespace engine
