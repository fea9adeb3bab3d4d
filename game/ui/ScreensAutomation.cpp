/*
 * Registers a "screens" section whose callback builds a JSON snapshot of the UI each time it runs.
 * Screens reads the live UIManager and calls ViewOf for the message box and for each screen under
 * the manager; ViewOf makes a fresh ScreenView and walks the object tree once, collecting texts
 * and controls together. The functions take the scene and its objects as const and report on them
 * without opening or closing a screen.
 */
#include "game/ui/ScreensAutomation.h"

#include "engine/automation/AutomationRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ui/CashTextHandler.h"
#include "game/ui/CompletedTextHandler.h"
#include "game/ui/IngamePopupMessage.h"
#include "game/ui/IngameScreenHandler.h"
#include "game/ui/PopupMessageManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreenHandler.h"

#include <cstddef>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {
namespace {

using nlohmann::json;

// The texts of every live label with component T, in scene order.
template <class T>
json LabelTexts(const engine::Scene& scene) {
    // Starting from an explicit array makes "no labels" read as [] and not as null.
    json texts = json::array();
    for (const engine::GameObject* root : scene.Roots()) {
        for (const T* label : root->GetComponentsInChildren<T>(true)) {
            // A label without a Text on its own object is skipped, so the result can be shorter
            // than the number of labels.
            if (const auto* text = label->template GetComponent<engine::Text>())
                texts.push_back(text->text());
        }
    }
    return texts;
}

// The largest size_t can't be a real index into controls, so it marks that no control above is
// waiting for a label.
constexpr std::size_t kNoControl = std::numeric_limits<std::size_t>::max();

// What one screen shows: its texts and its controls, gathered in one walk down its objects. "Shown"
// is judged below the screen's root, so a screen that is not current reads as it would when opened;
// a control's "active" is the real answer of the hierarchy.
class ScreenView {
  public:
    json texts = json::array();
    json controls = json::array();

    // Depth first, parent before children. path is one buffer shared by the whole recursion and
    // must be back to its entry value on return. unlabelled is the index of the nearest control
    // above that had no text of its own, or kNoControl; it goes down by value, so siblings get the
    // same index and labelled_ tells them whether one has already filled it.
    void Walk(const engine::GameObject& object, std::string& path, bool shown, std::size_t unlabelled) {
        if (const auto* text = object.GetComponent<engine::Text>()) {
            std::string seen = text->PlainText();
            // Only the first non-empty text wins: a button with the children "Buy" and "500" is
            // labelled "Buy", and both strings still go to texts if shown. This runs before the
            // shown test, so a hidden text can name a control too, and before seen is moved away
            // below.
            if (unlabelled != kNoControl && !labelled_[unlabelled] && !seen.empty()) {
                controls[unlabelled]["label"] = seen;
                labelled_[unlabelled] = true;
            }
            if (shown && text->enabled() && !seen.empty())
                texts.push_back(json{{"path", path}, {"text", std::move(seen)}});
        }
        if (const auto* control = object.GetComponent<engine::Selectable>()) {
            json entry{{"path", path},
                       {"kind", Kind(*control)},
                       {"active", object.activeInHierarchy()},
                       {"shown", shown},
                       {"interactable", control->IsInteractable()},
                       {"label", ""}};
            // "isOn" exists only on toggles and "value" only on sliders, so scripts should check
            // "kind" before reading them.
            if (const auto* toggle = dynamic_cast<const engine::Toggle*>(control)) entry["isOn"] = toggle->isOn();
            if (const auto* slider = dynamic_cast<const engine::Slider*>(control)) entry["value"] = slider->value();
            controls.push_back(std::move(entry));
            // A control's own text, or else the first one below it that says something, is what the
            // player reads on it (a price button keeps its figure on a child).
            const auto* own = object.GetComponent<engine::Text>();
            std::string label = own ? own->PlainText() : std::string();
            // Grows in step with controls, so one index serves both.
            labelled_.push_back(!label.empty());
            // Must be worked out before label is moved from on the next line. A control with no
            // text replaces the index from above, so texts further down name the inner control and
            // not the outer one.
            unlabelled = label.empty() ? controls.size() - 1 : kNoControl;
            controls.back()["label"] = std::move(label);
        }
        const std::size_t length = path.size();
        // Each child's segment is appended for its own walk and then cut off again: "Menu" becomes
        // "Menu/Play" and returns to "Menu" before the next sibling.
        for (const engine::Transform* child : object.transform().children()) {
            const engine::GameObject& next = child->gameObject();
            path.append("/").append(next.name());
            // One inactive object hides everything below it. The root's own state is left out
            // because ViewOf starts the walk with true.
            Walk(next, path, shown && next.activeSelf(), unlabelled);
            path.resize(length);
        }
    }

