#include "engine/ui/UiAutomation.h"

#include "engine/automation/AutomationRegistry.h"
#include "engine/automation/VerbArgs.h"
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
    UiVerbs(Scene& scene, AutomationRegistry& registry) : scene_(scene), registry_(registry) {}

    json Tap(const VerbArgs& args);
    json Press(const VerbArgs& args);
    json Release(const VerbArgs& args);
    json Drag(const VerbArgs& args);
    json KeyTap(const VerbArgs& args);
    json KeyChange(const VerbArgs& args, bool down);
    json Tilt(const VerbArgs& args);
    json TextOf(const VerbArgs& args);
    json Active(const VerbArgs& args);
    json Exists(const VerbArgs& args);
    json KeyboardOpen(const VerbArgs& args);
    json KeyboardType(const VerbArgs& args);
    json KeyboardSubmit(const VerbArgs& args);
    json KeyboardCancel(const VerbArgs& args);
    json Scroll(const VerbArgs& args);
    json ScrollTo(const VerbArgs& args);
    json State() const;

  private:
    Input& InputOrThrow(const VerbArgs& args) const;
    // The object's on-screen centre, pixels; refuses an inactive object or one without a rectangle.
    glm::vec2 Centre(const GameObject& object, const VerbArgs& args) const;
    // The pointer id at index, or -1 when it is left out.
    int PointerArg(const VerbArgs& args, std::size_t index) const;
    int FreePointer(const Input& input) const;
    // Describes what the press of pointer id hit, warning when it was not the target.
    json HitReport(const GameObject& target, int id, const char* verb) const;
    // A pointer put down at the centre of the object named by args (id from args or the lowest free
    // one); refuses with busy appended when that id is already held.
    struct PointerDown {
        Input& input;
        GameObject& target;
        glm::vec2 centre;
        int id;
    };
    PointerDown PutDown(const VerbArgs& args, const char* busy);
    void Frame() { registry_.RunFrame(scene_); }
    TouchScreenKeyboard& KeyboardOrThrow(const VerbArgs& args) const;

    Scene& scene_;
    AutomationRegistry& registry_;
    AutomationPointers pointers_;
};

Key KeyArg(const VerbArgs& args) {
    return args.Enum(0, "a key", KeyFromName, KeyNameList());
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

Input& UiVerbs::InputOrThrow(const VerbArgs& args) const {
    Input* input = scene_.GetSystem<Input>();
    if (!input) args.Fail("the scene has no Input system");
    return *input;
}

glm::vec2 UiVerbs::Centre(const GameObject& object, const VerbArgs& args) const {
    if (!object.activeInHierarchy())
        args.FailArgument(0, "the object at '" + object.path() + "' is inactive");
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect) args.FailArgument(0, "the object at '" + object.path() + "' has no RectTransform");
    return rect->ScreenRect().center();
}

