/*
 * Moves SDL's queued events into the scene's Input, the gamepads and the scene's pause state. Poll
 * passes each event to Handle, which offers it to the gamepads first and then queues pointer, key
 * or text input, with positions in drawable pixels. fingers_ and mouseDown_ carry a press from one
 * event to the next. Focus and size events go through SetBackground and UpdateScreen, which act
 * only on a real change. Without an Input, quitting, pausing and F11 still work.
 */
#include "engine/platform/SdlInput.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

namespace engine {
namespace {

// Scancodes name physical positions, not printed letters, so W, A, S and D keep their places on
// other keyboard layouts. Keys without a case give nullopt, and Handle then queues nothing for
// them.
std::optional<Key> ToKey(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return Key::Back;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_P:
            return Key::P;
        case SDL_SCANCODE_R:
            return Key::R;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_F1:
            return Key::F1;
        case SDL_SCANCODE_F11:
            return Key::F11;
        case SDL_SCANCODE_F12:
            return Key::F12;
        case SDL_SCANCODE_C:
            return Key::C;
        default:
            return std::nullopt;
    }
}

}  // namespace

SdlInput::SdlInput(Scene& scene, Window& window, Input* input, InputMap* controls,
                   const std::filesystem::path& gamepadMappingFile)
    : scene_(scene), window_(window), input_(input) {
    if (controls) gamepads_ = std::make_unique<SdlGamepads>(*controls, gamepadMappingFile);
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive as fingers, not as a second mouse
    // The reverse direction: a mouse press must not also arrive as a finger and take a second
    // pointer id.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Typed text only reaches the game while its on-screen keyboard is open, so it can stay on.
    SDL_StartTextInput();
    // Gives Input its screen size before the first Poll.
    UpdateScreen();
}

SdlInput::~SdlInput() = default;

void SdlInput::UpdateScreen() {
    if (!input_) return;
    const glm::ivec2 size = window_.drawableSize();
    const float dpi = window_.dpi();
    // screen_ starts at 0 by 0, so the first real size always counts as a change.
    if (size == screen_ && dpi == dpi_) return;
    // Returns before storing anything, so Input keeps its last usable size, and coming back at
    // that same size and density sends nothing.
    if (size.x <= 0 || size.y <= 0) return;  // minimised
    screen_ = size;
    dpi_ = dpi;
    input_->SetScreen(size.x, size.y, dpi);
}

// Scales each axis by drawable size over window size. With a 1280x720 window and a 2560x1440
// drawable, the mouse at (100, 50) becomes (200, 100). A zero window size falls back to a scale of
// 1 instead of dividing by zero.
glm::vec2 SdlInput::ToPixels(float x, float y) const {
    // Mouse coordinates are in window units; the UI works in drawable pixels.
    const glm::ivec2 win = window_.windowSize();
    const glm::ivec2 px = window_.drawableSize();
    const float sx = win.x > 0 ? static_cast<float>(px.x) / static_cast<float>(win.x) : 1.0f;
    const float sy = win.y > 0 ? static_cast<float>(px.y) / static_cast<float>(win.y) : 1.0f;
    return {x * sx, y * sy};
}

void SdlInput::SetBackground(bool background) {
    // Minimising can raise both a minimised and a focus-lost event; the scene should hear of the
    // pause once.
    if (background == background_) return;
    background_ = background;
    if (background && input_ && mouseDown_) {
        // A press cut off by the focus change must not click when the window comes back.
        input_->QueuePointer(0, TouchPhase::Cancelled, input_->pointerPosition(0));
        mouseDown_ = false;
    }
    scene_.SetApplicationPaused(background);
}

void SdlInput::Poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    // Also catches a density change, for which Handle has no case of its own.
    UpdateScreen();
}

void SdlInput::Handle(const SDL_Event& e) {
    // An event the gamepads claim goes no further.
    if (gamepads_ && gamepads_->Handle(e)) return;
    switch (e.type) {
        case SDL_QUIT:
            scene_.Quit();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    SetBackground(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    SetBackground(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    UpdateScreen();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events that SDL makes up from touches are skipped, or one finger would act as
            // pointer 0 and as its own pointer. Only the left button presses.
            if (input_ && e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                input_->QueuePointer(
                    0, TouchPhase::Began,
                    ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                // Remembered so that SetBackground knows there is a press to cancel.
                mouseDown_ = true;
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (input_ && e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                input_->QueuePointer(
                    0, TouchPhase::Ended,
                    ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                mouseDown_ = false;
            }
            break;
        case SDL_MOUSEMOTION:
            // Queued whether or not a button is held, so Input also sees the mouse hovering.
            if (input_ && e.motion.which != SDL_TOUCH_MOUSEID) {
                input_->QueuePointer(
                    0, TouchPhase::Moved,
                    ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (!input_) break;
            const std::int64_t finger = e.tfinger.fingerId;
            auto it = fingers_.find(finger);
            if (it == fingers_.end()) {
                // A motion or lift whose press was never recorded has no pointer to belong to, so
                // it is dropped.
                if (e.type != SDL_FINGERDOWN) break;
                int id = 1;  // the lowest pointer id no finger holds; 0 is the mouse
                // With fingers holding pointers 1 and 3, id stops at 2. Numbers freed by lifted
                // fingers are reused, so ids stay small however large SDL's finger ids are.
                while (std::any_of(fingers_.begin(), fingers_.end(),
                                   [id](const auto& f) { return f.second == id; }))
                    ++id;
                it = fingers_.emplace(finger, id).first;
            }
            const glm::ivec2 px = window_.drawableSize();
            // SDL reports touches as fractions of the window, so they scale by the drawable size
            // directly and skip ToPixels: (0.25, 0.5) on 1920x1080 is (480, 540).
            const glm::vec2 pos(e.tfinger.x * static_cast<float>(px.x),
                                e.tfinger.y * static_cast<float>(px.y));
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            input_->QueuePointer(it->second, phase, pos);
            // Erased only after the Ended event is queued, because that call still reads the
            // pointer id from the entry.
            if (e.type == SDL_FINGERUP) fingers_.erase(it);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key counts as one press; otherwise auto-repeat would keep flipping fullscreen
            // while F11 is down.
            if (e.key.repeat) break;
            const bool down = e.type == SDL_KEYDOWN;
            if (down && e.key.keysym.scancode == SDL_SCANCODE_F11)
                window_.SetFullscreen(!window_.fullscreen());
            // F11 is queued like other keys too, after it has toggled the window.
            if (input_) {
                if (auto key = ToKey(e.key.keysym.scancode)) input_->QueueKey(*key, down);
            }
            break;
        }
        case SDL_TEXTINPUT:
            if (input_) input_->QueueText(e.text.text);
            break;
        default:
            break;
    }
}

}  // namespace engine
