/*
 * Stores the current keyboard as a scene service and routes input to it while it is visible. Only
 * Of creates the service; the other static calls look it up and do nothing, or return false, when
 * there is none.
 */
#include "engine/ui/TouchScreenKeyboardHost.h"

#include "engine/core/Scene.h"
#include "engine/ui/TouchScreenKeyboard.h"

namespace engine {

TouchScreenKeyboardHost& TouchScreenKeyboardHost::Of(Scene& scene) {
    if (auto* existing = scene.services().Get<TouchScreenKeyboardHost>()) return *existing;
    return scene.services().Emplace<TouchScreenKeyboardHost>();
}

bool TouchScreenKeyboardHost::AnyVisible(Scene& scene) {
    const auto* host = scene.services().Get<TouchScreenKeyboardHost>();
    return host && host->visible();
}

void TouchScreenKeyboardHost::ApplyInput(Scene& scene, Input& input) {
    auto* host = scene.services().Get<TouchScreenKeyboardHost>();
    if (TouchScreenKeyboard* keyboard = host ? host->visible() : nullptr) keyboard->ApplyInput(input);
}

void TouchScreenKeyboardHost::Show(std::shared_ptr<TouchScreenKeyboard> keyboard) {
    // Showing the current keyboard again must not make it lose focus to itself.
    if (current_ && current_ != keyboard) current_->LoseFocus();
    current_ = std::move(keyboard);
}

TouchScreenKeyboard* TouchScreenKeyboardHost::visible() const {
    // A closed keyboard stays in current_ until the next Show, so its status is checked here.
    return current_ && current_->active() ? current_.get() : nullptr;
}

}  // namespace engine
