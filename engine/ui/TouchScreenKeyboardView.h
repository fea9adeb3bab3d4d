#pragma once
// Draws the scene's visible on-screen keyboard as a modal prompt: while a keyboard is visible it shows
// its prompt object (a backdrop that takes every touch, a card with the entry and OK / Cancel), writes the
// typed text into the entry (one mask symbol a character when secure; when it outgrows the field only its
// last characters, pinned to the right edge; a blinking caret) and shows the placeholder while nothing is
// typed; otherwise the prompt is hidden. The prompt's buttons bind to Submit and Cancel. Put it on the
// root of a canvas drawn above everything else; the template that carries it names its parts.

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"
#include "engine/ui/TextAnchor.h"

#include <string>

namespace engine {

class GameObject;
class Text;
class TouchScreenKeyboard;

class TouchScreenKeyboardView final : public Component {
  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(ComponentType<TouchScreenKeyboardView>& type);

    // Shown while a keyboard is visible, hidden otherwise.
    Weak<GameObject> prompt;
    // The typed text and caret; the placeholder, shown only while nothing is typed.
    Weak<Text> entry;
    Weak<Text> placeholder;
    // What a character of secure text shows as.
    std::string maskSymbol = "\u2022";
    std::string caret = "|";
    // Seconds the caret is shown, then hidden, in turn (real time, so a paused game still blinks); 0 keeps
    // it shown. Typing shows it again at once.
    float caretBlinkSeconds = 0.5f;
    // Characters the entry shows at most; longer text shows its end after an ellipsis. 0: all of it.
    int shownCharacters = 24;

    void Awake() override;
    // Late, so a keyboard opened or closed during the frame's updates is already drawn as it is.
    void LateUpdate() override;

    // The prompt's OK and Cancel: confirm or dismiss the visible keyboard (nothing when none is).
    void Submit();
    void Cancel();

  private:
    void Refresh();

    // The keyboard last drawn and its text then, so a new keyboard or a keystroke restarts the blink.
    // (Not a field: a secure keyboard's text must not show in inspect.)
    const TouchScreenKeyboard* shown_ = nullptr;
    std::string shownText_;
    double blinkStart_ = 0.0;
    // The entry's own alignment, used while its text fits.
    TextAnchor alignment_ = TextAnchor::MiddleLeft;

  public:
    CD_FIELDS(TouchScreenKeyboardView, prompt, entry, placeholder, maskSymbol, caret, caretBlinkSeconds,
              shownCharacters)
};

}  // namespace engine
