/*
 * Derives the canvas scale and size on demand from the current screen size, the reference
 * resolution and the match value. Nothing is cached, so a new screen size takes effect at the next
 * call. scaleFactor feeds size and both point conversions, which undo each other as long as the
 * screen size stays the same.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
    if (gameObject().parent())
        Log::Warning("Canvas on '{}' is not on a root object: it is neither drawn nor hit-tested",
                     gameObject().path());
}

void Canvas::SetReferenceResolution(glm::vec2 resolution) {
    // A zero or negative component would break the division and the logarithm in ScaleFactorFor,
    // so the previous value stays.
    if (resolution.x > 0.0f && resolution.y > 0.0f) referenceResolution_ = resolution;
}

void Canvas::SetMatchWidthOrHeight(float match) {
    match_ = Clamp01(match);
}

float Canvas::ScaleFactorFor(glm::vec2 screen, glm::vec2 reference, float match) {
    // Blending logarithms lets opposite ratios cancel: a 3840x540 screen against 1920x1080 gives 1
    // and -1, so a match of 0.5 yields 2^0 = 1.
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    return std::exp2(LerpUnclamped(logWidth, logHeight, Clamp01(match)));
}

glm::vec2 Canvas::screenSize() const {
    if (const Input* input = scene().GetSystem<Input>())
        return {static_cast<float>(input->screenWidth()), static_cast<float>(input->screenHeight())};
    return {1920.0f, 1080.0f};
}

float Canvas::scaleFactor() const {
    return ScaleFactorFor(screenSize(), referenceResolution_, match_);
}

glm::vec2 Canvas::size() const {
    return screenSize() / scaleFactor();
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 screen) const {
    const glm::vec2 pixels = screenSize();
    // The flip is done in pixels, before the division: with scale 2 on a screen 2160 high, y 160
    // becomes 2000, then 1000 units.
    return glm::vec2(screen.x, pixels.y - screen.y) / scaleFactor();
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 canvas) const {
    const glm::vec2 scaled = canvas * scaleFactor();
    return {scaled.x, screenSize().y - scaled.y};
}

CD_REGISTER_COMPONENT(Canvas);

void Canvas::Describe(ComponentType<Canvas>& type) {
    type.Property("referenceResolution", &Canvas::referenceResolution, &Canvas::SetReferenceResolution)
        .Property("matchWidthOrHeight", &Canvas::matchWidthOrHeight, &Canvas::SetMatchWidthOrHeight)
        .Property("sortOrder", &Canvas::sortOrder, &Canvas::SetSortOrder)
        .ReadOnly("scaleFactor", &Canvas::scaleFactor);
}

}  // namespace engine
