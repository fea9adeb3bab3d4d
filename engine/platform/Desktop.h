#pragma once
// The desktop runtime around a scene: the window, the 3D and UI renderers, SDL input and gamepads, and
// SDL_mixer sound (its device opens on a worker and takes over from the headless backend when ready). Each RunFrame polls events, runs the scene's frame, draws it, writes a requested
// screenshot and presents, then waits out the frame cap when the display does not pace the swaps.
//
//   auto opened = Desktop::Open(scene, config);     // WindowError when there is no display
//   while (!scene.quitRequested()) desktop.RunFrame();

#include "engine/graphics/RenderList.h"
#include "engine/platform/Window.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class FontLibrary;
class MixerOpener;
class Scene;
class SceneRenderer;
class SdlInput;
class TextureCache;
class UiRenderer;

struct DesktopConfig {
    WindowConfig window;
    // Frame cap when vsync is unavailable; 0 runs uncapped (and turns vsync off) for measuring.
    int fps = 60;
    // Where textures are looked up (assets/sprites/...).
    std::filesystem::path assetsDir;
    // Holds gamecontrollerdb.txt, the optional SDL gamepad mapping file.
    std::filesystem::path configDir;
    std::filesystem::path fontDir = "/usr/share/fonts/truetype/dejavu";
    // Plays sounds through SDL_mixer; off keeps the scene's headless audio.
    bool audio = true;
    // Opens URLs with the system's handler; off keeps the scene's recording opener (scripted runs).
    bool openUrls = true;
};

// Milliseconds spent in the parts of the last frame.
struct FrameTimes {
    double events = 0.0;
    double scene = 0.0;
    double render = 0.0;  // collecting and submitting draws (CPU side)
    double present = 0.0;
    double total = 0.0;
};

class Desktop {
  public:
    // Opens the window and attaches input, controls and audio to the scene.
    static std::variant<std::unique_ptr<Desktop>, WindowError> Open(Scene& scene,
                                                                    const DesktopConfig& config);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // One frame: events, the scene, drawing, a pending screenshot, presenting, the frame cap.
    void RunFrame();
    // Draws the scene as it is now into the back buffer (RunFrame does this).
    void Render();
    // Writes the next drawn frame to file as PNG (the automation verb screenshot(path) calls this).
    void RequestScreenshot(std::filesystem::path file);
    // Whether every requested screenshot was written so far.
    bool screenshotsOk() const { return screenshotsOk_; }
    const std::optional<std::filesystem::path>& lastScreenshot() const { return lastScreenshot_; }

    Window& window() { return *window_; }
    SdlInput& input() { return *input_; }
    const FrameTimes& frameTimes() const { return times_; }
    // The times of the frames presented since the last call, oldest first; past kHistory frames the
    // older half is dropped.
    std::vector<FrameTimes> TakeFrameHistory();
    static constexpr std::size_t kHistory = 10000;
    std::int64_t framesPresented() const { return frames_; }
    // Frames presented per second over the last second.
    double fps() const { return fps_; }

  private:
    Desktop(Scene& scene, const DesktopConfig& config);
    void Limit();

    Scene& scene_;
    DesktopConfig config_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<SceneRenderer> scene3d_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<SdlInput> input_;
    std::unique_ptr<MixerOpener> mixer_;  // while the sound device is being opened
    bool ownsAudio_ = false;              // the scene plays through our SDL_mixer backend
    RenderList list_;
    std::optional<std::filesystem::path> pendingScreenshot_;
    std::optional<std::filesystem::path> lastScreenshot_;
    bool screenshotsOk_ = true;
    bool warmedUp_ = false;
    FrameTimes times_;
    std::vector<FrameTimes> history_;
    std::int64_t frames_ = 0;
    std::chrono::steady_clock::time_point nextFrame_{};
    std::chrono::steady_clock::time_point fpsWindowStart_{};
    int fpsFrames_ = 0;
    double fps_ = 0.0;
};

}  // namespace engine
