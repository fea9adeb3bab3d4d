#pragma once
// Sizes the object of a layout group to the group's content: its minimum or preferred size on each axis
// that is not left unconstrained. Applied by every rebuild of the group (it has no effect without one).

#include "engine/core/Component.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"

namespace engine {

class LayoutGroup;

class ContentSizeFitter final : public Component {
  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(ComponentType<ContentSizeFitter>& type);

    enum class FitMode : int { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode horizontalFit() const { return fit_[0]; }
    FitMode verticalFit() const { return fit_[1]; }
    void SetHorizontalFit(FitMode mode) { Set(0, mode); }
    void SetVerticalFit(FitMode mode) { Set(1, mode); }

    // Layout only: resizes this object from the sizes the group has just computed.
    void Apply(const LayoutGroup& group);

  private:
    void Set(int axis, FitMode mode);

    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};
CD_ENUM(ContentSizeFitter::FitMode, Unconstrained, MinSize, PreferredSize)

}  // namespace engine
