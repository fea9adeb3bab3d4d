#pragma once
// Turns SDL's events into the scene's input between frames: the mouse is pointer 0 and fingers are
// pointers 1 and up (engine::Input), Escape and the Android back key are Back, controllers go to
// InputMap, focus loss or minimising sends the app to the background and focus brings it back, the
// window's close button quits, F11 toggles fullscreen.

#include "engine/platform/SdlGamepads.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <map>
#include <memory>

union SDL_Event;

namespace engine {

class InputMap;
class Input;
class Scene;
class Window;

class SdlInput {
  public:
    // input or controls may be null: their events are then dropped.
    SdlInput(Scene& scene, Window& window, Input* input, InputMap* controls,
             const std::filesystem::path& gamepadMappingFile);
    ~SdlInput();

    // Drains SDL's event queue; call once before each frame.
    void Poll();
    // Handles one event (Poll calls it; tests inject events through SDL_PushEvent instead).
    void Handle(const SDL_Event& event);
    // Tells Input the drawable size and density when they changed.
    void UpdateScreen();

  private:
    glm::vec2 ToPixels(float windowX, float windowY) const;
    void SetBackground(bool background);

    Scene& scene_;
    Window& window_;
    Input* input_;
    std::unique_ptr<SdlGamepads> gamepads_;
    std::map<std::int64_t, int> fingers_;  // SDL finger id -> pointer id
    glm::ivec2 screen_{0};
    float dpi_ = 0.0f;
    bool mouseDown_ = false;
    bool background_ = false;
};

}  // namespace engine
