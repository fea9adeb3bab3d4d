#pragma once
// A scene in a real window for the tests that run under xvfb-run: opens the desktop runtime (skipping
// the test when there is no display), runs frames, injects SDL events and reads pixels back.

#include "engine/core/Scene.h"
#include "engine/graphics/RgbaImage.h"
#include "engine/io/AssetsDir.h"
#include "engine/platform/Desktop.h"
#include "engine/render/Screenshot.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include <memory>

namespace engine::test {

struct WindowFixture : ::testing::Test {
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    std::unique_ptr<Desktop> desktop;

    // Opens a 640x360 window on the scene; false (with the test skipped) without a display.
    bool Open(int width = 640, int height = 360) {
        DesktopConfig config;
        config.window.width = width;
        config.window.height = height;
        config.fps = 0;
        config.assetsDir = FindAssetsDir();
        auto opened = Desktop::Open(*scene, config);
        if (auto* error = std::get_if<WindowError>(&opened)) {
            ADD_FAILURE() << "no window: " << error->message << " (run under xvfb-run)";
            return false;
        }
        desktop = std::move(std::get<std::unique_ptr<Desktop>>(opened));
        return true;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) desktop->RunFrame();
    }
    // Draws the scene as it is and returns the window's pixels (rows from the top).
    RgbaImage Capture() {
        desktop->Render();
        return ReadFramebuffer(desktop->window().drawableSize());
    }
    static glm::ivec3 Pixel(const RgbaImage& img, int x, int y) {
        const std::uint8_t* p = img.at(x, y);
        return {p[0], p[1], p[2]};
    }
    void Push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        SDL_PushEvent(&e);
    }
    void Mouse(Uint32 type, glm::vec2 at) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(desktop->window().sdl());
            e.motion.x = static_cast<int>(at.x);
            e.motion.y = static_cast<int>(at.y);
        } else {
            e.button.windowID = SDL_GetWindowID(desktop->window().sdl());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = static_cast<int>(at.x);
            e.button.y = static_cast<int>(at.y);
        }
        Push(e);
    }
    void TearDown() override {
        if (scene) scene->Shutdown();
        desktop.reset();
        scene.reset();
    }
};

// Whether two colours are within tolerance on every channel (0..255).
inline bool Near(glm::ivec3 a, glm::ivec3 b, int tolerance = 12) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance &&
           std::abs(a.z - b.z) <= tolerance;
}

}  // namespace engine::test
