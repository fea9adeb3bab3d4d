#include "engine/ui/UiAutomation.h"

#include "engine/automation/AutomationError.h"
#include "engine/automation/AutomationRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchScreenKeyboard.h"
#include "engine/ui/TouchScreenKeyboardHost.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

namespace {

using nlohmann::json;

// Steps a drag is spread over, one frame each.
constexpr int kDragFrames = 5;

struct HeldPointer {
    int id;
    std::string path;
    glm::vec2 position;
};

// Pointers automation holds down between verbs.
struct AutomationPointers {
    std::vector<HeldPointer> held;

    HeldPointer* ById(int id) {
        auto it = std::find_if(held.begin(), held.end(), [&](const HeldPointer& p) { return p.id == id; });
        return it == held.end() ? nullptr : &*it;
    }
    HeldPointer* ByPath(const std::string& path) {
        auto it =
            std::find_if(held.rbegin(), held.rend(), [&](const HeldPointer& p) { return p.path == path; });
        return it == held.rend() ? nullptr : &*it;
    }
    void Forget(int id) {
        std::erase_if(held, [&](const HeldPointer& p) { return p.id == id; });
    }
};

class UiVerbs {
  public:
    explicit UiVerbs(Scene& scene) : scene_(scene) {}

    json Tap(const json& args);
    json Press(const json& args);
    json Release(const json& args);
    json Drag(const json& args);
    json KeyTap(const json& args);
    json KeyChange(const json& args, bool down, const char* verb);
    json Tilt(const json& args);
    json TextOf(const json& args);
    json Active(const json& args);
    json Exists(const json& args);
    json KeyboardType(const json& args);
    json KeyboardSubmit(const json& args);
    json KeyboardCancel(const json& args);
    json Scroll(const json& args);
    json ScrollTo(const json& args);
    json State() const;

  private:
    Input& InputOrThrow(const char* verb) const;
    GameObject& Resolve(const json& args, const char* verb) const;
    // The object's on-screen centre, pixels; throws for an inactive object or one without a rectangle.
    glm::vec2 Centre(const GameObject& object, const char* verb) const;
    int PointerArg(const json& args, std::size_t index, const char* verb) const;
    int FreePointer(const Input& input) const;
    // Describes what the press of pointer id hit, warning when it was not the target.
    json HitReport(const GameObject& target, int id, const char* verb) const;
    // A pointer put down at the centre of the object named by args (id from args or the lowest free
    // one); throws with busy appended when that id is already held.
    struct PointerDown {
        Input& input;
        GameObject& target;
        glm::vec2 centre;
        int id;
    };
    PointerDown PutDown(const json& args, const char* verb, const char* busy);
    void Frame() { scene_.RunFrame(); }
    TouchScreenKeyboard& KeyboardOrThrow(const char* verb) const;

