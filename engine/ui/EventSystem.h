#pragma once
// Turns pointers into UI events. Each frame, after engine::Input has applied its queue, it hit-tests every
// pointer against the canvases (the topmost raycast target: the last drawn, see DrawOrder.h; only
// enabled graphics with raycastTarget on, on active objects, not under a CanvasGroup that lets rays
// through, and only inside the RectMasks above them) and sends the handler interfaces of PointerHandlers.h:
// - press: OnPointerDown to the hit object or its nearest parent with a handler; that object (or, with
//   none, the one with a click handler) becomes the pressed object;
// - move while down: once the pointer is dragThreshold() pixels from where it went down and a drag
//   handler lies under the press, OnBeginDrag then OnDrag on every move; a drag that starts on another
//   object than the pressed one takes the press away (OnPointerUp to it, no click);
// - release: OnPointerUp to the pressed object, OnPointerClick when the pointer is still over the object
//   that would take a click there and that is the pressed object, then OnEndDrag;
// - cancel: as release, without the click;
// - enter and exit as the pointer moves between objects (a lifted finger exits one frame later).
// Each pointer id is tracked on its own, so a held pedal and a dragged wheel work at once.
// After Update it runs the automatic layout rebuild and the on-screen keyboard gets its typing first.
//
// Add it after Input: scene.AddSystem<Input>(); scene.AddSystem<EventSystem>(). Main thread only.

#include "engine/core/SceneSystem.h"
#include "engine/core/Weak.h"
#include "engine/ui/DrawOrder.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class GameObject;
class Input;
struct Touch;
struct PointerEventData;

class EventSystem : public SceneSystem {
  public:
    void OnFrameStart(Scene& scene) override;
    void OnAfterUpdate(Scene& scene) override;

    // The topmost raycast target under a screen point (pixels, top-left origin), or null.
    GameObject* Raycast(const Scene& scene, glm::vec2 screen) const;

    // Pixels a pressed pointer must move before a drag begins (default 10).
    float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels > 0.0f ? pixels : 0.0f; }

    // What a pointer is doing since this frame's events: the topmost target under it, the object it
    // pressed, whether it drags. Null / false for a pointer the system does not track.
    GameObject* hoveredObject(int pointerId) const;
    GameObject* pressedObject(int pointerId) const;
    bool isDragging(int pointerId) const;
    // The ids of the pointers tracked now, in the order they appeared.
    std::vector<int> trackedPointers() const;

  private:
    struct Track {
        int id = 0;
        // The hovered object and the parents that got its enter, hovered first: each is owed an exit
        // even when an object below it is destroyed.
        std::vector<Weak<GameObject>> entered;
        Weak<GameObject> pressed;
        Weak<GameObject> drag;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 position{0.0f};
        bool held = false;
        bool dragging = false;
        bool eligibleForClick = false;
        bool seen = false;
    };

    void Process(const Touch& pointer, Track& track);
    void Press(Track& track, GameObject* hit, PointerEventData& data);
    void Move(Track& track, PointerEventData& data);
    void Release(Track& track, GameObject* hit, PointerEventData& data, bool cancelled);
    void EnterExit(Track& track, GameObject* hit, PointerEventData& data);
    GameObject* HitTest(glm::vec2 screen) const;
    Track* FindTrack(int id);
    const Track* FindTrack(int id) const;

    std::vector<Track> tracks_;
    std::vector<Canvas*> canvases_;
    // Per canvas (same index as canvases_), back to front; rebuilt each frame.
    std::vector<std::vector<DrawItem>> drawLists_;
    float dragThreshold_ = 10.0f;
    bool warnedOrder_ = false;
};

}  // namespace engine
