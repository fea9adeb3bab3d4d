/*
 * Builds a JSON snapshot of the UI for automation scripts. RegisterScreensAutomation stores a
 * callback under the section "screens"; each run of it reads the live UIManager, the message box
 * and the in-game strip, then walks the scene for label texts, so nothing is cached between reads.
 * Without a UIManager the snapshot holds nothing but present = false.
 */
#include "game/ui/ScreensAutomation.h"

#include "engine/automation/AutomationRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/ui/CashTextHandler.h"
#include "game/ui/CompletedTextHandler.h"
#include "game/ui/IngamePopupMessage.h"
#include "game/ui/IngameScreenHandler.h"
#include "game/ui/PopupMessageManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreenHandler.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {

using nlohmann::json;

// The texts of every live label with component T, in scene order.
template <class T>
json LabelTexts(const engine::Scene& scene) {
    json texts = json::array();
    for (const engine::GameObject* root : scene.Roots()) {
        for (const T* label : root->GetComponentsInChildren<T>(true)) {
            // A label whose object has no Text adds no entry, so an index in the array is not
            // necessarily the index of the label. The template keyword is needed because the type
            // of label depends on T.
            if (const auto* text = label->template GetComponent<engine::Text>())
                texts.push_back(text->text());
        }
    }
    return texts;
}

json Screens(const engine::Scene& scene) {
    const UIManager* ui = UIManager::Instance.Get();
    if (!ui) return json{{"present", false}};
    json stack = json::array();
    // A null entry is written as JSON null instead of being skipped, so the array keeps the depth
    // and positions of the real stack.
    for (const UIScreenHandler* screen : ui->ScreenStack())
        stack.push_back(screen ? json(ui->NameOf(screen)) : json());
    // Defaults with the same keys as the filled object, so a script can read message.text whether
    // or not a box exists.
    json message{{"visible", false}, {"title", ""}, {"text", ""}};
    if (const PopupMessageManager* box = ui->PopupMessageManager.Get()) {
        message = json{{"visible", box->visible()}, {"title", box->title()}, {"text", box->message()}};
    }
    json strip{{"visible", false}, {"text", ""}};
    const IngameScreenHandler* hud = ui->inGameScreen.Get();
    if (const IngamePopupMessage* s = hud ? hud->IngamePopupMessage.Get() : nullptr) {
        strip = json{{"visible", s->visible()}, {"text", s->text()}};
    }
    return json{{"present", true},
                {"current", ui->NameOf(ui->CurrentScreen())},
                {"stack", stack},
                {"backscreen", ui->backscreenState()},
                {"message", message},
                {"strip", strip},
                {"cash_labels", LabelTexts<CashTextHandler>(scene)},
                {"completed_labels", LabelTexts<CompletedTextHandler>(scene)}};
}

}  // namespace

void RegisterScreensAutomation(engine::Scene& scene, engine::AutomationRegistry& registry) {
    // The callback holds the scene by reference and runs later, so the scene must outlive every
    // read of this section.
    registry.AddSection("screens", [&scene] { return Screens(scene); });
}

}  // namespace game
