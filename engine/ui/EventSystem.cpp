/*
 * Turns the pointers of Input into handler calls, frame by frame. OnFrameStart gathers the draw
 * lists, then Process hit-tests each pointer and sends exits and enters before the press, move or
 * release that its phase calls for. What must last between frames sits in one Track per pointer
 * id, which refers to objects through Weak because they may be destroyed while a pointer is on
 * them. A pointer that Input no longer reports gets a cancelling release if still held, then its
 * exits, and its track is erased.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/FindComponent.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/TouchScreenKeyboardHost.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

bool Hits(const DrawItem& item, glm::vec2 canvasPoint) {
    // A handler earlier in the frame may have switched the graphic off since the list was gathered.
    if (!item.blocksRaycasts || !item.graphic->raycastTarget() || !item.graphic->isActiveAndEnabled())
        return false;
    if (!item.ClipContains(canvasPoint)) return false;  // masked out: invisible, so not pressable
    const glm::mat3& m = item.frame.toCanvas;
    // A matrix flattened by a zero scale has no inverse, so such a graphic counts as missed.
    if (std::fabs(glm::determinant(m)) < 1e-12f) return false;
    const glm::vec3 local = glm::inverse(m) * glm::vec3(canvasPoint, 1.0f);
    return item.frame.rect.Contains({local.x, local.y});
}

GameObject* TopmostIn(const std::vector<Canvas*>& canvases, const std::vector<std::vector<DrawItem>>& lists,
                      glm::vec2 screen) {
    // Canvases and their items are both walked from last to first, so the first hit is the
    // topmost. The test-then-decrement form keeps the unsigned index from wrapping when there are
    // no canvases.
    for (std::size_t c = canvases.size(); c-- > 0;) {
        const glm::vec2 point = canvases[c]->ScreenToCanvas(screen);
        const auto& items = lists[c];
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            if (Hits(*it, point)) return &it->graphic->gameObject();
        }
    }
    return nullptr;
}

// Fills in the canvas fields for the object about to receive the event.
PointerEventData& For(PointerEventData& data, const GameObject* target) {
    // Worked out anew for each receiver, since an exit or a drag may go to an object on another
    // canvas than the one under the pointer. Without a canvas, canvasPosition falls back to the
    // screen position in pixels.
    data.canvas = nullptr;
    if (target) {
        const GameObject* root = target;
        while (root->parent()) root = root->parent();
        data.canvas = FindExact<Canvas>(*root);
    }
    data.canvasPosition = data.canvas ? data.canvas->ScreenToCanvas(data.position) : data.position;
    return data;
}

bool Contains(const std::vector<Weak<GameObject>>& chain, const GameObject* object) {
    return std::find(chain.begin(), chain.end(), object) != chain.end();
}

}  // namespace

void EventSystem::OnFrameStart(Scene& scene) {
    Input* input = scene.GetSystem<Input>();
    if (!input) return;
    // Reported once per EventSystem; the events are still processed afterwards.
    if (input->appliedFrame() != scene.time().frameCount() && !warnedOrder_) {
        warnedOrder_ = true;
        Log::Error(
            "EventSystem: Input has not applied this frame's events; add the Input system before the "
            "EventSystem (scene.AddSystem<Input>() first)");
    }
    TouchScreenKeyboardHost::ApplyInput(scene, *input);

    // Tracks left over from the last frame must still get their release and exits, so an empty
    // pointer list alone is no reason to stop.
    if (input->pointers().empty() && tracks_.empty()) return;  // nothing to hit-test this frame
    canvases_ = CanvasesInDrawOrder(scene);
    drawLists_.resize(canvases_.size());
    for (std::size_t c = 0; c < canvases_.size(); ++c) {
        // The inner lists are cleared rather than recreated, which lets them keep their memory
        // from frame to frame.
        drawLists_[c].clear();
        AppendDrawList(*canvases_[c], drawLists_[c]);
    }

    for (Track& t : tracks_) t.seen = false;
    for (const Touch& pointer : input->pointers()) {
        Track* track = FindTrack(pointer.id);
        if (!track) {
            tracks_.push_back(Track{});
            // Taken after push_back, which may move the tracks in memory; a Track pointer is
            // therefore valid only until the next track is added.
            track = &tracks_.back();
            track->id = pointer.id;
        }
        track->seen = true;
        Process(pointer, *track);
    }
    // Pointers the input no longer knows (lifted last frame, or gone): leave everything.
    for (Track& t : tracks_) {
        if (t.seen) continue;
        PointerEventData data;
        data.pointerId = t.id;
        data.position = t.position;
        data.pressPosition = t.pressPosition;
        // A pointer that vanished while down is released as cancelled, so it sends no click. The
        // null target then makes EnterExit send exits to the whole remembered chain.
        if (t.held) Release(t, nullptr, data, true);
        EnterExit(t, nullptr, data);
    }
    std::erase_if(tracks_, [](const Track& t) { return !t.seen; });
}

void EventSystem::OnAfterUpdate(Scene& scene) {
    LayoutRebuilder::RebuildDirty(scene);
}

void EventSystem::Process(const Touch& pointer, Track& track) {
    GameObject* hit = HitTest(pointer.position);
    PointerEventData data;
    data.pointerId = pointer.id;
    data.position = pointer.position;
    data.delta = pointer.deltaPosition;
    data.pressPosition = track.held ? track.pressPosition : pointer.pressPosition;
    data.hovered = hit;
    track.position = pointer.position;

    // Runs before the phase is handled, so an object touched for the first time gets its enter
    // before its press.
    EnterExit(track, hit, data);
    switch (pointer.phase) {
        case TouchPhase::Began:
            Press(track, hit, data);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (track.held) Move(track, data);
            break;
        case TouchPhase::Ended:
            Release(track, hit, data, false);
            break;
        case TouchPhase::Cancelled:
            Release(track, hit, data, true);
            break;
    }
}

void EventSystem::Press(Track& track, GameObject* hit, PointerEventData& data) {
    track.held = true;
    track.pressPosition = data.pressPosition = data.position;
    track.dragging = false;
    track.eligibleForClick = true;
    GameObject* down = FindEventHandler<IPointerDownHandler>(hit);
    if (down) ExecuteEvent<IPointerDownHandler>(down, [&](auto& h) { h.OnPointerDown(For(data, down)); });
    // Without a press handler the nearest click handler becomes the pressed object, so a control
    // that handles only clicks still works.
    GameObject* pressed = down ? down : FindEventHandler<IPointerClickHandler>(hit);
    track.pressed = pressed;
    // The drag target is fixed at the press; moving over other objects later does not change it.
    track.drag = FindEventHandler<IDragHandler>(hit);
}

void EventSystem::Move(Track& track, PointerEventData& data) {
    data.pressed = track.pressed.Get();
    GameObject* drag = track.drag.Get();
    if (!drag) return;
    if (!track.dragging) {
        // With a threshold of 10, a press at (100, 100) starts dragging at (106, 108): the
        // distance is exactly 10, and only a smaller one returns.
        if (glm::length(data.position - track.pressPosition) < dragThreshold_) return;
        track.dragging = data.dragging = true;
        ExecuteEvent<IBeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(For(data, drag)); });
        GameObject* pressed = track.pressed.Get();
        if (pressed && pressed != drag) {
            ExecuteEvent<IPointerUpHandler>(pressed, [&](auto& h) { h.OnPointerUp(For(data, pressed)); });
            track.pressed.Reset();
            data.pressed = nullptr;
        }
        // The local pointer still holds the object whose press was just taken away, so the
        // comparison works after the reset. If one object is both pressed and dragged, it stays
        // eligible and can still be clicked on release.
        if (pressed != drag) track.eligibleForClick = false;
    } else if (data.delta == glm::vec2(0.0f)) {
        // A resting pointer sends no OnDrag. The frame that begins the drag skips this test and
        // goes on to its first OnDrag.
        return;
    }
    data.dragging = true;
    ExecuteEvent<IDragHandler>(drag, [&](auto& h) { h.OnDrag(For(data, drag)); });
}

void EventSystem::Release(Track& track, GameObject* hit, PointerEventData& data, bool cancelled) {
    // A pointer that ended normally is no longer held when its track is dropped a frame later, so
    // it cannot be released twice.
    if (!track.held) return;
    GameObject* pressed = track.pressed.Get();
    data.pressed = pressed;
    data.dragging = track.dragging;
    if (pressed)
        ExecuteEvent<IPointerUpHandler>(pressed, [&](auto& h) { h.OnPointerUp(For(data, pressed)); });
    // The hit is resolved upwards to its click handler before comparing, so letting go over a
    // child of the pressed object, such as a label, still counts as a click.
    if (!cancelled && pressed && track.eligibleForClick &&
        FindEventHandler<IPointerClickHandler>(hit) == pressed)
        ExecuteEvent<IPointerClickHandler>(pressed, [&](auto& h) { h.OnPointerClick(For(data, pressed)); });
    if (GameObject* drag = track.drag.Get(); drag && track.dragging)
        ExecuteEvent<IEndDragHandler>(drag, [&](auto& h) { h.OnEndDrag(For(data, drag)); });
    // Cleared only after the handlers have run, so pressedObject() and isDragging() still answer
    // for this press inside them.
    track.held = false;
    track.dragging = false;
    track.eligibleForClick = false;
    track.pressed.Reset();
    track.drag.Reset();
}

void EventSystem::EnterExit(Track& track, GameObject* hit, PointerEventData& data) {
    std::vector<Weak<GameObject>> now;
    // The chain runs from the hit object to its root; a null hit gives an empty chain. Moving from
    // a button's label to the button itself sends an exit to the label alone.
    for (GameObject* o = hit; o; o = o->parent()) now.emplace_back(o);
    if (now == track.entered) return;
    // Objects in both chains keep the pointer; the rest of the old chain exits, the rest of the new enters.
    const std::vector<Weak<GameObject>> before = std::exchange(track.entered, now);
    for (const Weak<GameObject>& w : before) {
        GameObject* o = w.Get();
        if (o && !Contains(now, o))
            ExecuteEvent<IPointerExitHandler>(o, [&](auto& h) { h.OnPointerExit(For(data, o)); });
    }
    for (const Weak<GameObject>& w : now) {
        GameObject* o = w.Get();
        if (o && !Contains(before, o))
            ExecuteEvent<IPointerEnterHandler>(o, [&](auto& h) { h.OnPointerEnter(For(data, o)); });
    }
}

GameObject* EventSystem::HitTest(glm::vec2 screen) const {
    return TopmostIn(canvases_, drawLists_, screen);
}

GameObject* EventSystem::Raycast(const Scene& scene, glm::vec2 screen) const {
    // Gathers its own lists instead of using the cached ones, so the answer reflects the scene at
    // the time of the call, at the cost of a full walk.
    const std::vector<Canvas*> canvases = CanvasesInDrawOrder(scene);
    std::vector<std::vector<DrawItem>> lists(canvases.size());
    for (std::size_t c = 0; c < canvases.size(); ++c) AppendDrawList(*canvases[c], lists[c]);
    return TopmostIn(canvases, lists, screen);
}

EventSystem::Track* EventSystem::FindTrack(int id) {
    for (Track& t : tracks_) {
        if (t.id == id) return &t;
    }
    return nullptr;
}

const EventSystem::Track* EventSystem::FindTrack(int id) const {
    return const_cast<EventSystem*>(this)->FindTrack(id);
}

GameObject* EventSystem::hoveredObject(int pointerId) const {
    // The front of the chain is the hit object itself; its parents follow.
    const Track* t = FindTrack(pointerId);
    return t && !t->entered.empty() ? t->entered.front().Get() : nullptr;
}

GameObject* EventSystem::pressedObject(int pointerId) const {
    const Track* t = FindTrack(pointerId);
    return t ? t->pressed.Get() : nullptr;
}

bool EventSystem::isDragging(int pointerId) const {
    const Track* t = FindTrack(pointerId);
    return t && t->dragging;
}

std::vector<int> EventSystem::trackedPointers() const {
    std::vector<int> ids;
    for (const Track& t : tracks_) ids.push_back(t.id);
    return ids;
}

}  // namespace engine
