#pragma once
// Lays out the runs of a UI text in its rectangle: words wrapped at the width (when wrapping is on),
// lines aligned by the text anchor, best fit choosing the largest size that fits. Works in pixels with
// the origin at the rectangle's top-left corner, y down; the UI renderer maps the result to the screen.

#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace engine {

class FontAtlas;
class FontLibrary;

struct TextLayoutParams {
    glm::vec2 box{0.0f};         // rectangle size in pixels
    float pixelsPerUnit = 1.0f;  // run sizes are canvas units; this makes them pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
    bool bestFit = false;
    int baseSize = 14;  // the text's own size; best fit scales every run by candidate / baseSize
    int bestFitMin = 10;
    int bestFitMax = 40;
};

struct PlacedGlyph {
    glm::vec2 min{0.0f};  // pixels from the box's top-left corner
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    glm::vec4 color{1.0f};
    const FontAtlas* atlas = nullptr;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    glm::vec2 extent{0.0f};  // width of the widest line and height of all lines, pixels
    int lineCount = 0;
    int fontSize = 0;  // the base size used (best fit's choice)
};

// The atlas pixel size a run of `size` canvas units is drawn at.
int TextPixelSize(int size, float scale, float pixelsPerUnit);

TextLayoutResult LayoutText(const std::vector<TextRun>& runs, const TextLayoutParams& params,
                            FontLibrary& fonts);

// The next code point of UTF-8 text at i (advancing i); U+FFFD for a malformed sequence.
std::uint32_t NextCodepoint(const std::string& text, std::size_t& i);

}  // namespace engine
