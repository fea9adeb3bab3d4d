#pragma once
// The game in a desktop window: SDL2 + OpenGL, mouse and keyboard, gamepads, sound, screenshots.

#include <functional>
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
    // When set, runs in place of the frame loop, given a function that runs one frame in the window
    // (events, the scene, drawing, a requested screenshot, presenting); it returns the exit code. Sound
    // stays on the headless backend, so that what a script sees of it does not hang on a sound card.
    std::function<int(const std::function<void()>& runFrame)> script;
    // Called once the first frame has been presented.
    std::function<void()> onFirstFrame;
};

// Runs the scene in a window until it quits, the window is closed or `frames` frames have run (or the
// script ends), then shuts the scene down. Returns 0 (or the script's code), 1 when a screenshot could
// not be written, or kNoDisplayExitCode (with a message on stderr) when no window opens.
int RunWindowed(engine::Scene& scene, const WindowOptions& options);

}  // namespace app
