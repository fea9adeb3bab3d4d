#pragma once
// Scrolls a content rectangle inside a viewport by dragging, for lists that outgrow the screen: the level
// select's grid of buttons, the garage's strip of vehicles. Set it up as
//   ScrollRect object (the viewport by default), with a RectMask and an Image (clear is fine) so drags
//   between the items land
//     Content: a child anchored at the viewport's top-left (or left) edge, sized by a layout group and a
//              ContentSizeFitter
// The content must be a child of the viewport, or neither scaled nor rotated relative to it.
//
// A drag (the EventSystem's begin/drag/end events, also from a press that started on a button inside,
// which then gets no click) moves the content's anchoredPosition with the pointer on the enabled axes.
// The bounds keep the viewport covered by the content: Clamped stops at the edges, Elastic lets the
// content be pulled past them against growing resistance and springs back within about `elasticity`
// seconds once let go, Unrestricted lets it go anywhere. Content smaller than the viewport rests where
// its pivot puts it (a top-pivoted list at the top). With inertia the content coasts on after a drag
// at the drag's speed, which falls to decelerationRate of itself each second. Movement runs on real time
// (unscaled), so lists still scroll in a paused game.
//
// The normalised position is 0..1 per axis: x = 0 shows the content's left edge, 1 its right edge;
// y = 0 its bottom, 1 its top. Geometry is read when needed, so call after the layout has run (the
// frame after building a list, or LayoutRebuilder::ForceRebuildLayoutImmediate on the content).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>

namespace engine {

class RectTransform;

class ScrollRect final : public Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(ComponentType<ScrollRect>& type);

    enum class MovementType : int { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    // Which axes scroll.
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds the content takes to spring back inside the bounds (Elastic).
    float elasticity = 0.1f;
    bool inertia = true;
    // The fraction of the coasting speed left after one second, 0..1 (0 stops at once).
    float decelerationRate = 0.135f;

    // The normalised position, whenever it changes.
    Event<glm::vec2> onValueChanged;

    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* content);
    // The rectangle the content is seen through; null means the ScrollRect's own.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport);

    // 0..1 per axis (see above); an axis whose content fits in the viewport reads 0, or 1 when the
    // content sits below / left of the view's edge. Setting clamps to 0..1, stops any coasting and moves
    // only the enabled axes.
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    void SetNormalizedPosition(int axis, float position);

    // Canvas units per second (content parent units, y up) of the coasting or dragged content.
    glm::vec2 velocity() const { return velocity_; }
    void SetVelocity(glm::vec2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }
    bool dragging() const { return dragPointer_ >= 0; }

    // Moves the content at once, as little as needed and within the bounds, so that child (anything under
    // the content) lies inside the viewport with margin canvas units to spare; a child bigger than the
    // viewport shows its top-left part. Stops any coasting.
    void ScrollToShow(const RectTransform& child, float margin = 0.0f);

    // The viewport's rectangle and the content's bounding box, in the viewport's local space.
    Rect ViewBounds() const;
    Rect ContentBounds() const;

    void OnDisable() override;
    void LateUpdate() override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;

  private:
    bool AxisOn(int axis) const { return axis == 0 ? horizontal : vertical; }
    // The content's bounds grown to at least the view's size around its pivot, as the bounds see it.
    Rect PaddedContentBounds(const Rect& view) const;
    // What would bring content moved by delta back within the bounds, on the enabled axes.
    glm::vec2 OffsetToBounds(const Rect& view, const Rect& content, glm::vec2 delta) const;
    glm::vec2 CalculateOffset(const Rect& view, const Rect& content, glm::vec2 delta) const;
    // Sets the content's anchoredPosition on the enabled axes, raising onValueChanged when it moved.
    void SetContentPosition(glm::vec2 position);
    float NormalizedOnAxis(int axis, const Rect& view, const Rect& content) const;

    Weak<RectTransform> content_;
    Weak<RectTransform> viewport_;
    glm::vec2 velocity_{0.0f};
    glm::vec2 previousPosition_{0.0f};
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    int dragPointer_ = -1;
};

CD_ENUM(ScrollRect::MovementType, Unrestricted, Elastic, Clamped)

}  // namespace engine
