#pragma once
// One pointer as the game sees it in a frame: a finger on a phone, the mouse (pointer 0) on desktop.

#include <glm/vec2.hpp>

#include <string_view>

namespace engine {

enum class TouchPhase : int {
    Began = 0,       // went down this frame
    Moved = 1,       // down, and moved this frame
    Stationary = 2,  // down, and did not move this frame
    Ended = 3,       // lifted this frame
    Cancelled = 4,   // taken away by the system this frame (window lost, call came in): no click
};

// "began", "moved", "stationary", "ended", "cancelled".
std::string_view TouchPhaseName(TouchPhase phase);

struct Touch {
    int id = 0;
    // Screen pixels, origin at the top-left corner of the screen, y growing downwards.
    glm::vec2 position{0.0f};
    // Movement in screen pixels since the previous frame (0 in the frame it began).
    glm::vec2 deltaPosition{0.0f};
    // Where it went down, screen pixels.
    glm::vec2 pressPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
    // Down now. False for a hovering mouse and in the frame the pointer was lifted.
    bool held = false;
};

}  // namespace engine
