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

#include "engine/scenedata/ComponentTypeFwd.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(ComponentType<HorizontalOrVerticalLayoutGroup>& type);

    bool isVertical() const { return vertical_; }
    // Canvas units between neighbouring children.
    float spacing() const { return spacing_; }
    void SetSpacing(float spacing) { Set(spacing_, spacing); }
    bool childControlWidth() const { return control_[0]; }
    bool childControlHeight() const { return control_[1]; }
    bool childForceExpandWidth() const { return forceExpand_[0]; }
    bool childForceExpandHeight() const { return forceExpand_[1]; }
    void SetChildControlWidth(bool on) { Set(control_[0], on); }
    void SetChildControlHeight(bool on) { Set(control_[1], on); }
    void SetChildForceExpandWidth(bool on) { Set(forceExpand_[0], on); }
    void SetChildForceExpandHeight(bool on) { Set(forceExpand_[1], on); }

  protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

    void CalculateLayout() override;
    void SetLayout() override;

  private:
    struct ChildSizes {
        float min;
        float preferred;
        float flexible;
    };

    ChildSizes SizesOf(const Child& child, int axis) const;
    void SetChildrenAlongAxis(int axis, const std::vector<Child>& children, glm::vec2 size);

    bool vertical_;
    float spacing_ = 0.0f;
    bool control_[2] = {true, true};
    bool forceExpand_[2] = {true, true};
};

}  // namespace engine
