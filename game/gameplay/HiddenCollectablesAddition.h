#pragma once
// The task of finding every hidden collectable of the level (an empty list is always completed).

#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "game/gameplay/LevelAddition.h"

#include <vector>

namespace game {

class CollectableItem;

class HiddenCollectablesAddition : public LevelAddition {
  public:
    std::vector<engine::Weak<CollectableItem>> hiddenCollectables;

    bool IsCompleted() const override;
    std::string GetDescriptionAndStats() const override;
    std::string GetTipIfNotCompleted() const override;

    int CollectedCount() const;

    CD_FIELDS(HiddenCollectablesAddition, hiddenCollectables)
};

}  // namespace game
