#pragma once
// A collectable of the course: a coin (250 points) or a hidden item that counts for its task. Here is
// what the tasks read; picking it up joins with the course triggers.

#include "engine/core/Component.h"
#include "engine/io/RecordFields.h"

#include <cstdint>

namespace game {

class CollectableItem : public engine::Component {
  public:
    enum class CollectableType : std::int32_t { Coin = 0, Hidden = 1 };

    CollectableType collectableType = CollectableType::Coin;
    bool isCollected = false;

    CD_FIELDS(CollectableItem, collectableType, isCollected)
};

CD_ENUM(CollectableItem::CollectableType, Coin, Hidden)

}  // namespace game