  private:
    std::vector<bool> labelled_;

    static const char* Kind(const engine::Selectable& control) {
        if (dynamic_cast<const engine::Toggle*>(&control)) return "Toggle";
        if (dynamic_cast<const engine::Slider*>(&control)) return "Slider";
        if (dynamic_cast<const engine::Button*>(&control)) return "Button";
        return "Selectable";
    }
};

json ViewOf(const engine::GameObject& root, bool current) {
    ScreenView view;
    std::string path = root.path();
    view.Walk(root, path, true, kNoControl);
    return json{{"path", root.path()},
                {"current", current},
                {"active", root.activeInHierarchy()},
                {"texts", std::move(view.texts)},
                {"controls", std::move(view.controls)}};
}

json Screens(const engine::Scene& scene) {
    const UIManager* ui = UIManager::Instance.Get();
    // Without a manager "present" is the only key, so scripts must test it first.
    if (!ui) return json{{"present", false}};
    json stack = json::array();
    // A stack entry without a screen becomes null and keeps its place, so positions still match
    // the stack, bottom first.
    for (const UIScreenHandler* screen : ui->ScreenStack())
        stack.push_back(screen ? json(ui->NameOf(screen)) : json());
    // The defaults carry the same keys as the real answer, so scripts can read them whether or not
    // a message box exists.
    json message{{"visible", false}, {"title", ""}, {"text", ""}, {"controls", json::array()}};
    if (const PopupMessageManager* box = ui->PopupMessageManager.Get()) {
        message = json{{"visible", box->visible()}, {"title", box->title()}, {"text", box->message()},
                       {"controls", ViewOf(box->gameObject(), false)["controls"]}};
    }
    json strip{{"visible", false}, {"text", ""}};
    const IngameScreenHandler* hud = ui->inGameScreen.Get();
    if (const IngamePopupMessage* s = hud ? hud->IngamePopupMessage.Get() : nullptr) {
        strip = json{{"visible", s->visible()}, {"text", s->text()}};
    }
    // Every screen under the manager, the developer screen (no field) among them, by the name
    // OpenScreen takes.
    const UIScreenHandler* current = ui->CurrentScreen();
    json all = json::object();
    // Stays null when no screen under the manager is the current one.
    json shown;
    for (const UIScreenHandler* screen : ui->gameObject().GetComponentsInChildren<UIScreenHandler>(true)) {
        json view = ViewOf(screen->gameObject(), screen == current);
        // This copy has to come before the move into all, which empties view.
        if (screen == current) shown = view;
        all[ui->NameOf(screen)] = std::move(view);
    }
    return json{{"present", true},
                {"current", ui->NameOf(current)},
                {"shown", std::move(shown)},
                {"all", std::move(all)},
                {"stack", stack},
                {"backscreen", ui->backscreenState()},
                {"message", message},
                {"strip", strip},
                {"cash_labels", LabelTexts<CashTextHandler>(scene)},
                {"completed_labels", LabelTexts<CompletedTextHandler>(scene)}};
}

}  // namespace

void RegisterScreensAutomation(engine::Scene& scene, engine::AutomationRegistry& registry) {
    // The callback holds the scene by reference, so the scene must outlive every use of this
    // section.
    registry.AddSection("screens", [&scene] { return Screens(scene); });
}

}  // namespace game
