/*
 * Each frame takes the last entry of the device's active toasts, copies its words into the label
 * and shows or hides the card to match, so no toast state is kept here.
 */
#include "game/platform/ToastView.h"

#include "engine/core/Scene.h"
#include "engine/scenedata/ComponentType.h"
#include "sdk/android/AndroidHost.h"

namespace game {

void ToastView::Update() {
    engine::GameObject* shown = card.Get();
    if (!shown) return;
    const auto* host = scene().services().Get<sdk::AndroidHost>();
    const auto toasts = host ? host->device().ActiveToasts() : std::vector<sdk::Toast>{};
    if (toasts.empty()) {
        if (shown->activeSelf()) shown->SetActive(false);
        return;
    }
    // The text is set only when the words differ.
    if (engine::Text* text = label.Get(); text && text->text() != toasts.back().text)
        text->SetText(toasts.back().text);
    if (!shown->activeSelf()) shown->SetActive(true);
}

CD_REGISTER_COMPONENT(ToastView);

}  // namespace game
