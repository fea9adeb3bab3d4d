#pragma once
// The root of a user interface: a screen-space overlay that scales a reference resolution to the screen.
//
// Canvas space: canvas units, origin at the bottom-left corner of the screen, x to the right, y up.
// One canvas unit is scaleFactor() screen pixels. Screen space (engine::Input): pixels, origin at the
// top-left corner, y down. The canvas is as big as the screen: size() = screen size / scaleFactor().
//
// Scaling matches width or height on a log scale, as a game engine's canvas scaler does:
//   scaleFactor = 2 ^ lerp(log2(screenW / refW), log2(screenH / refH), matchWidthOrHeight)
// so 0 keeps the reference width, 1 the reference height and 0.5 (the default) balances both.
//
// A Canvas goes on a root object (one without a parent); its RectTransform (added if missing) spans the
// canvas. Canvases are drawn and hit-tested in sortOrder (higher on top; equal orders by creation).
// The screen size comes from the scene's engine::Input, or 1920x1080 when the scene has none.

#include "engine/core/Component.h"
#include "engine/scenedata/ComponentTypeFwd.h"

#include <glm/vec2.hpp>

namespace engine {

class Canvas final : public Component {
  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(ComponentType<Canvas>& type);

    void Awake() override;

    glm::vec2 referenceResolution() const { return referenceResolution_; }
    // Canvas units the design was made for; both components must be positive (others are ignored).
    void SetReferenceResolution(glm::vec2 resolution);
    float matchWidthOrHeight() const { return match_; }
    // 0 = match width, 1 = match height; clamped to [0, 1].
    void SetMatchWidthOrHeight(float match);
    int sortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas size in canvas units.
    glm::vec2 size() const;
    // The screen size in pixels.
    glm::vec2 screenSize() const;

    // Screen pixels (top-left origin, y down) to canvas units (bottom-left origin, y up), and back.
    glm::vec2 ScreenToCanvas(glm::vec2 screen) const;
    glm::vec2 CanvasToScreen(glm::vec2 canvas) const;

    // The scale for a screen size, a reference resolution and a match value (formula above).
    static float ScaleFactorFor(glm::vec2 screen, glm::vec2 reference, float match);

  private:
    glm::vec2 referenceResolution_{1920.0f, 1080.0f};
    float match_ = 0.5f;
    int sortOrder_ = 0;
};

}  // namespace engine
