#pragma once
// The on-screen keyboard as the game sees it: opened with a request, it shows (status Visible) until the
// player confirms (Done), dismisses it (Canceled) or another keyboard takes its place (LostFocus). The
// game polls status() and text(). In a window TouchScreenKeyboardView draws the visible keyboard as a
// prompt: its text masked for secure input, or its placeholder when empty, with OK and Cancel.
//
// Typing comes from the platform: on desktop the EventSystem hands the frame's typed text, Backspace,
// Enter (submit) and Back (cancel) of engine::Input to the visible keyboard; automation calls TypeText,
// Submit and Cancel. One keyboard is visible at a time per scene. Main thread only.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Input;
class Scene;

class TouchScreenKeyboard {
  public:
    enum class Status : int { Visible = 0, Done = 1, Canceled = 2, LostFocus = 3 };
    // The layout asked for; a hint for the drawn keyboard, typing is not filtered by it.
    enum class Type : int {
        Default = 0,
        ASCIICapable = 1,
        NumbersAndPunctuation = 2,
        URL = 3,
        NumberPad = 4,
        PhonePad = 5,
        NamePhonePad = 6,
        EmailAddress = 7,
        Social = 8,
        Search = 9,
        DecimalPad = 10,
    };

    struct Options {
        Type type = Type::Default;
        bool autocorrection = true;
        bool multiline = false;
        bool secure = false;  // masked input (passwords)
        bool alert = false;
        std::string placeholder;
        int characterLimit = 0;  // characters (UTF-8 code points); 0 = no limit
    };

    // Opens a keyboard on the scene with initial text; a keyboard still visible there loses focus.
    // The handle stays valid (and keeps its final status and text) for as long as the caller keeps it.
    static std::shared_ptr<TouchScreenKeyboard> Open(Scene& scene, std::string text,
                                                     Type type = Type::Default, bool autocorrection = true,
                                                     bool multiline = false, bool secure = false,
                                                     bool alert = false, std::string placeholder = {},
                                                     int characterLimit = 0);

    TouchScreenKeyboard(std::string text, Options options);

    // The typed text (unmasked).
    const std::string& text() const { return text_; }
    // Characters typed (UTF-8 code points).
    std::size_t length() const;
    // Replaces the text, cut to the character limit.
    void SetText(std::string text);
    // The text as shown: one '*' per character when secure.
    std::string displayText() const { return displayText("*"); }
    // The same with maskSymbol for each secure character and, when maxCharacters is above 0 and the text
    // is longer, only its last maxCharacters - 1 characters after an ellipsis (a field shows the end,
    // where the typing is).
    std::string displayText(std::string_view maskSymbol, int maxCharacters = 0) const;
    Status status() const { return status_; }
    // Whether it is shown (status Visible). To show a closed keyboard again, open a new one.
    bool active() const { return status_ == Status::Visible; }
    const Options& options() const { return options_; }
    bool secure() const { return options_.secure; }

    // Feeding, while visible (ignored otherwise): typed UTF-8 text (newlines only when multiline; nothing
    // beyond the character limit), one character deleted, the entry confirmed or dismissed.
    void TypeText(std::string_view utf8);
    void Backspace();
    void Submit();
    void Cancel();
    // Hides it without an answer (another keyboard took the screen, or the game closes it).
    void LoseFocus();

    // Desktop typing from the frame's input; takes Enter and Back (ConsumeKeyDown) so the game does not
    // also act on them.
    void ApplyInput(Input& input);

  private:
    std::string text_;
    Options options_;
    Status status_ = Status::Visible;
};

// "Visible", "Done", "Canceled", "LostFocus".
std::string_view KeyboardStatusName(TouchScreenKeyboard::Status status);

}  // namespace engine
