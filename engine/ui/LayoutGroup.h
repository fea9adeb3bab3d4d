#pragma once
// Lays its active children out in a row (HorizontalLayoutGroup) or a column (VerticalLayoutGroup),
// from the top-left corner of its rectangle inwards by the padding, with spacing between children.
//
// Each child has a minimum, preferred and flexible size per axis. With childControlWidth/Height off the
// child keeps its own size on that axis (min = preferred = its rectangle, flexible 0). With it on, the
// sizes come from the child's LayoutElement, else from the child's own layout group, else 0.
// childForceExpand makes every child at least 1 flexible, so spare space is shared out.
// Along the main axis children get lerp(min, preferred) as the space allows, plus their share of what is
// left beyond the preferred total; across it they fill the inner space within their min..preferred
// (or up to all of it when flexible). childAlignment places children that do not fill the space.
// Children's own scale is not taken into account. Laid-out children are anchored at the group's
// top-left corner.

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

// Padding inside a layout group's rectangle, canvas units.
struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};
CD_RECORD(RectOffset, left, right, top, bottom)

class LayoutGroup : public Component {
  public:
    void OnEnable() override;
    void OnDisable() override;

    bool isVertical() const { return vertical_; }
    const RectOffset& padding() const { return padding_; }
    void SetPadding(const RectOffset& padding);
    // Canvas units between neighbouring children.
    float spacing() const { return spacing_; }
    void SetSpacing(float spacing);
    TextAnchor childAlignment() const { return alignment_; }
    void SetChildAlignment(TextAnchor alignment);
    bool childControlWidth() const { return control_[0]; }
    bool childControlHeight() const { return control_[1]; }
    bool childForceExpandWidth() const { return forceExpand_[0]; }
    bool childForceExpandHeight() const { return forceExpand_[1]; }
    void SetChildControlWidth(bool on) { Set(control_[0], on); }
    void SetChildControlHeight(bool on) { Set(control_[1], on); }
    void SetChildForceExpandWidth(bool on) { Set(forceExpand_[0], on); }
    void SetChildForceExpandHeight(bool on) { Set(forceExpand_[1], on); }

    // The group's own sizes from its last rebuild, canvas units; axis 0 = horizontal, 1 = vertical.
    float minSize(int axis) const { return totalMin_[axis]; }
    float preferredSize(int axis) const { return totalPreferred_[axis]; }
    float flexibleSize(int axis) const { return totalFlexible_[axis]; }

    // Asks for a rebuild at the next automatic pass.
    void SetDirty() { dirty_ = true; }
    bool dirty() const { return dirty_; }

  protected:
    explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

  private:
    friend class LayoutRebuilder;

    struct ChildSizes {
        float min;
        float preferred;
        float flexible;
    };
    // A child taking part in the layout, with what the layout reads of it.
    struct Child;

    // Active children with a RectTransform, not ignoring the layout; sizes measured in this group's
    // current rectangle.
    std::vector<Child> LayoutChildren() const;
    ChildSizes SizesOf(const Child& child, int axis) const;
    // Pass 1: the totals from the children (whose own groups were calculated first).
    void CalculateLayout();
    // Pass 2: positions and sizes of the children in this group's current rectangle.
    void SetLayout();
    void SetChildrenAlongAxis(int axis, const std::vector<Child>& children, glm::vec2 size);
    float StartOffset(int axis, float requiredWithoutPadding, float available) const;
    float AlignmentOnAxis(int axis) const;
    // Anchors the child to this group's left (axis 0) or top (axis 1) edge, pos canvas units inside it
    // (measured rightwards or downwards), with that size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    // Stores value in field and asks for a rebuild, unless nothing changed.
    template <typename T>
    void Set(T& field, const T& value) {
        if (field == value) return;
        field = value;
        dirty_ = true;
    }

    bool vertical_;
    RectOffset padding_;
    float spacing_ = 0.0f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool control_[2] = {true, true};
    bool forceExpand_[2] = {true, true};
    float totalMin_[2] = {0.0f, 0.0f};
    float totalPreferred_[2] = {0.0f, 0.0f};
    float totalFlexible_[2] = {0.0f, 0.0f};
    bool dirty_ = true;
    glm::vec2 lastSize_{-1.0f};
};

}  // namespace engine
