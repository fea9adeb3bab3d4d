#pragma once
// Lays out the row or column on its object whenever the object becomes active, so children switched on
// or off while it was hidden are in place in the first frame drawn with it, not one frame late.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"

namespace engine {
class HorizontalOrVerticalLayoutGroup;
}  // namespace engine

namespace game {

class LayoutFix : public engine::Component {
  public:
    void Awake() override;
    void OnEnable() override;

  private:
    void Rebuild();
    engine::Routine RebuildAtEndOfFrame();

    engine::Weak<engine::HorizontalOrVerticalLayoutGroup> _layoutGroup;

  public:
    CD_FIELDS(LayoutFix, _layoutGroup)
};

}  // namespace game
