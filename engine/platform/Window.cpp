/*
 * Brings up SDL video, then a window, then its OpenGL context, and drops multisampling before
 * giving up. Failures come back as a WindowError value that says whether the display or OpenGL was
 * the obstacle. The GL queries at the end of Open, SetVsync and Swap rely on the context being
 * current on the calling thread. Window size is in screen coordinates and drawable size in pixels,
 * and dpi uses the ratio of the two.
 */
#include "engine/platform/Window.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace engine {
namespace {

// SDL reads these attributes when it creates the window, so they are set first on each try, and a
// sample count of 0 clears what a refused try asked for. A window whose context fails is
// destroyed, because the next try needs one made with other attributes. On success the caller owns
// both the window and the context.
SDL_Window* CreateWithContext(const WindowConfig& config, int samples, SDL_GLContext& context) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* w = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     config.width, config.height, flags);
    if (!w) return nullptr;
    context = SDL_GL_CreateContext(w);
    if (!context) {
        SDL_DestroyWindow(w);
        return nullptr;
    }
    return w;
}

}  // namespace

std::variant<std::unique_ptr<Window>, WindowError> Window::Open(const WindowConfig& config) {
    // Without a display SDL falls back to drivers that draw nowhere; take those only when asked for by
    // name (SDL_VIDEODRIVER=offscreen), never by accident. A display that is named but refuses the
    // connection for a moment (a server busy closing its previous client) gets a few more tries.
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    const bool displayNamed = SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY");
    std::string name;
    for (int attempt = 0;; ++attempt) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return WindowError{WindowError::Kind::NoDisplay,
                               std::string("no display could be opened (SDL video: ") + SDL_GetError() +
                                   "); is DISPLAY or WAYLAND_DISPLAY set?"};
        }
        const char* driver = SDL_GetCurrentVideoDriver();
        name = driver ? driver : "";
        const bool nowhere = name == "offscreen" || name == "dummy" || name == "evdev";
        // A driver that draws nowhere passes only if the variable names exactly that driver;
        // asking for one and getting another is still refused.
        if (!nowhere || (requested && name == requested)) break;
        // Video is shut down before the next try so that SDL chooses a driver again.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // With a named display there are five tries, attempts 0 to 4, with 100 ms between them, so
        // about 0.4 s of waiting. Without one, waiting cannot help and the first try decides.
        if (!displayNamed || attempt == 4) {
            return WindowError{WindowError::Kind::NoDisplay,
                               "no display could be opened (only SDL's '" + name +
                                   "' video driver started); is DISPLAY or WAYLAND_DISPLAY set?"};
        }
        SDL_Delay(100);
    }
    std::unique_ptr<Window> win(new Window());
    SDL_GLContext context = nullptr;
    int samples = config.msaaSamples > 0 ? config.msaaSamples : 0;
    win->window_ = CreateWithContext(config, samples, context);
    if (!win->window_ && samples > 0) {
        Log::Info("window: {}x multisampling refused ({}); trying without", samples, SDL_GetError());
        samples = 0;
        win->window_ = CreateWithContext(config, 0, context);
    }
    if (!win->window_) {
        // Saved first, since shutting video down may change SDL's error text.
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return WindowError{WindowError::Kind::NoOpenGL,
                           "cannot create a window with OpenGL 3.3 core: " + why};
    }
    win->context_ = context;
    win->samples_ = samples;
    win->fullscreen_ = config.fullscreen;
    // Epoxy reports ten times the major version plus the minor, so 3.3 is 33. The context and
    // window already belong to win here, so returning the error releases them through its
    // destructor.
    if (epoxy_gl_version() < 33) {
        const int version = epoxy_gl_version();
        return WindowError{WindowError::Kind::NoOpenGL, "OpenGL " + std::to_string(version / 10) + "." +
                                                            std::to_string(version % 10) +
                                                            " is too old; 3.3 core is needed"};
    }
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    win->renderer_ = renderer ? renderer : "unknown";
    if (config.vsync) win->SetVsync(true);
    if (samples > 0) glEnable(GL_MULTISAMPLE);
    Log::Info("window: {}x{}, OpenGL {} on {}, vsync {}, {}x MSAA", config.width, config.height,
              reinterpret_cast<const char*>(glGetString(GL_VERSION)), win->renderer_,
              win->vsync_ ? "on" : "off", samples);
    return win;
}

Window::~Window() {
    // The context goes before the window it was made for, and the video subsystem last.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

float Window::dpi() const {
    float ddpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) {
        // The drawable may have more pixels than the window; the density is per drawable pixel.
        const glm::ivec2 px = drawableSize(), pt = windowSize();
        // On a 96 dpi display, a 1280-wide window with a 2560-pixel drawable gives 96 * 2560 /
        // 1280 = 192. A width of 0 skips the division.
        return pt.x > 0 ? ddpi * static_cast<float>(px.x) / static_cast<float>(pt.x) : ddpi;
    }
    return 96.0f;
}

void Window::SetFullscreen(bool on) {
    // The flag changes only after SDL agrees, so a refused switch leaves it describing the mode
    // still in use.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        fullscreen_ = on;
    } else {
        Log::Warning("window: cannot switch fullscreen {}: {}", on ? "on" : "off", SDL_GetError());
    }
}

bool Window::SetVsync(bool on) {
    // If the driver refuses an interval of 1, vsync_ stays false and the request to turn it on
    // returns false.
    vsync_ = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0 && on;
    return vsync_ == on;
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace engine
