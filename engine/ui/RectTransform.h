#pragma once
// The layout of a UI object: a rectangle placed in its parent's rectangle by anchors, a pivot, an
// anchored position and a size delta, then scaled and rotated by the object's Transform (local scale x/y
// and the rotation about z; position, z scale and other rotations are ignored).
//
// Coordinates (all y up, in canvas units; see Canvas.h for screen space):
// - local space: the object's own frame, origin at its pivot; rect() is given in it.
// - parent space: the parent's local space; the pivot sits at localPosition() there.
// - canvas space: origin at the bottom-left corner of the canvas (= of the screen).
// Anchors and pivot are fractions of a rectangle from its bottom-left corner: (0, 0) bottom-left,
// (1, 1) top-right, (0.5, 0.5) centre. A positive z rotation turns counter-clockwise on screen.
//
// The pivot's place in the parent: the anchor reference point, parent rect min + parent size *
// lerp(anchorMin, anchorMax, pivot), plus anchoredPosition. The size: (anchorMax - anchorMin) * parent
// size + sizeDelta. The object on a Canvas spans the whole canvas whatever its own values; a
// RectTransform without a RectTransform parent and without a Canvas is placed in a default canvas the
// size of the screen.
//
// Geometry is computed on demand from the parents, so it is always current (after a screen resize too).

#include "engine/core/Component.h"
#include "engine/scenedata/ComponentTypeFwd.h"
#include "engine/ui/Rect.h"

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include <array>
#include <optional>

namespace engine {

class Canvas;

class RectTransform final : public Component {
  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(ComponentType<RectTransform>& type);

    void OnEnable() override;
    void OnDisable() override;

    // --- Layout values ---

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    // The pivot's offset from the anchor reference point, canvas units.
    glm::vec2 anchoredPosition() const { return anchoredPosition_; }
    // The size beyond the anchors' span, canvas units (the plain size when both anchors are equal).
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(glm::vec2 anchor);
    void SetAnchorMax(glm::vec2 anchor);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 pivot);
    void SetAnchoredPosition(glm::vec2 position);
    void SetSizeDelta(glm::vec2 delta);

    // --- Conveniences ---

    // Sets sizeDelta so that rect() has this size (canvas units) in the parent's current rectangle.
    void SetSize(glm::vec2 size);
    // The same for one axis (0 = width, 1 = height).
    void SetSizeWithCurrentAnchors(int axis, float size);
    // A fixed-size element at one anchor point: both anchors at anchor, the pivot, the pivot's offset
    // from the anchor and the size, in canvas units.
    void Place(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size);
    // Spans the parent: anchors (0, 0)-(1, 1), no offsets.
    void FillParent();
    // The pivot in the parent's local space, canvas units; setting it changes anchoredPosition.
    glm::vec2 localPosition() const;
    void SetLocalPosition(glm::vec2 position);
    // The Transform's local scale x/y, and its rotation about z in degrees (counter-clockwise).
    glm::vec2 localScale() const;
    void SetLocalScale(glm::vec2 scale);
    float localRotation() const;
    void SetLocalRotation(float degrees);

    // --- Drawing only ---

    // A uniform scale about the rectangle's centre applied when the object and its children are drawn
    // (a control's press feedback, Selectable::pressedScale). rect(), the matrices, localScale and hit
    // tests ignore it, so a held press does not slip off the control and the scale game code gives the
    // object is never touched.
    float drawScale() const { return drawScale_; }
    void SetDrawScale(float scale) { drawScale_ = scale; }

    // --- Geometry ---

    // The rectangle in local space: origin at the pivot, so x = -pivot.x * width.
    Rect rect() const;
    // Maps local points to the parent's local space / to canvas space (2D affine, column vectors).
    glm::mat3 LocalToParentMatrix() const;
    glm::mat3 LocalToCanvasMatrix() const;
    // The rectangle's corners in canvas space: bottom-left, top-left, top-right, bottom-right of rect()
    // (after a rotation or a mirroring scale they need not be in that order on screen).
    std::array<glm::vec2, 4> CanvasCorners() const;
    // The canvas-space bounding box of the corners, canvas units (bottom-left origin).
    Rect CanvasRect() const;
    Rect WorldRect() const { return CanvasRect(); }
    // The same box in screen pixels: x, y is its top-left corner, y down.
    Rect ScreenRect() const;
    // The pivot in canvas units / in screen pixels.
    glm::vec2 CanvasPosition() const;
    glm::vec2 ScreenPosition() const;
    // Whether a screen point (pixels, top-left origin) falls inside the rectangle, rotation included;
    // false while the rectangle has no area (a zero scale).
    bool ContainsScreenPoint(glm::vec2 screen) const;
    // A screen point in local space; none while the rectangle has no area.
    std::optional<glm::vec2> ScreenToLocalPoint(glm::vec2 screen) const;
    // The canvas this object is drawn on (the Canvas on its root), or null.
    Canvas* canvas() const;
    // The parent's RectTransform, or null.
    RectTransform* parentRect() const;
    // Whether this is the RectTransform of a Canvas object.
    bool isCanvasRoot() const;

    // A rectangle with the matrix to canvas space. Frame(parentFrame) computes this object's frame from
    // its parent's without walking up again (the draw-list walk goes top-down).
    struct Frame {
        Rect rect;
        glm::mat3 toCanvas{1.0f};
        // rect's corners in canvas space: bottom-left, top-left, top-right, bottom-right of rect.
        std::array<glm::vec2, 4> CanvasCorners() const;
        // Their bounding box, canvas units.
        Rect CanvasBox() const;
    };
    Frame frame() const;
    Frame ComputeFrame(const Frame& parent) const;
    // ScreenToLocalPoint with this object's frame already at hand.
    std::optional<glm::vec2> ScreenToLocalPoint(glm::vec2 screen, const Frame& frame) const;

  private:
    friend class LayoutGroup;
    // Layout groups place their children without marking layouts dirty: the rebuild covers them.
    void SetDriven(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 anchoredPosition, glm::vec2 sizeDelta);
    // The frame the parent provides: the parent's, or the default canvas for an orphan.
    Frame ParentFrame() const;
    glm::vec2 LocalPositionIn(const Rect& parentRect) const;
    glm::vec2 SizeIn(const Rect& parentRect) const;
    // Rotation and scale, without the translation.
    glm::mat3 LinearPart() const;
    // Screen pixels per canvas unit and the screen height, for the screen conversions.
    glm::vec2 ScreenMetrics() const;
    // Stores value in field and marks the layout dirty, unless nothing changed.
    void Set(glm::vec2& field, glm::vec2 value);
    void Changed();

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
    float drawScale_ = 1.0f;
};

}  // namespace engine
