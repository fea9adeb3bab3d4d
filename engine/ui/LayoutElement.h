#pragma once
// Sizes a layout group uses for this child instead of its rectangle: minimum, preferred and flexible
// width and height (a negative value means "not set"), or leaves the child out of the layout.
// Flexible sizes share the space left over after every child has its preferred size, in proportion.

#include "engine/core/Component.h"
#include "engine/scenedata/ComponentTypeFwd.h"

namespace engine {

class LayoutElement final : public Component {
  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(ComponentType<LayoutElement>& type);

    bool ignoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool ignore);
    // Canvas units; negative = not set.
    float minWidth() const { return min_[0]; }
    float minHeight() const { return min_[1]; }
    float preferredWidth() const { return preferred_[0]; }
    float preferredHeight() const { return preferred_[1]; }
    // Relative weights; negative = not set.
    float flexibleWidth() const { return flexible_[0]; }
    float flexibleHeight() const { return flexible_[1]; }
    void SetMinWidth(float v) { Set(min_[0], v); }
    void SetMinHeight(float v) { Set(min_[1], v); }
    void SetPreferredWidth(float v) { Set(preferred_[0], v); }
    void SetPreferredHeight(float v) { Set(preferred_[1], v); }
    void SetFlexibleWidth(float v) { Set(flexible_[0], v); }
    void SetFlexibleHeight(float v) { Set(flexible_[1], v); }

    // By axis, 0 = horizontal, 1 = vertical.
    float min(int axis) const { return min_[axis]; }
    float preferred(int axis) const { return preferred_[axis]; }
    float flexible(int axis) const { return flexible_[axis]; }

    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

  private:
    void Set(float& field, float value);
    void Changed();

    bool ignoreLayout_ = false;
    float min_[2] = {-1.0f, -1.0f};
    float preferred_[2] = {-1.0f, -1.0f};
    float flexible_[2] = {-1.0f, -1.0f};
};

}  // namespace engine
