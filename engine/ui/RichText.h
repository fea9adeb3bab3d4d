#pragma once
// Rich-text markup of UI texts, parsed into runs of one style for the renderer.
//
// Tags: <b>...</b>, <i>...</i>, <size=N>...</size> (N a positive integer, font pixels) and
// <color=V>...</color> with V = #RRGGBB, #RRGGBBAA (hex, either case) or a lower-case name: aqua, black,
// blue, brown, cyan, darkblue, fuchsia, green, grey, lightblue, lime, magenta, maroon, navy, olive,
// orange, purple, red, silver, teal, white, yellow (V may be in double quotes). Tag names are lower case.
// Tags nest; a closing tag must close the innermost open one. Anything else is text: unknown tags, tags
// with a bad value, and tags left unbalanced (a tag never closed, a close without its opening) are shown
// literally, as a game engine shows them. A colour tag replaces the run colour, alpha included.

#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextStyle {
    glm::vec4 color{1.0f};
    bool bold = false;
    bool italic = false;
    int size = 14;
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string text;
    glm::vec4 color{1.0f};
    bool bold = false;
    bool italic = false;
    int size = 14;
    bool operator==(const TextRun&) const = default;
};

// The runs of text in order; neighbouring runs of the same style are merged, and empty text gives none.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base = {});
// The text with every valid tag pair removed (what the runs spell out together).
std::string StripRichText(std::string_view text);
// A colour value of a <color> tag (without quotes); none when it is not one.
std::optional<glm::vec4> ParseRichTextColor(std::string_view value);

}  // namespace engine
