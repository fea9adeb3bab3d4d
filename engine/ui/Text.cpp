/*
 * Turns a label's string and style into a list of styled runs. Setters whose values enter the runs
 * mark the cached list stale, and the next runs() call rebuilds it; PlainText() reads the same
 * list when markup is on. Best fit does not enter the runs, so SetBestFit leaves the cache alone.
 */
#include "engine/ui/Text.h"
#include "engine/scenedata/ComponentType.h"

#include <algorithm>

namespace engine {

void Text::SetText(std::string text) {
    // Setting the same string again keeps the cached runs, so it costs a comparison and no new
    // parse.
    if (text_ == text) return;
    text_ = std::move(text);
    Invalidate();
}

std::string Text::PlainText() const {
    if (!richText_) return text_;
    std::string out;
    for (const TextRun& run : runs()) out += run.text;
    return out;
}

void Text::SetFontSize(int size) {
    fontSize_ = std::max(1, size);
    Invalidate();
}

void Text::SetFontStyle(FontStyle style) {
    fontStyle_ = style;
    Invalidate();
}

void Text::SetBestFit(bool on, int minSize, int maxSize) {
    bestFit_ = on;
    bestFitMinSize_ = std::max(1, minSize);
    // Clamped against the minimum already raised above, so the order matters: sizes 0 and -5
    // become 1 and 1.
    bestFitMaxSize_ = std::max(bestFitMinSize_, maxSize);
}

void Text::SetRichText(bool on) {
    richText_ = on;
    Invalidate();
}

// Const, yet it rewrites the mutable cache: the returned reference shows new contents once a call
// follows a change.
const std::vector<TextRun>& Text::runs() const {
    // The colour can change without a setter call of ours (Graphic::SetColor), so compare it.
    if (runsValid_ && runsColor_ == color()) return runs_;
    TextStyle base;
    base.color = color();
    base.bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
    base.italic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic;
    base.size = fontSize_;
    if (richText_) {
        runs_ = ParseRichText(text_, base);
    } else {
        runs_.clear();
        // An empty string gives an empty list, not one run without text.
        if (!text_.empty()) runs_.push_back(TextRun{text_, base.color, base.bold, base.italic, base.size});
    }
    runsValid_ = true;
    runsColor_ = color();
    return runs_;
}

CD_REGISTER_COMPONENT(Text, Graphic);

void Text::Describe(ComponentType<Text>& type) {
    // Each best fit property passes the other two values through SetBestFit, so one can move
    // another: a minimum of 50 set while the maximum is 40 raises the maximum to 50.
    type.Property("text", &Text::text, &Text::SetText)
        .Property("fontSize", &Text::fontSize, &Text::SetFontSize)
        .Property("fontStyle", &Text::fontStyle, &Text::SetFontStyle)
        .Property("alignment", &Text::alignment, &Text::SetAlignment)
        .Property("wrapping", &Text::wrapping, &Text::SetWrapping)
        .Property("bestFit", &Text::bestFit,
                  [](Text& t, bool on) { t.SetBestFit(on, t.bestFitMinSize(), t.bestFitMaxSize()); })
        .Property("bestFitMinSize", &Text::bestFitMinSize,
                  [](Text& t, int size) { t.SetBestFit(t.bestFit(), size, t.bestFitMaxSize()); })
        .Property("bestFitMaxSize", &Text::bestFitMaxSize,
                  [](Text& t, int size) { t.SetBestFit(t.bestFit(), t.bestFitMinSize(), size); })
        .Property("richText", &Text::richText, &Text::SetRichText)
        .Property("lineSpacing", &Text::lineSpacing, &Text::SetLineSpacing)
        .Operation("SetText", &Text::SetText);
}

}  // namespace engine
