#pragma once
// A text label on the canvas. The game sets and reads the string; the renderer draws runs() in the
// rectangle: aligned by alignment, wrapped at the rectangle's width when wrapping is on (else it
// overflows to the side), and with best fit shrunk or grown between bestFitMinSize and bestFitMaxSize
// to fit the rectangle. With richText on (the default) markup tags are parsed (see RichText.h).

#include "engine/scenedata/ComponentTypeFwd.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Text : public Graphic {
  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(ComponentType<Text>& type);

    enum class FontStyle : int { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

    Text() = default;
    explicit Text(std::string text) : text_(std::move(text)) {}

    // The string as set, markup included.
    const std::string& text() const { return text_; }
    void SetText(std::string text);
    // The string as shown: without its valid tags when richText is on.
    std::string PlainText() const;

    // Font pixels at canvas scale 1 (default 14); at least 1.
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    bool wrapping() const { return wrapping_; }
    void SetWrapping(bool on) { wrapping_ = on; }
    bool bestFit() const { return bestFit_; }
    int bestFitMinSize() const { return bestFitMinSize_; }
    int bestFitMaxSize() const { return bestFitMaxSize_; }
    // Turns best fit on or off with the sizes it may use; min is raised to 1 and max to min.
    void SetBestFit(bool on, int minSize = 10, int maxSize = 40);
    bool richText() const { return richText_; }
    void SetRichText(bool on);
    // Multiplier of the font's line height.
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }

    // The runs to draw, in the text's colour, size and style unless markup says otherwise; parsed once
    // per change of the text or its style. The colour of the runs excludes the tint (see drawColor()).
    const std::vector<TextRun>& runs() const;

  private:
    void Invalidate() { runsValid_ = false; }

    std::string text_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrapping_ = true;
    bool bestFit_ = false;
    int bestFitMinSize_ = 10;
    int bestFitMaxSize_ = 40;
    bool richText_ = true;
    float lineSpacing_ = 1.0f;
    mutable std::vector<TextRun> runs_;
    mutable bool runsValid_ = false;
    mutable glm::vec4 runsColor_{1.0f};
};
CD_ENUM(Text::FontStyle, Normal, Bold, Italic, BoldAndItalic)

}  // namespace engine
