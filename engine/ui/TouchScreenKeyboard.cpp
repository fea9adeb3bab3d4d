/*
 * Holds the text and status of one keyboard request. Typing passes through TypeText, which filters
 * newlines, and SetText, which applies the character limit; limits and lengths count UTF-8 code
 * points, so cuts never fall inside an encoded character. Visible is the only status that can
 * change: the first submit, cancel or loss of focus is final, and later typing is ignored.
 */
#include "engine/ui/TouchScreenKeyboard.h"

#include "engine/input/Input.h"
#include "engine/ui/TouchScreenKeyboardHost.h"

#include <algorithm>

namespace engine {

namespace {

// UTF-8 continuation bytes have the top bits 10. In the pair C3 A9, C3 masks to C0 and starts a
// character, while A9 masks to 80 and continues it.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

std::size_t CodePoints(std::string_view s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return !IsContinuation(c); }));
}

// The byte length of the first `limit` code points of s.
std::size_t PrefixBytes(std::string_view s, std::size_t limit) {
    std::size_t points = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The count advances only on bytes that start a code point, so the result lies on a
        // boundary. For the bytes 61 C3 A9 62 and a limit of 2 it is 3, just before 62.
        if (!IsContinuation(s[i]) && points++ == limit) return i;
    }
    return s.size();
}

}  // namespace

std::string_view KeyboardStatusName(TouchScreenKeyboard::Status status) {
    switch (status) {
        case TouchScreenKeyboard::Status::Visible:
            return "Visible";
        case TouchScreenKeyboard::Status::Done:
            return "Done";
        case TouchScreenKeyboard::Status::Canceled:
            return "Canceled";
        case TouchScreenKeyboard::Status::LostFocus:
            return "LostFocus";
    }
    return "?";
}

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(Scene& scene, std::string text, Type type,
                                                               bool autocorrection, bool multiline,
                                                               bool secure, bool alert,
                                                               std::string placeholder, int characterLimit) {
    // Filled by position, so the arguments must follow the member order of Options; two swapped
    // flags would still compile.
    Options options{type, autocorrection, multiline, secure, alert, std::move(placeholder), characterLimit};
    auto keyboard = std::make_shared<TouchScreenKeyboard>(std::move(text), std::move(options));
    // The host shares ownership, so the keyboard stays up even if the caller drops the handle.
    TouchScreenKeyboardHost::Of(scene).Show(keyboard);
    return keyboard;
}

TouchScreenKeyboard::TouchScreenKeyboard(std::string text, Options options) : options_(std::move(options)) {
    // A negative limit means none. This comes before SetText, which reads the limit.
    if (options_.characterLimit < 0) options_.characterLimit = 0;
    SetText(std::move(text));
}

// Works in any status, unlike TypeText, so the game can still change the text of a closed
// keyboard.
void TouchScreenKeyboard::SetText(std::string text) {
    if (options_.characterLimit > 0)
        text.resize(PrefixBytes(text, static_cast<std::size_t>(options_.characterLimit)));
    text_ = std::move(text);
}

std::size_t TouchScreenKeyboard::length() const {
    return CodePoints(text_);
}

std::string TouchScreenKeyboard::displayText(std::string_view maskSymbol, int maxCharacters) const {
    const std::size_t count = length();
    std::size_t shown = count;
    std::string out;
    if (maxCharacters > 0 && count > static_cast<std::size_t>(maxCharacters)) {
        // One place goes to the ellipsis: six characters with a maximum of 4 show the ellipsis and
        // the last three. A maximum of 1 shows the ellipsis alone.
        shown = static_cast<std::size_t>(maxCharacters) - 1;
        out = "\u2026";
    }
    if (options_.secure) {
        for (std::size_t i = 0; i < shown; ++i) out += maskSymbol;
    } else {
        // Skips the code points that are not shown, or none when the whole text fits.
        out += std::string_view(text_).substr(PrefixBytes(text_, count - shown));
    }
    return out;
}

void TouchScreenKeyboard::TypeText(std::string_view utf8) {
    if (status_ != Status::Visible) return;
    std::string typed;
    for (char c : utf8) {
        if ((c == '\n' || c == '\r') && !options_.multiline) continue;
        typed += c;
    }
    // Existing text is kept and the new end is cut: with a limit of 5, "abcd" plus "xyz" gives
    // "abcdx".
    SetText(text_ + typed);
}

void TouchScreenKeyboard::Backspace() {
    if (status_ != Status::Visible || text_.empty()) return;
    // Steps back to the byte that starts the last character, so a character of several bytes goes
    // as a whole.
    std::size_t end = text_.size() - 1;
    while (end > 0 && IsContinuation(text_[end])) --end;
    text_.resize(end);
}

void TouchScreenKeyboard::Submit() {
    if (status_ == Status::Visible) status_ = Status::Done;
}

void TouchScreenKeyboard::Cancel() {
    if (status_ == Status::Visible) status_ = Status::Canceled;
}

void TouchScreenKeyboard::LoseFocus() {
    if (status_ == Status::Visible) status_ = Status::LostFocus;
}

void TouchScreenKeyboard::ApplyInput(Input& input) {
    if (status_ != Status::Visible) return;
    // Text is taken before the keys, so letters typed in the same frame as Enter are part of the
    // submitted entry.
    TypeText(input.text());
    if (input.GetKeyDown(Key::Backspace)) Backspace();
    // Enter wins when both keys go down in one frame; Back is then neither handled nor consumed.
    if (input.GetKeyDown(Key::Enter)) {
        input.ConsumeKeyDown(Key::Enter);
        Submit();
    } else if (input.GetKeyDown(Key::Back)) {
        input.ConsumeKeyDown(Key::Back);
        Cancel();
    }
}

}  // namespace engine