int UiVerbs::PointerArg(const VerbArgs& args, std::size_t index) const {
    return args.OptInt(index, 0).value_or(-1);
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
UiVerbs::PointerDown UiVerbs::PutDown(const VerbArgs& args, const char* busy) {
    Input& input = InputOrThrow(args);
    GameObject& target = args.Object(0, scene_);
    const glm::vec2 centre = Centre(target, args);
    int id = PointerArg(args, 1);
    if (id < 0) id = FreePointer(input);
    if (pointers_.ById(id)) args.FailArgument(1, "pointer " + std::to_string(id) + " " + busy);
    input.QueuePointer(id, TouchPhase::Began, centre);
    return PointerDown{input, target, centre, id};
}

json UiVerbs::Tap(const VerbArgs& args) {
    const PointerDown down = PutDown(args, "is held; release it first");
    Frame();
    json report = HitReport(down.target, down.id, "tap");
    down.input.QueuePointer(down.id, TouchPhase::Ended, down.centre);
    Frame();
    return report;
}

// press(path[, pointerId]) -> {target, hit, covered, pointer}: puts a pointer down at the object's
// centre and runs one frame; it stays down until release(path) or release(path, pointerId). Without an
// id the lowest free id from 1 is used, so several presses can be held at once.
json UiVerbs::Press(const VerbArgs& args) {
    const PointerDown down = PutDown(args, "is already down");
    pointers_.held.push_back(HeldPointer{down.id, down.target.path(), down.centre});
    Frame();
    return HitReport(down.target, down.id, "press");
}

// release(path[, pointerId]) -> pointerId: lifts the pointer pressed or dragged on that path (or the
// given one) where it is now, and runs one frame. Works after the object went away; throws when no
// pointer is held there.
json UiVerbs::Release(const VerbArgs& args) {
    Input& input = InputOrThrow(args);
    const std::string path = args.String(0);
    const int id = PointerArg(args, 1);
    HeldPointer* held = id >= 0 ? pointers_.ById(id) : pointers_.ByPath(path);
    if (!held) {
        args.Object(0, scene_);  // refuses a path that leads nowhere
        args.FailArgument(0, "no pointer is held on '" + path + "' (press or drag it first)");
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
json UiVerbs::Drag(const VerbArgs& args) {
    Input& input = InputOrThrow(args);
    GameObject& target = args.Object(0, scene_);
    const glm::vec2 delta{args.Float(1), args.Float(2)};
    int id = PointerArg(args, 3);
    HeldPointer* held = id >= 0 ? pointers_.ById(id) : pointers_.ByPath(target.path());
    if (!held) {
        const glm::vec2 centre = Centre(target, args);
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
json UiVerbs::KeyTap(const VerbArgs& args) {
    Input& input = InputOrThrow(args);
    const Key key = KeyArg(args);
    input.QueueKey(key, true);
    Frame();
    input.QueueKey(key, false);
    Frame();
    return nullptr;
}

// key_down(name) / key_up(name): one change of the key, then one frame.
json UiVerbs::KeyChange(const VerbArgs& args, bool down) {
    Input& input = InputOrThrow(args);
    input.QueueKey(KeyArg(args), down);
    Frame();
    return nullptr;
}

// tilt(x, y, z): the accelerometer reading in g from now on (device axes, see Input.h); no frame runs.
json UiVerbs::Tilt(const VerbArgs& args) {
    Input& input = InputOrThrow(args);
    input.SetAccelerometer({args.Float(0), args.Float(1), args.Float(2)});
    return nullptr;
}

// text(path) -> string: the text (markup included) of the Text on the object, or of the first Text
// among its children (inactive ones too). Throws when there is none.
json UiVerbs::TextOf(const VerbArgs& args) {
    const GameObject& object = args.Object(0, scene_);
    const Text* text = object.GetComponentInChildren<Text>(true);
    if (!text) args.FailArgument(0, "no Text on '" + object.path() + "' or its children");
    return text->text();
}

// active(path) -> bool: whether the object is active in the hierarchy; false when there is none.
json UiVerbs::Active(const VerbArgs& args) {
    const GameObject* object = scene_.FindByPath(args.String(0));
    return object && object->activeInHierarchy();
}

// exists(path) -> bool.
json UiVerbs::Exists(const VerbArgs& args) {
    return scene_.FindByPath(args.String(0)) != nullptr;
}

TouchScreenKeyboard& UiVerbs::KeyboardOrThrow(const VerbArgs& args) const {
    auto* host = scene_.services().Get<TouchScreenKeyboardHost>();
    TouchScreenKeyboard* keyboard = host ? host->visible() : nullptr;
    if (!keyboard) args.Fail("no on-screen keyboard is open");
    return *keyboard;
}

// keyboard_open(placeholder[, secure]): opens an empty on-screen keyboard, as the game does when it asks
// for text (a keyboard still open loses focus); secure masks what is typed. No frame runs.
json UiVerbs::KeyboardOpen(const VerbArgs& args) {
    TouchScreenKeyboard::Open(scene_, "", TouchScreenKeyboard::Type::Default, false, false,
                              args.OptBool(1).value_or(false), false, args.String(0));
    return nullptr;
}

// keyboard_type(text): types into the open on-screen keyboard. keyboard_submit() confirms it (status
// Done), keyboard_cancel() dismisses it (Canceled). No frame runs; throw when no keyboard is open.
json UiVerbs::KeyboardType(const VerbArgs& args) {
    KeyboardOrThrow(args).TypeText(args.String(0));
    return nullptr;
}

json UiVerbs::KeyboardSubmit(const VerbArgs& args) {
    KeyboardOrThrow(args).Submit();
    return nullptr;
}

json UiVerbs::KeyboardCancel(const VerbArgs& args) {
    KeyboardOrThrow(args).Cancel();
    return nullptr;
}

json ScrollReport(const ScrollRect& scroll) {
    const glm::vec2 n = scroll.normalizedPosition();
    return json{{"scroll", scroll.gameObject().path()}, {"x", n.x}, {"y", n.y}};
}

// scroll(path, x, y) -> {scroll, x, y}: sets the normalised position of the ScrollRect on the object (0..1
// per axis: x 0 = left edge, y 0 = bottom, 1 = top; nil keeps that axis) and stops its coasting; no frame
// runs. Returns the position it took (an axis that does not scroll stays where it was).
json UiVerbs::Scroll(const VerbArgs& args) {
    GameObject& object = args.Object(0, scene_);
    ScrollRect* scroll = object.GetComponent<ScrollRect>();
    if (!scroll) throw AutomationError(args.Named("no ScrollRect on '" + object.path() + "'"));
    const std::optional<float> wanted[2] = {args.OptFloat(1, 0.0f, 1.0f), args.OptFloat(2, 0.0f, 1.0f)};
    for (int axis = 0; axis < 2; ++axis) {
        if (wanted[axis]) scroll->SetNormalizedPosition(axis, *wanted[axis]);
    }
    return ScrollReport(*scroll);
}

// scroll_to(path[, margin]) -> {scroll, x, y}: scrolls the ScrollRect whose content holds the object so
// the object lies inside its viewport (margin canvas units to spare), moving as little as needed; no frame
// runs. Throws when no ScrollRect above the object scrolls it.
json UiVerbs::ScrollTo(const VerbArgs& args) {
    GameObject& object = args.Object(0, scene_);
    const float margin = args.OptFloat(1, 0.0f).value_or(0.0f);
    const RectTransform* rect = object.GetComponent<RectTransform>();
    for (GameObject* o = object.parent(); rect && o; o = o->parent()) {
        ScrollRect* scroll = o->GetComponent<ScrollRect>();
        const RectTransform* content = scroll ? scroll->content() : nullptr;
        if (!content || !object.transform().IsChildOf(content->transform())) continue;
        scroll->ScrollToShow(*rect, margin);
        return ScrollReport(*scroll);
    }
    throw AutomationError(args.Named("no ScrollRect above '" + object.path() + "' has it in its content"));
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
    auto verbs = std::make_shared<UiVerbs>(scene, registry);
    registry.AddSection("ui", [verbs] { return verbs->State(); });
    using Method = json (UiVerbs::*)(const VerbArgs&);
    const std::pair<const char*, Method> simple[] = {
        {"tap(path[, pointerId])", &UiVerbs::Tap},
        {"press(path[, pointerId])", &UiVerbs::Press},
        {"release(path[, pointerId])", &UiVerbs::Release},
        {"drag(path, dx, dy[, pointerId])", &UiVerbs::Drag},
        {"key(name)", &UiVerbs::KeyTap},
        {"tilt(x, y, z)", &UiVerbs::Tilt},
        {"text(path)", &UiVerbs::TextOf},
        {"active(path)", &UiVerbs::Active},
        {"exists(path)", &UiVerbs::Exists},
        {"keyboard_open(placeholder[, secure])", &UiVerbs::KeyboardOpen},
        {"keyboard_type(text)", &UiVerbs::KeyboardType},
        {"keyboard_submit()", &UiVerbs::KeyboardSubmit},
        {"keyboard_cancel()", &UiVerbs::KeyboardCancel},
        {"scroll(path, x, y)", &UiVerbs::Scroll},
        {"scroll_to(path[, margin])", &UiVerbs::ScrollTo},
    };
    for (const auto& [usage, method] : simple) {
        const std::string_view u = usage;
        registry.AddVerb(std::string(u.substr(0, u.find('('))), usage,
                         [verbs, method = method](const VerbArgs& a) { return ((*verbs).*method)(a); });
    }
    registry.AddVerb("key_down", "key_down(name)",
                     [verbs](const VerbArgs& a) { return verbs->KeyChange(a, true); });
    registry.AddVerb("key_up", "key_up(name)",
                     [verbs](const VerbArgs& a) { return verbs->KeyChange(a, false); });
}

}  // namespace engine