    Scene& scene_;
    AutomationPointers pointers_;
};

std::string Usage(const char* verb) {
    const std::string v = verb;
    if (v == "tap" || v == "press") return v + "(path[, pointerId])";
    if (v == "release") return "release(path[, pointerId])";
    if (v == "drag") return "drag(path, dx, dy[, pointerId])";
    if (v == "tilt") return "tilt(x, y, z)";
    if (v == "key" || v == "key_down" || v == "key_up") return v + "(name)";
    if (v == "keyboard_type") return "keyboard_type(text)";
    if (v == "scroll") return "scroll(path, x, y) with x, y in 0..1 or nil";
    if (v == "scroll_to") return "scroll_to(path[, margin])";
    return v + "(path)";
}

const json& Arg(const json& args, std::size_t index, const char* verb) {
    if (!args.is_array() || index >= args.size())
        throw AutomationError(std::string(verb) + ": missing argument " + std::to_string(index + 1) +
                              "; usage " + Usage(verb));
    return args[index];
}

std::string StringArg(const json& args, std::size_t index, const char* verb) {
    const json& v = Arg(args, index, verb);
    if (!v.is_string())
        throw AutomationError(std::string(verb) + ": argument " + std::to_string(index + 1) +
                              " must be a string; usage " + Usage(verb));
    return v.get<std::string>();
}

float NumberArg(const json& args, std::size_t index, const char* verb) {
    const json& v = Arg(args, index, verb);
    if (!v.is_number())
        throw AutomationError(std::string(verb) + ": argument " + std::to_string(index + 1) +
                              " must be a number; usage " + Usage(verb));
    // NaN, infinity and doubles past float range would all reach the controls as NaN or infinity.
    if (!(std::fabs(v.get<double>()) <= std::numeric_limits<float>::max()))
        throw AutomationError(std::string(verb) + ": argument " + std::to_string(index + 1) +
                              " must be a finite number; usage " + Usage(verb));
    return v.get<float>();
}

// The number at index, or none when it is missing or nil.
std::optional<float> OptionalNumberArg(const json& args, std::size_t index, const char* verb) {
    if (!args.is_array() || index >= args.size() || args[index].is_null()) return std::nullopt;
    return NumberArg(args, index, verb);
}

Key KeyArg(const json& args, const char* verb) {
    const std::string name = StringArg(args, 0, verb);
    const auto key = KeyFromName(name);
    if (!key)
        throw AutomationError(std::string(verb) + ": unknown key '" + name + "'; keys are " +
                              std::string(KeyNameList()));
    return *key;
}

json PathOrNull(const GameObject* object) {
    return object ? json(object->path()) : json(nullptr);
}

bool Within(const GameObject& target, const GameObject* hit) {
    for (const GameObject* o = hit; o; o = o->parent()) {
        if (o == &target) return true;  // the target or a child of it
    }
    for (const GameObject* o = target.parent(); o; o = o->parent()) {
        if (o == hit) return true;  // a parent the event bubbles through anyway
    }
    return false;
}

Input& UiVerbs::InputOrThrow(const char* verb) const {
    Input* input = scene_.GetSystem<Input>();
    if (!input) throw AutomationError(std::string(verb) + ": the scene has no Input system");
    return *input;
}

GameObject& UiVerbs::Resolve(const json& args, const char* verb) const {
    const std::string path = StringArg(args, 0, verb);
    GameObject* object = scene_.FindByPath(path);
    if (!object) throw AutomationError(std::string(verb) + ": no object at path '" + path + "'");
    return *object;
}

glm::vec2 UiVerbs::Centre(const GameObject& object, const char* verb) const {
    if (!object.activeInHierarchy())
        throw AutomationError(std::string(verb) + ": the object at '" + object.path() + "' is inactive");
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect)
        throw AutomationError(std::string(verb) + ": the object at '" + object.path() +
                              "' has no RectTransform");
    return rect->ScreenRect().center();
}

int UiVerbs::PointerArg(const json& args, std::size_t index, const char* verb) const {
    if (!args.is_array() || index >= args.size() || args[index].is_null()) return -1;
    if (!args[index].is_number_integer() || args[index].get<int>() < 0)
        throw AutomationError(std::string(verb) + ": the pointer id must be a whole number >= 0; usage " +
                              Usage(verb));
    return args[index].get<int>();
}

int UiVerbs::FreePointer(const Input& input) const {
    for (int id = 1;; ++id) {
        const bool taken = std::any_of(pointers_.held.begin(), pointers_.held.end(),
                                       [&](const HeldPointer& p) { return p.id == id; });
        if (!taken && !input.GetPointerHeld(id)) return id;
    }
}

json UiVerbs::HitReport(const GameObject& target, int id, const char* verb) const {
    const EventSystem* events = scene_.GetSystem<EventSystem>();
    const GameObject* hit = events ? events->hoveredObject(id) : nullptr;
    const bool covered = hit && !Within(target, hit);
    if (!events) {
        Log::Warning("{}('{}'): the scene has no EventSystem, nothing receives pointer events", verb,
                     target.path());
    } else if (!hit) {
        Log::Warning("{}('{}'): nothing that takes the pointer lies under its centre", verb, target.path());
    } else if (covered) {
        Log::Warning("{}('{}'): covered by '{}', which got the pointer instead", verb, target.path(),
                     hit->path());
    }
    return json{{"target", target.path()}, {"hit", PathOrNull(hit)}, {"covered", covered}, {"pointer", id}};
}

