/*
 * Turns queued platform events into input state that stays fixed for a frame. OnFrameStart first
 * ages the previous frame's state, then applies events until one has to wait, and last copies the
 * pointer records into the lists that the touch and pointer queries read. Events queued during a
 * frame therefore show only after the next OnFrameStart.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {

std::string_view TouchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Stationary:
            return "stationary";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Cancelled:
            return "cancelled";
    }
    return "?";
}

namespace {

bool IsLifted(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
}

}  // namespace

void Input::QueuePointer(int id, TouchPhase phase, glm::vec2 position) {
    queue_.emplace_back(PointerEvent{id, phase, position});
}

void Input::QueueKey(Key key, bool down) {
    // Count equals the size of the key table, so letting it through would index past the end.
    if (key == Key::Count) return;
    queue_.emplace_back(KeyEvent{key, down});
}

void Input::QueueText(std::string utf8) {
    if (!utf8.empty()) queue_.emplace_back(std::move(utf8));
}

void Input::OnFrameStart(Scene& scene) {
    BeginFrame();
    std::size_t applied = 0;
    // Stops at the first event that must wait, so order holds across pointers, keys and text. With
    // press, release and a typed letter queued, this frame applies the press, and the letter waits
    // behind the release.
    for (; applied < queue_.size(); ++applied) {
        const QueuedEvent& event = queue_[applied];
        bool done = true;
        if (const auto* p = std::get_if<PointerEvent>(&event)) {
            done = Apply(*p);
        } else if (const auto* k = std::get_if<KeyEvent>(&event)) {
            done = Apply(*k);
        } else {
            text_ += std::get<std::string>(event);
        }
        if (!done) break;
    }
    // Removes only the applied events; the one that had to wait leads the queue next frame.
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(applied));
    RebuildViews();
    appliedFrame_ = scene.time().frameCount();
}

void Input::BeginFrame() {
    // A lifted pointer stays for the one frame that reports it and is dropped here. A hovering
    // mouse survives its release, but not a cancel.
    std::erase_if(records_, [](const PointerRecord& r) {
        return IsLifted(r.touch.phase) && !(r.hovers && r.touch.phase == TouchPhase::Ended);
    });
    for (PointerRecord& r : records_) {
        r.touch.phase = TouchPhase::Stationary;
        r.touch.deltaPosition = glm::vec2(0.0f);
        // Deltas are measured from here, so several moves in one frame add up: from x = 10 to 14
        // and then 19 gives 9, not 5.
        r.frameStart = r.touch.position;
        r.transitioned = false;
    }
    for (KeyRecord& k : keys_) k.down = k.up = k.consumed = false;
    text_.clear();
}

bool Input::Apply(const PointerEvent& e) {
    // Points into records_, so adding or erasing a record makes it invalid.
    PointerRecord* r = Find(e.id);
    auto move = [&](PointerRecord& rec) {
        rec.touch.position = e.position;
        rec.touch.deltaPosition = rec.touch.position - rec.frameStart;
        // A press followed by a move in the same frame stays Began, or GetPointerDown would miss
        // the press.
        if (rec.touch.phase != TouchPhase::Began)
            rec.touch.phase =
                rec.touch.deltaPosition == glm::vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
    };
    switch (e.phase) {
        case TouchPhase::Began:
            if (r && r->touch.held) {
                move(*r);
                return true;
            }
            if (r && r->transitioned) return false;  // lifted this frame: press again next frame
            if (!r) {
                records_.push_back(PointerRecord{});
                r = &records_.back();
                r->touch.id = e.id;
            }
            r->touch.position = r->touch.pressPosition = r->frameStart = e.position;
            r->touch.deltaPosition = glm::vec2(0.0f);
            r->touch.phase = TouchPhase::Began;
            r->touch.held = true;
            r->transitioned = true;
            return true;
        case TouchPhase::Moved:
            // Movement of an unknown pointer means a mouse that is up. It starts with no delta, as
            // there is no earlier position to compare with.
            if (!r) {
                records_.push_back(PointerRecord{});
                r = &records_.back();
                r->touch.id = e.id;
                r->touch.position = r->frameStart = e.position;
                r->touch.phase = TouchPhase::Stationary;
                r->hovers = true;
                return true;
            }
            if (IsLifted(r->touch.phase)) return false;  // keep the lift position for this frame
            if (!r->touch.held) r->hovers = true;
            move(*r);
            return true;
        case TouchPhase::Stationary:
            return true;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            if (!r) return true;
            if (r->transitioned) return false;  // pressed (or lifted) this frame: lift next frame
            // Nothing is pressed, so a release has no effect, while a cancel makes the hovering
            // pointer leave. r dangles after the erase, hence the immediate return.
            if (!r->touch.held) {
                if (e.phase == TouchPhase::Cancelled)
                    std::erase_if(records_, [&](auto& x) { return x.touch.id == e.id; });
                return true;
            }
            // Has to come before the phase is set, because move writes the phase itself.
            move(*r);
            r->touch.phase = e.phase;
            r->touch.held = false;
            r->transitioned = true;
            return true;
    }
    return true;
}

// A change that would reverse this frame's press or release returns false and waits, so down and
// up are never both set. Events that match the current state are used up without effect.
bool Input::Apply(const KeyEvent& e) {
    KeyRecord& k = keys_[Index(e.key)];
    if (e.down) {
        if (k.held) return true;  // auto-repeat
        if (k.up) return false;
        k.held = k.down = true;
    } else {
        if (!k.held) return true;
        if (k.down) return false;
        k.held = false;
        k.up = true;
    }
    return true;
}

Input::PointerRecord* Input::Find(int id) {
    for (PointerRecord& r : records_) {
        if (r.touch.id == id) return &r;
    }
    return nullptr;
}

const Input::PointerRecord* Input::Find(int id) const {
    // The cast is sound because the other overload only searches and changes nothing.
    return const_cast<Input*>(this)->Find(id);
}

// A hovering pointer enters pointers_ but not touches_. Positions are also stored per id in
// lastPositions_, which is never cleared, so pointerPosition still answers after the record is
// gone.
void Input::RebuildViews() {
    touches_.clear();
    pointers_.clear();
    for (const PointerRecord& r : records_) {
        pointers_.push_back(r.touch);
        if (r.touch.held || IsLifted(r.touch.phase)) touches_.push_back(r.touch);
        auto known = std::find_if(lastPositions_.begin(), lastPositions_.end(),
                                  [&](const auto& p) { return p.first == r.touch.id; });
        if (known == lastPositions_.end()) {
            lastPositions_.emplace_back(r.touch.id, r.touch.position);
        } else {
            known->second = r.touch.position;
        }
    }
}

// The reference points into a list that is rebuilt at each OnFrameStart, so copy the touch to keep
// it longer.
const Touch& Input::GetTouch(int index) const {
    if (index < 0 || index >= touchCount())
        throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " outside 0.." +
                                std::to_string(touchCount() - 1));
    return touches_[static_cast<std::size_t>(index)];
}

const Touch* Input::FindPointer(int id) const {
    for (const Touch& t : pointers_) {
        if (t.id == id) return &t;
    }
    return nullptr;
}

bool Input::GetPointerDown(int id) const {
    const Touch* t = FindPointer(id);
    return t && t->phase == TouchPhase::Began;
}

bool Input::GetPointerHeld(int id) const {
    const Touch* t = FindPointer(id);
    return t && t->held;
}

bool Input::GetPointerUp(int id) const {
    const Touch* t = FindPointer(id);
    // True for a cancel as well; check the phase to tell it from a normal lift.
    return t && IsLifted(t->phase);
}

glm::vec2 Input::pointerPosition(int id) const {
    for (const auto& [known, position] : lastPositions_) {
        if (known == id) return position;
    }
    return glm::vec2(0.0f);
}

void Input::SetScreen(int width, int height, float dpi) {
    // Writing the dpi test as a negated comparison also rejects NaN. A rejected call leaves all
    // three old values in place.
    if (width <= 0 || height <= 0 || !(dpi > 0.0f)) {
        Log::Error("Input::SetScreen: ignored {}x{} at {} dpi (width, height and dpi must be positive)",
                   width, height, dpi);
        return;
    }
    screenWidth_ = width;
    screenHeight_ = height;
    dpi_ = dpi;
}

}  // namespace engine
