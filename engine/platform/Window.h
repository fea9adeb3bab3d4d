#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context (functions through libepoxy), resizable,
// high-DPI aware, fullscreen on request, vsync when the driver offers it.

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <variant>

struct SDL_Window;

namespace engine {

struct WindowConfig {
    std::string title = "Checkpoint Drive";
    int width = 1280;  // window size in screen coordinates (pixels on a normal-DPI display)
    int height = 720;
    bool fullscreen = false;  // desktop-sized, borderless
    bool vsync = true;
    int msaaSamples = 0;  // 0 for none; dropped if the driver refuses it
};

// Why a window could not be opened: no display to open it on, or no usable OpenGL 3.3.
struct WindowError {
    enum class Kind { NoDisplay, NoOpenGL } kind;
    std::string message;
};

class Window {
  public:
    static std::variant<std::unique_ptr<Window>, WindowError> Open(const WindowConfig& config);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    // Pixels of the framebuffer (larger than the window size on a high-DPI display).
    glm::ivec2 drawableSize() const;
    glm::ivec2 windowSize() const;
    // Dots per inch of the display the window is on (96 when the system does not say).
    float dpi() const;
    bool fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool on);
    // Whether swaps wait for the display; when not, the frame loop caps the rate itself.
    bool vsync() const { return vsync_; }
    // Turns waiting for the display on or off; false when the driver cannot.
    bool SetVsync(bool on);
    int msaaSamples() const { return samples_; }
    // "llvmpipe (LLVM 15.0.6, 256 bits)", ...
    const std::string& rendererName() const { return renderer_; }
    void Swap();

  private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool vsync_ = false;
    int samples_ = 0;
    std::string renderer_;
};

}  // namespace engine