// tap(path[, pointerId]) -> {target, hit, covered, pointer}: presses at the centre of the object's
// screen rectangle, runs a frame, releases there and runs another. The event system hit-tests for real:
// hit names the object under the centre, covered is true (and a warning logged) when it is neither the
// target, inside it, nor one of its parents. Throws for an inactive object or one without a rectangle.
UiVerbs::PointerDown UiVerbs::PutDown(const json& args, const char* verb, const char* busy) {
    Input& input = InputOrThrow(verb);
    GameObject& target = Resolve(args, verb);
    const glm::vec2 centre = Centre(target, verb);
    int id = PointerArg(args, 1, verb);
    if (id < 0) id = FreePointer(input);
    if (pointers_.ById(id))
        throw AutomationError(std::string(verb) + ": pointer " + std::to_string(id) + " " + busy);
    input.QueuePointer(id, TouchPhase::Began, centre);
    return PointerDown{input, target, centre, id};
}

json UiVerbs::Tap(const json& args) {
    const PointerDown down = PutDown(args, "tap", "is held; release it first");
    Frame();
    json report = HitReport(down.target, down.id, "tap");
    down.input.QueuePointer(down.id, TouchPhase::Ended, down.centre);
    Frame();
    return report;
}

// press(path[, pointerId]) -> {target, hit, covered, pointer}: puts a pointer down at the object's
// centre and runs one frame; it stays down until release(path) or release(path, pointerId). Without an
// id the lowest free id from 1 is used, so several presses can be held at once.
json UiVerbs::Press(const json& args) {
    const PointerDown down = PutDown(args, "press", "is already down");
    pointers_.held.push_back(HeldPointer{down.id, down.target.path(), down.centre});
    Frame();
    return HitReport(down.target, down.id, "press");
}

// release(path[, pointerId]) -> pointerId: lifts the pointer pressed or dragged on that path (or the
// given one) where it is now, and runs one frame. Works after the object went away; throws when no
// pointer is held there.
json UiVerbs::Release(const json& args) {
    Input& input = InputOrThrow("release");
    const std::string path = StringArg(args, 0, "release");
    const int id = PointerArg(args, 1, "release");
    HeldPointer* held = id >= 0 ? pointers_.ById(id) : pointers_.ByPath(path);
    if (!held) {
        if (!scene_.FindByPath(path)) throw AutomationError("release: no object at path '" + path + "'");
        throw AutomationError("release: no pointer is held on '" + path + "' (press or drag it first)");
    }
    const int releasedId = held->id;
    input.QueuePointer(releasedId, TouchPhase::Ended, held->position);
    pointers_.Forget(releasedId);
    Frame();
    return releasedId;
}

// drag(path, dx, dy[, pointerId]) -> {pointer, x, y}: presses at the object's centre (one frame) unless
// a pointer is already held on it, then moves by (dx, dy) canvas units (y up) over 5 frames and keeps
// holding; x, y is where the pointer ends, in screen pixels. Release it with release(path).
json UiVerbs::Drag(const json& args) {
    Input& input = InputOrThrow("drag");
    GameObject& target = Resolve(args, "drag");
    const glm::vec2 delta{NumberArg(args, 1, "drag"), NumberArg(args, 2, "drag")};
    int id = PointerArg(args, 3, "drag");
    HeldPointer* held = id >= 0 ? pointers_.ById(id) : pointers_.ByPath(target.path());
    if (!held) {
        const glm::vec2 centre = Centre(target, "drag");
        if (id < 0) id = FreePointer(input);
        input.QueuePointer(id, TouchPhase::Began, centre);
        pointers_.held.push_back(HeldPointer{id, target.path(), centre});
        Frame();
        HitReport(target, id, "drag");
        held = pointers_.ById(id);
    }
    const RectTransform* rect = target.GetComponent<RectTransform>();
    const Canvas* canvas = rect ? rect->canvas() : nullptr;
    const float scale = canvas ? canvas->scaleFactor()
                               : Canvas::ScaleFactorFor({static_cast<float>(input.screenWidth()),
                                                         static_cast<float>(input.screenHeight())},
                                                        {1920.0f, 1080.0f}, 0.5f);
    const glm::vec2 pixels{delta.x * scale, -delta.y * scale};
    const glm::vec2 start = held->position;
    const int pointerId = held->id;
    for (int step = 1; step <= kDragFrames; ++step) {
        const glm::vec2 position = start + pixels * (static_cast<float>(step) / kDragFrames);
        input.QueuePointer(pointerId, TouchPhase::Moved, position);
        if (HeldPointer* p = pointers_.ById(pointerId)) p->position = position;
        Frame();
    }
    const glm::vec2 end = start + pixels;
    return json{{"pointer", pointerId}, {"x", end.x}, {"y", end.y}};
}

