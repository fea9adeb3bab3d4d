#pragma once
// The device input the game reads each frame: pointers (touches, the mouse as pointer 0), keys, the
// accelerometer and the gyroscope switch, and the screen size and density. Platforms (SDL on desktop,
// automation headless) queue events between frames; OnFrameStart applies them, so a "this frame" state
// (a pointer or key going down or up) holds for exactly one frame.
//
// Add it to the scene before the EventSystem: scene.AddSystem<Input>(), then AddSystem<EventSystem>().
// Main thread only: queue from the thread that runs the frames (SDL events are polled there).
//
// Screen coordinates are pixels with the origin at the top-left corner and y growing downwards; the UI
// canvas converts them to its own units (Canvas::ScreenToCanvas).
//
// Accelerometer: the direction of gravity in g, in the phone's axes: x to the right of the screen, y up
// the screen, z out of the screen towards the viewer. A device lying flat on its back reads (0, 0, -1);
// held upright it reads (0, -1, 0); tilted so its right edge goes down, x grows positive (steer right).

#include "engine/core/SceneSystem.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Input : public SceneSystem {
  public:
    // Applies the queued events in order (see QueuePointer for the one-transition-per-frame rule).
    void OnFrameStart(Scene& scene) override;

    // --- Feeding (platform and automation), between frames ---

    // A pointer event at a screen position (pixels, top-left origin). Began presses, Moved moves (a mouse
    // may move while up: it then hovers), Ended lifts, Cancelled lifts without a click (or makes a
    // hovering mouse leave). Each pointer changes between up and down at most once per frame: an event
    // that would undo this frame's press or release waits, with every event queued after it, for the
    // next frame, so a press and release queued together are seen on two frames. A second Began for a
    // pointer that is down counts as a move; Stationary is accepted and ignored.
    void QueuePointer(int id, TouchPhase phase, glm::vec2 position);
    // A key going down (true) or up (false). Repeats of a held key are ignored; the same one-transition-
    // per-frame rule as for pointers applies.
    void QueueKey(Key key, bool down);
    // Typed text (UTF-8) for the open on-screen keyboard; read back through text() in the next frame.
    void QueueText(std::string utf8);
    // Events waiting for the next frame.
    std::size_t queuedEventCount() const { return queue_.size(); }

    // --- Pointers ---

    // Touches down now or lifted this frame, in the order they went down.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // The touch at index 0..touchCount()-1; throws std::out_of_range otherwise.
    const Touch& GetTouch(int index) const;
    // Every pointer the input knows this frame: the touches plus a hovering mouse.
    const std::vector<Touch>& pointers() const { return pointers_; }
    // The pointer went down this frame / is down now / was lifted or cancelled this frame.
    bool GetPointerDown(int id) const;
    bool GetPointerHeld(int id) const;
    bool GetPointerUp(int id) const;
    // Last known position of the pointer in screen pixels; (0, 0) for a pointer never seen.
    glm::vec2 pointerPosition(int id) const;
    // The pointer's state this frame, or null when it is neither down, lifted this frame nor hovering.
    const Touch* FindPointer(int id) const;

    // --- Keys ---

    bool GetKey(Key key) const { return keys_[Index(key)].held; }
    // Went down this frame, and was not consumed.
    bool GetKeyDown(Key key) const { return keys_[Index(key)].down && !keys_[Index(key)].consumed; }
    bool GetKeyUp(Key key) const { return keys_[Index(key)].up; }
    // Marks this frame's press of the key as handled, so GetKeyDown reads false for the rest of the
    // frame (the on-screen keyboard takes Back and Enter before the game sees them).
    void ConsumeKeyDown(Key key) { keys_[Index(key)].consumed = true; }
    // Text typed since the previous frame (UTF-8).
    const std::string& text() const { return text_; }

    // --- Motion sensors ---

    // Acceleration in g in the axes described at the top; (0, 0, -1) until set.
    glm::vec3 acceleration() const { return acceleration_; }
    void SetAccelerometer(glm::vec3 g) { acceleration_ = g; }
    // Whether the device has an accelerometer and gyroscope (true headless, so tilt can be scripted).
    bool accelerometerAvailable() const { return accelerometerAvailable_; }
    void SetAccelerometerAvailable(bool available) { accelerometerAvailable_ = available; }
    // The gyroscope switch the game turns on while driving; it only records the request.
    bool gyroEnabled() const { return gyroEnabled_; }
    void SetGyroEnabled(bool enabled) { gyroEnabled_ = enabled; }

    // --- Screen ---

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    // Dots per inch.
    float dpi() const { return dpi_; }
    // Screen size in pixels and density; non-positive values are logged as an error and ignored.
    void SetScreen(int width, int height, float dpi);

    // Frame count of the frame whose events were applied last (0 before the first); the EventSystem
    // checks it to find out whether it was added before Input.
    long long appliedFrame() const { return appliedFrame_; }

  private:
    struct PointerEvent {
        int id;
        TouchPhase phase;
        glm::vec2 position;
    };
    struct KeyEvent {
        Key key;
        bool down;
    };
    using QueuedEvent = std::variant<PointerEvent, KeyEvent, std::string>;

    struct PointerRecord {
        Touch touch;
        glm::vec2 frameStart{0.0f};
        bool transitioned = false;  // went down or up this frame
        bool hovers = false;        // has moved while up: a mouse, kept after it is lifted
    };
    struct KeyRecord {
        bool held = false;
        bool down = false;
        bool up = false;
        bool consumed = false;
    };

    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    void BeginFrame();
    // Applies one event; false when it must wait for the next frame.
    bool Apply(const PointerEvent& event);
    bool Apply(const KeyEvent& event);
    PointerRecord* Find(int id);
    const PointerRecord* Find(int id) const;
    void RebuildViews();

    std::vector<QueuedEvent> queue_;
    std::vector<PointerRecord> records_;
    std::vector<Touch> touches_;
    std::vector<Touch> pointers_;
    std::vector<std::pair<int, glm::vec2>> lastPositions_;
    std::array<KeyRecord, kKeyCount> keys_{};
    std::string text_;
    glm::vec3 acceleration_{0.0f, 0.0f, -1.0f};
    bool accelerometerAvailable_ = true;
    bool gyroEnabled_ = false;
    int screenWidth_ = 1920;
    int screenHeight_ = 1080;
    float dpi_ = 160.0f;
    long long appliedFrame_ = 0;
};

}  // namespace engine
