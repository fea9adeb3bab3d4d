#pragma once
// The tints a Selectable gives its target graphic in each state (multiplied into the graphic's colour).

#include "engine/io/RecordFields.h"

#include <glm/vec4.hpp>

namespace engine {

struct ColorBlock {
    glm::vec4 normalColor{1.0f};
    glm::vec4 highlightedColor{0.961f, 0.961f, 0.961f, 1.0f};  // a pointer hovers over it
    glm::vec4 pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    glm::vec4 disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    // Scales the tint's colour channels (not alpha), 1..5 in practice.
    float colorMultiplier = 1.0f;
    bool operator==(const ColorBlock&) const = default;
};
CD_RECORD(ColorBlock, normalColor, highlightedColor, pressedColor, disabledColor, colorMultiplier)

}  // namespace engine
