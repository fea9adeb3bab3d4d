#pragma once
// The game in a desktop window: SDL2 + OpenGL, mouse and keyboard, gamepads, sound, screenshots.

#include <string>

namespace engine {
class Scene;
}

namespace app {

// Returned by RunWindowed when no window can be opened (no display, no OpenGL 3.3), so the caller can
// run the headless demo instead.
inline constexpr int kNoDisplayExitCode = 3;

struct WindowOptions {
    int width = 1280, height = 720;
    bool fullscreen = false;
    int fps = 60;                // frame cap when the display does not pace the swaps; 0 uncapped (vsync off)
    std::string screenshotPath;  // written as PNG after `frames` frames (after the first when frames is 0)
    int frames = 0;              // 0 = until closed
};

// Runs the scene in a window until it quits, the window is closed or `frames` frames have run, then
// shuts the scene down. Returns 0, 1 when the screenshot could not be written, or kNoDisplayExitCode
// (with a message on stderr) when no window opens.
int RunWindowed(engine::Scene& scene, const WindowOptions& options);

}  // namespace app
