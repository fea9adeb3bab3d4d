#pragma once
// A row of three stars that shows a star count: a level button's best result, the stars just earned.

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"

#include <vector>

namespace game {

class UIStarsHandler : public engine::Component {
  public:
    // The star objects; the first three are used.
    std::vector<engine::Weak<engine::GameObject>> completedStars;

    // Star i (from 0) is shown exactly when i < count.
    void SetStars(int count);
    // The stars stored for the level.
    void AutoSetStars(int levelId);

    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<UIStarsHandler>& type);
    CD_FIELDS(UIStarsHandler, completedStars)
};

}  // namespace game
