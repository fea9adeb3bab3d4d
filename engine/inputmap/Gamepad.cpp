/*
 * Translates between gamepad enum values and their text names through two tables indexed by
 * enumerator value. Going to a name is a bounds-checked array read; going from a name is a search
 * whose index is cast back to the enum. Both directions therefore agree only while the table order
 * matches the enum order in the header.
 */
#include "engine/inputmap/Gamepad.h"

namespace engine {
namespace {

// Entry i names the enumerator with value i, so a new enumerator needs its name at the same
// position. Surplus names do not compile, but missing ones would leave empty views at the end.
constexpr std::array<std::string_view, kGamepadButtonCount> kButtons = {"a",
                                                                        "b",
                                                                        "x",
                                                                        "y",
                                                                        "back",
                                                                        "guide",
                                                                        "start",
                                                                        "left_stick",
                                                                        "right_stick",
                                                                        "left_shoulder",
                                                                        "right_shoulder",
                                                                        "dpad_up",
                                                                        "dpad_down",
                                                                        "dpad_left",
                                                                        "dpad_right"};
constexpr std::array<std::string_view, kGamepadAxisCount> kAxes = {
    "left_x", "left_y", "right_x", "right_y", "left_trigger", "right_trigger"};

// Exact, case-sensitive match: "dpad_up" is found at index 11 and becomes DPadUp, while "A" gives
// nullopt.
template <typename E, std::size_t N>
std::optional<E> Lookup(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}

}  // namespace

std::string_view GamepadButtonName(GamepadButton b) {
    // Count and anything above it yield "?", which the reverse lookup does not accept.
    const auto i = static_cast<std::size_t>(b);
    return i < kButtons.size() ? kButtons[i] : std::string_view("?");
}
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name) {
    return Lookup<GamepadButton>(kButtons, name);
}
std::string_view GamepadAxisName(GamepadAxis a) {
    const auto i = static_cast<std::size_t>(a);
    return i < kAxes.size() ? kAxes[i] : std::string_view("?");
}
std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name) {
    return Lookup<GamepadAxis>(kAxes, name);
}

}  // namespace engine