// key(name): the key goes down, a frame runs, it goes up, another frame runs. Names as in Key.h
// ("back", "left", "enter", ...).
json UiVerbs::KeyTap(const json& args) {
    Input& input = InputOrThrow("key");
    const Key key = KeyArg(args, "key");
    input.QueueKey(key, true);
    Frame();
    input.QueueKey(key, false);
    Frame();
    return nullptr;
}

// key_down(name) / key_up(name): one change of the key, then one frame.
json UiVerbs::KeyChange(const json& args, bool down, const char* verb) {
    Input& input = InputOrThrow(verb);
    input.QueueKey(KeyArg(args, verb), down);
    Frame();
    return nullptr;
}

// tilt(x, y, z): the accelerometer reading in g from now on (device axes, see Input.h); no frame runs.
json UiVerbs::Tilt(const json& args) {
    Input& input = InputOrThrow("tilt");
    input.SetAccelerometer(
        {NumberArg(args, 0, "tilt"), NumberArg(args, 1, "tilt"), NumberArg(args, 2, "tilt")});
    return nullptr;
}

// text(path) -> string: the text (markup included) of the Text on the object, or of the first Text
// among its children (inactive ones too). Throws when there is none.
json UiVerbs::TextOf(const json& args) {
    const GameObject& object = Resolve(args, "text");
    const Text* text = object.GetComponentInChildren<Text>(true);
    if (!text) throw AutomationError("text: no Text on '" + object.path() + "' or its children");
    return text->text();
}

// active(path) -> bool: whether the object is active in the hierarchy; false when there is none.
json UiVerbs::Active(const json& args) {
    const GameObject* object = scene_.FindByPath(StringArg(args, 0, "active"));
    return object && object->activeInHierarchy();
}

// exists(path) -> bool.
json UiVerbs::Exists(const json& args) {
    return scene_.FindByPath(StringArg(args, 0, "exists")) != nullptr;
}

TouchScreenKeyboard& UiVerbs::KeyboardOrThrow(const char* verb) const {
    auto* host = scene_.services().Get<TouchScreenKeyboardHost>();
    TouchScreenKeyboard* keyboard = host ? host->visible() : nullptr;
    if (!keyboard) throw AutomationError(std::string(verb) + ": no on-screen keyboard is open");
    return *keyboard;
}

// keyboard_type(text): types into the open on-screen keyboard. keyboard_submit() confirms it (status
// Done), keyboard_cancel() dismisses it (Canceled). No frame runs; throw when no keyboard is open.
json UiVerbs::KeyboardType(const json& args) {
    KeyboardOrThrow("keyboard_type").TypeText(StringArg(args, 0, "keyboard_type"));
    return nullptr;
}

json UiVerbs::KeyboardSubmit(const json&) {
    KeyboardOrThrow("keyboard_submit").Submit();
    return nullptr;
}

json UiVerbs::KeyboardCancel(const json&) {
    KeyboardOrThrow("keyboard_cancel").Cancel();
    return nullptr;
}

json ScrollReport(const ScrollRect& scroll) {
    const glm::vec2 n = scroll.normalizedPosition();
    return json{{"scroll", scroll.gameObject().path()}, {"x", n.x}, {"y", n.y}};
}

