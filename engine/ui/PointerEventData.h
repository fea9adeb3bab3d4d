#pragma once
// What a pointer handler is told about the pointer. Transient: valid during the call only; keep copies
// of the values, not the reference or the object pointers.

#include <glm/vec2.hpp>

namespace engine {

class Canvas;
class GameObject;

struct PointerEventData {
    int pointerId = 0;
    // Screen pixels, origin top-left, y down (as engine::Input).
    glm::vec2 position{0.0f};
    // Screen pixels moved since the previous frame.
    glm::vec2 delta{0.0f};
    // Where the pointer went down, screen pixels.
    glm::vec2 pressPosition{0.0f};
    // position on the receiving object's canvas: canvas units, origin bottom-left, y up.
    glm::vec2 canvasPosition{0.0f};
    // The receiving object's canvas (null for an object on no canvas).
    Canvas* canvas = nullptr;
    // The topmost raycast target under the pointer now (null over nothing).
    GameObject* hovered = nullptr;
    // The object that took the press (the handler of the press or, failing one, of the click).
    GameObject* pressed = nullptr;
    // A drag began (the pointer moved beyond the drag threshold with a drag handler under it).
    bool dragging = false;
};

}  // namespace engine
