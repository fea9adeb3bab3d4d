#pragma once
// A layout group that places its children left to right (see LayoutGroup.h).

#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup final : public LayoutGroup {
  public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace engine