// scroll(path, x, y) -> {scroll, x, y}: sets the normalised position of the ScrollRect on the object (0..1
// per axis: x 0 = left edge, y 0 = bottom, 1 = top; nil keeps that axis) and stops its coasting; no frame
// runs. Returns the position it took (an axis that does not scroll stays where it was).
json UiVerbs::Scroll(const json& args) {
    GameObject& object = Resolve(args, "scroll");
    ScrollRect* scroll = object.GetComponent<ScrollRect>();
    if (!scroll) throw AutomationError("scroll: no ScrollRect on '" + object.path() + "'");
    const std::optional<float> wanted[2] = {OptionalNumberArg(args, 1, "scroll"),
                                            OptionalNumberArg(args, 2, "scroll")};
    for (int axis = 0; axis < 2; ++axis) {
        if (wanted[axis] && (*wanted[axis] < 0.0f || *wanted[axis] > 1.0f))
            throw AutomationError("scroll: argument " + std::to_string(axis + 2) +
                                  " must be between 0 and 1; usage " + Usage("scroll"));
    }
    for (int axis = 0; axis < 2; ++axis) {
        if (wanted[axis]) scroll->SetNormalizedPosition(axis, *wanted[axis]);
    }
    return ScrollReport(*scroll);
}

// scroll_to(path[, margin]) -> {scroll, x, y}: scrolls the ScrollRect whose content holds the object so
// the object lies inside its viewport (margin canvas units to spare), moving as little as needed; no frame
// runs. Throws when no ScrollRect above the object scrolls it.
json UiVerbs::ScrollTo(const json& args) {
    GameObject& object = Resolve(args, "scroll_to");
    const float margin = OptionalNumberArg(args, 1, "scroll_to").value_or(0.0f);
    const RectTransform* rect = object.GetComponent<RectTransform>();
    for (GameObject* o = object.parent(); rect && o; o = o->parent()) {
        ScrollRect* scroll = o->GetComponent<ScrollRect>();
        const RectTransform* content = scroll ? scroll->content() : nullptr;
        if (!content || !object.transform().IsChildOf(content->transform())) continue;
        scroll->ScrollToShow(*rect, margin);
        return ScrollReport(*scroll);
    }
    throw AutomationError("scroll_to: no ScrollRect above '" + object.path() + "' has it in its content");
}

// state().ui = {
//   screen = {width, height, dpi}, canvasScale (of the first canvas drawn, else the default canvas),
//   accelerometer = {x, y, z}, gyroEnabled,
//   keyboard = nil or {status ("Visible", "Done", "Canceled", "LostFocus"), text (masked when secure),
//              secure, placeholder, multiline, characterLimit} for the most recently opened keyboard,
//   pointers = [{id, x, y, phase, held, over (path or nil), pressed (path or nil), dragging}],
//   scrolls = [{path, x, y (normalised), horizontal, vertical, dragging, velocity = {x, y},
//               content = {width, height}, view = {width, height}}] for the active ScrollRects }
json UiVerbs::State() const {
    json ui = json::object();
    const Input* input = scene_.GetSystem<Input>();
    const glm::vec2 screen =
        input ? glm::vec2(static_cast<float>(input->screenWidth()), static_cast<float>(input->screenHeight()))
              : glm::vec2(1920.0f, 1080.0f);
    ui["screen"] = {{"width", static_cast<int>(screen.x)},
                    {"height", static_cast<int>(screen.y)},
                    {"dpi", input ? input->dpi() : 160.0f}};
    const std::vector<Canvas*> canvases = CanvasesInDrawOrder(scene_);
    ui["canvasScale"] = canvases.empty() ? Canvas::ScaleFactorFor(screen, {1920.0f, 1080.0f}, 0.5f)
                                         : canvases.front()->scaleFactor();
    if (input) {
        const glm::vec3 g = input->acceleration();
        ui["accelerometer"] = {{"x", g.x}, {"y", g.y}, {"z", g.z}};
        ui["gyroEnabled"] = input->gyroEnabled();
    }
    ui["keyboard"] = nullptr;
    if (const auto* host = scene_.services().Get<TouchScreenKeyboardHost>(); host && host->current()) {
        const TouchScreenKeyboard& k = *host->current();
        ui["keyboard"] = {{"status", std::string(KeyboardStatusName(k.status()))},
                          {"text", k.displayText()},
                          {"secure", k.secure()},
                          {"placeholder", k.options().placeholder},
                          {"multiline", k.options().multiline},
                          {"characterLimit", k.options().characterLimit}};
    }
    json pointers = json::array();
    if (input) {
        const EventSystem* events = scene_.GetSystem<EventSystem>();
        for (const Touch& t : input->pointers()) {
            pointers.push_back({{"id", t.id},
                                {"x", t.position.x},
                                {"y", t.position.y},
                                {"phase", std::string(TouchPhaseName(t.phase))},
                                {"held", t.held},
                                {"over", PathOrNull(events ? events->hoveredObject(t.id) : nullptr)},
                                {"pressed", PathOrNull(events ? events->pressedObject(t.id) : nullptr)},
                                {"dragging", events && events->isDragging(t.id)}});
        }
    }
    ui["pointers"] = pointers;
    json scrolls = json::array();
    for (const GameObject* root : scene_.Roots()) {
        for (const ScrollRect* scroll : root->GetComponentsInChildren<ScrollRect>()) {
            if (!scroll->isActiveAndEnabled()) continue;
            const glm::vec2 n = scroll->normalizedPosition();
            const glm::vec2 v = scroll->velocity();
            const Rect content = scroll->ContentBounds();
            const Rect view = scroll->ViewBounds();
            scrolls.push_back({{"path", scroll->gameObject().path()},
                               {"x", n.x},
                               {"y", n.y},
                               {"horizontal", scroll->horizontal},
                               {"vertical", scroll->vertical},
                               {"dragging", scroll->dragging()},
                               {"velocity", {{"x", v.x}, {"y", v.y}}},
                               {"content", {{"width", content.width}, {"height", content.height}}},
                               {"view", {{"width", view.width}, {"height", view.height}}}});
        }
    }
    ui["scrolls"] = scrolls;
    return ui;
}

}  // namespace

