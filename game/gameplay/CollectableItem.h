#pragma once
// A collectable of the course: a coin (250 points) or a hidden item that counts for its task. Either
// goes away when the player drives into it.

#include "engine/core/Component.h"
#include "engine/io/RecordFields.h"

#include <cstdint>

namespace game {

class CollectableItem : public engine::Component {
  public:
    enum class CollectableType : std::int32_t { Coin = 0, Hidden = 1 };

    // What the strip says for either kind.
    static constexpr const char* kCollectedMessage = "Gem Collected!";
    static constexpr float kMessageSeconds = 2.0f;

    CollectableType type = CollectableType::Coin;
    bool isCollected = false;

    void OnTriggerEnter(engine::Collider& other) override;

    CD_FIELDS(CollectableItem, type, isCollected)
};

CD_ENUM(CollectableItem::CollectableType, Coin, Hidden)

}  // namespace game
