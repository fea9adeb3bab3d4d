/*
 * Mirrors the scene's visible keyboard into the prompt's objects by polling. Refresh runs on
 * Awake, each LateUpdate and after Submit or Cancel; it finds the keyboard through the host, shows
 * or hides the prompt, then writes the entry and the placeholder. It keeps the last keyboard and
 * text only to time the caret.
 */
#include "engine/ui/TouchScreenKeyboardView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchScreenKeyboard.h"
#include "engine/ui/TouchScreenKeyboardHost.h"

#include <cmath>

namespace engine {

namespace {

TouchScreenKeyboard* VisibleKeyboard(Scene& scene) {
    // Looked up with Get, so drawing does not create a host in a scene that never opened a
    // keyboard.
    auto* host = scene.services().Get<TouchScreenKeyboardHost>();
    return host ? host->visible() : nullptr;
}

void SetActive(GameObject* object, bool active) {
    // Refresh runs every frame, so the object is touched only when its state differs.
    if (object && object->activeSelf() != active) object->SetActive(active);
}

void SetText(Text* text, const std::string& value) {
    if (text && text->text() != value) text->SetText(value);
}

// The alignment on the same line, at the right edge.
TextAnchor RightOf(TextAnchor alignment) {
    // Integer division gives the start of the row and 2 is its right column: MiddleLeft, 3,
    // becomes 3 / 3 * 3 + 2 = 5, MiddleRight.
    return static_cast<TextAnchor>(static_cast<int>(alignment) / 3 * 3 + 2);
}

}  // namespace

void TouchScreenKeyboardView::Awake() {
    if (!prompt) Log::Error("TouchScreenKeyboardView on '{}': no prompt to show", gameObject().path());
    if (!entry) Log::Error("TouchScreenKeyboardView on '{}': no entry to type into", gameObject().path());
    // Read before the first Refresh, which may pin the entry to the right and so overwrite its own
    // alignment.
    if (const Text* shown = entry.Get()) alignment_ = shown->alignment();
    Refresh();
}

void TouchScreenKeyboardView::LateUpdate() {
    Refresh();
}

void TouchScreenKeyboardView::Refresh() {
    const TouchScreenKeyboard* keyboard = VisibleKeyboard(scene());
    SetActive(prompt.Get(), keyboard != nullptr);
    if (!keyboard) {
        // Forgotten so that the next keyboard restarts the blink, even one at the same address
        // with the same text. The pointer is only compared, never followed.
        shown_ = nullptr;
        return;
    }
    const double now = time().realtimeSinceStartup();
    if (keyboard != shown_ || keyboard->text() != shownText_) {
        shown_ = keyboard;
        shownText_ = keyboard->text();
        blinkStart_ = now;
    }
    // Even periods show the caret and odd ones hide it. At 0.5 seconds a period, 0.7 seconds after
    // a keystroke gives floor(1.4) = 1, hidden; 1.2 gives 2, shown. The first test also keeps zero
    // out of the division.
    const bool caretOn = caretBlinkSeconds <= 0.0f ||
                         static_cast<long long>(std::floor((now - blinkStart_) / caretBlinkSeconds)) % 2 == 0;
    if (Text* shown = entry.Get()) {
        // Cut text is pinned to the right edge, so the caret stays in view however wide the characters are
        // and the field's mask clips the start instead; the blinking caret's place is kept by a space so
        // the text does not shift as it blinks.
        const bool cut =
            shownCharacters > 0 && keyboard->length() > static_cast<std::size_t>(shownCharacters);
        SetText(shown, keyboard->displayText(maskSymbol, shownCharacters) + (caretOn ? caret : " "));
        // Uses the same condition as displayText, so the ellipsis and the right alignment come and
        // go together.
        shown->SetAlignment(cut ? RightOf(alignment_) : alignment_);
    }
    if (Text* hint = placeholder.Get()) {
        SetText(hint, keyboard->options().placeholder);
        // Follows the keyboard's text, since the entry holds a caret or a space even when nothing
        // is typed.
        SetActive(&hint->gameObject(), keyboard->text().empty());
    }
}

void TouchScreenKeyboardView::Submit() {
    if (TouchScreenKeyboard* keyboard = VisibleKeyboard(scene())) keyboard->Submit();
    // Hides the prompt at once instead of at the next LateUpdate.
    Refresh();
}

void TouchScreenKeyboardView::Cancel() {
    if (TouchScreenKeyboard* keyboard = VisibleKeyboard(scene())) keyboard->Cancel();
    Refresh();
}

CD_REGISTER_COMPONENT(TouchScreenKeyboardView);

void TouchScreenKeyboardView::Describe(ComponentType<TouchScreenKeyboardView>& type) {
    type.Operation("Submit", &TouchScreenKeyboardView::Submit)
        .Operation("Cancel", &TouchScreenKeyboardView::Cancel);
}

}  // namespace engine