void RegisterUiAutomation(Scene& scene, AutomationRegistry& registry) {
    auto verbs = std::make_shared<UiVerbs>(scene);
    registry.AddSection("ui", [verbs] { return verbs->State(); });
    registry.AddVerb("tap", Usage("tap"), [verbs](const json& a) { return verbs->Tap(a); });
    registry.AddVerb("press", Usage("press"), [verbs](const json& a) { return verbs->Press(a); });
    registry.AddVerb("release", Usage("release"), [verbs](const json& a) { return verbs->Release(a); });
    registry.AddVerb("drag", Usage("drag"), [verbs](const json& a) { return verbs->Drag(a); });
    registry.AddVerb("key", Usage("key"), [verbs](const json& a) { return verbs->KeyTap(a); });
    registry.AddVerb("key_down", Usage("key_down"),
                     [verbs](const json& a) { return verbs->KeyChange(a, true, "key_down"); });
    registry.AddVerb("key_up", Usage("key_up"),
                     [verbs](const json& a) { return verbs->KeyChange(a, false, "key_up"); });
    registry.AddVerb("tilt", Usage("tilt"), [verbs](const json& a) { return verbs->Tilt(a); });
    registry.AddVerb("text", Usage("text"), [verbs](const json& a) { return verbs->TextOf(a); });
    registry.AddVerb("active", Usage("active"), [verbs](const json& a) { return verbs->Active(a); });
    registry.AddVerb("exists", Usage("exists"), [verbs](const json& a) { return verbs->Exists(a); });
    registry.AddVerb("keyboard_type", Usage("keyboard_type"),
                     [verbs](const json& a) { return verbs->KeyboardType(a); });
    registry.AddVerb("scroll", Usage("scroll"), [verbs](const json& a) { return verbs->Scroll(a); });
    registry.AddVerb("scroll_to", Usage("scroll_to"), [verbs](const json& a) { return verbs->ScrollTo(a); });
    registry.AddVerb("keyboard_submit", "keyboard_submit()",
                     [verbs](const json& a) { return verbs->KeyboardSubmit(a); });
    registry.AddVerb("keyboard_cancel", "keyboard_cancel()",
                     [verbs](const json& a) { return verbs->KeyboardCancel(a); });
}

}  // namespace engine
