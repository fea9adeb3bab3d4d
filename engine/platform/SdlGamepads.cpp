/*
 * Feeds one SDL game controller into the InputMap and sends the game's rumble requests back to it.
 * OpenFirst takes the first controller that opens and keeps its instance id, which Handle compares
 * with each event so that other pads are ignored. When the active pad is removed, Close clears its
 * input and OpenFirst looks for another. The ready_ flag records whether SDL's subsystem started,
 * and so whether pads may be opened and the subsystem must be shut down.
 */
#include "engine/platform/SdlGamepads.h"

#include "engine/inputmap/InputMap.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <optional>

namespace engine {
namespace {

std::optional<GamepadButton> ToButton(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return GamepadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamepadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return GamepadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START:
            return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return GamepadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::DPadRight;
        // A button without a counterpart gives nullopt; Handle then passes nothing on but still
        // reports the event as handled.
        default:
            return std::nullopt;
    }
}

std::optional<GamepadAxis> ToAxis(Uint8 a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return GamepadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return GamepadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return GamepadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return GamepadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return GamepadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return GamepadAxis::RightTrigger;
        default:
            return std::nullopt;
    }
}

}  // namespace

SdlGamepads::SdlGamepads(InputMap& controls, const std::filesystem::path& mappingFile) : controls_(controls) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning("gamepads: SDL's controller subsystem does not start ({}); no gamepad input",
                     SDL_GetError());
        // With ready_ still false, OpenFirst does nothing and the destructor does not quit a
        // subsystem that never started.
        return;
    }
    ready_ = true;
    std::error_code ec;
    // The error_code overload does not throw: a path that cannot be checked is treated like a
    // missing file.
    if (!mappingFile.empty() && std::filesystem::exists(mappingFile, ec)) {
        // Has to come before OpenFirst, because SDL_IsGameController accepts only devices that
        // have a mapping.
        const int added = SDL_GameControllerAddMappingsFromFile(mappingFile.c_str());
        if (added < 0) {
            Log::Warning("gamepads: mapping file {} cannot be read: {}", mappingFile.string(),
                         SDL_GetError());
        } else {
            Log::Info("gamepads: {} mappings from {}", added, mappingFile.string());
        }
    }
    // The handler captures this, so the destructor must remove it before the object goes away.
    controls_.SetRumbleHandler([this](const InputMap::RumbleRequest& r) {
        if (!pad_) return;
        const auto strength = [](float v) {
            // Clamped first, as converting an out-of-range float to Uint16 is undefined. 0.5
            // becomes 32767, and 1 or more becomes 65535.
            return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f);
        };
        // SDL takes milliseconds: 0.25 seconds becomes 250.
        SDL_GameControllerRumble(pad_, strength(r.lowFrequency), strength(r.highFrequency),
                                 static_cast<Uint32>(r.seconds * 1000.0f));
    });
    OpenFirst();
}

SdlGamepads::~SdlGamepads() {
    controls_.SetRumbleHandler(nullptr);
    Close();
    // SDL counts subsystem starts, so this balances the one successful start in the constructor.
    if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepads::OpenFirst() {
    // One pad at a time: while one is open, newly plugged ones are left alone.
    if (!ready_ || pad_) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        pad_ = SDL_GameControllerOpen(i);
        if (!pad_) continue;
        // The loop index is only a position in SDL's current device list. Later events carry the
        // instance id, so that is what gets stored.
        instance_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
        controls_.SetGamepadConnected(true);
        const char* name = SDL_GameControllerName(pad_);
        Log::Info("gamepads: using '{}'", name ? name : "controller");
        return;
    }
}

void SdlGamepads::Close() {
    if (!pad_) return;
    SDL_GameControllerClose(pad_);
    pad_ = nullptr;
    // Valid instance ids are not negative, so no controller event matches until another pad opens.
    instance_ = -1;
    // Without this blank state, a button held or a stick pushed at the moment of unplugging would
    // stay so in the InputMap.
    controls_.SetGamepad(GamepadState{});
}

bool SdlGamepads::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // SDL also sends this event for pads present at startup; if the constructor has
            // already opened one, the call does nothing.
            OpenFirst();
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (e.cdevice.which == instance_) {
                Log::Info("gamepads: controller removed");
                Close();
                // Switches to another controller that is still plugged in, if there is one.
                OpenFirst();
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (e.cbutton.which == instance_) {
                if (auto b = ToButton(e.cbutton.button))
                    controls_.SetGamepadButton(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.which == instance_) {
                // SDL's largest value, 32767, becomes exactly 1, and 16384 about 0.5.
                if (auto a = ToAxis(e.caxis.axis))
                    controls_.SetGamepadAxis(*a, static_cast<float>(e.caxis.value) / 32767.0f);
            }
            return true;
        default:
            return false;
    }
}

}  // namespace engine
