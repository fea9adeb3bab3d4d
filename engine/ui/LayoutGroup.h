#pragma once
// Base of the layout groups, which place the active children of their object inside its rectangle:
// HorizontalLayoutGroup and VerticalLayoutGroup (a row or a column, see HorizontalOrVerticalLayoutGroup.h)
// and GridLayoutGroup (cells in rows and columns). LayoutRebuilder drives them in two passes:
// CalculateLayout sums the children into the group's own min/preferred/flexible sizes, bottom-up, then
// SetLayout places the children in the group's now final rectangle, top-down. The padding insets the
// rectangle; childAlignment places content that does not fill it. Laid-out children are anchored at the
// group's top-left corner; their own scale is not taken into account.

#include "engine/core/Component.h"
#include "engine/scenedata/ComponentTypeFwd.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class LayoutElement;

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
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(ComponentType<LayoutGroup>& type);

    void OnEnable() override;
    void OnDisable() override;

    const RectOffset& padding() const { return padding_; }
    void SetPadding(const RectOffset& padding);
    TextAnchor childAlignment() const { return alignment_; }
    void SetChildAlignment(TextAnchor alignment);

    // The group's own sizes from its last rebuild, canvas units; axis 0 = horizontal, 1 = vertical.
    float minSize(int axis) const { return totalMin_[axis]; }
    float preferredSize(int axis) const { return totalPreferred_[axis]; }
    float flexibleSize(int axis) const { return totalFlexible_[axis]; }

    // Asks for a rebuild at the next automatic pass.
    void SetDirty() { dirty_ = true; }
    bool dirty() const { return dirty_; }

  protected:
    // A child taking part in the layout, with what the layout reads of it.
    struct Child {
        RectTransform* rect;
        const LayoutElement* element;  // enabled, or null
        const LayoutGroup* group;      // enabled, or null; only looked up when asked for
        glm::vec2 size;                // its rectangle's size in this group's current rectangle
    };

    // Pass 1: the totals from the children (whose own groups were calculated first).
    virtual void CalculateLayout() = 0;
    // Pass 2: positions and sizes of the children in this group's current rectangle.
    virtual void SetLayout() = 0;

    // Active children with a RectTransform, not ignoring the layout, in sibling order. withGroups looks
    // up the children's own layout groups (for groups that size their children from them).
    std::vector<Child> LayoutChildren(bool withGroups) const;
    // This group's current rectangle size (zero without a RectTransform).
    glm::vec2 OwnSize() const;
    void SetTotals(int axis, float min, float preferred, float flexible);
    float Padding(int axis) const { return axis == 0 ? padding_.horizontal() : padding_.vertical(); }
    // 0, 0.5 or 1: where childAlignment puts content that is smaller than the space on that axis.
    float AlignmentOnAxis(int axis) const;
    // Where content of that size (padding excluded) starts in available units, from the left or top.
    float StartOffset(int axis, float requiredWithoutPadding, float available) const;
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

  private:
    friend class LayoutRebuilder;

    RectOffset padding_;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float totalMin_[2] = {0.0f, 0.0f};
    float totalPreferred_[2] = {0.0f, 0.0f};
    float totalFlexible_[2] = {0.0f, 0.0f};
    bool dirty_ = true;
    glm::vec2 lastSize_{-1.0f};
};

}  // namespace engine
