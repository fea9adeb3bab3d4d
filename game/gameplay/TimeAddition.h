#pragma once
// The task of finishing within a hidden time.

#include "engine/io/RecordFields.h"
#include "game/gameplay/LevelAddition.h"

namespace game {

class TimeAddition : public LevelAddition {
  public:
    // Seconds.
    float timeToComplete = 0.0f;

    bool IsCompleted() const override;
    std::string GetDescriptionAndStats() const override;
    std::string GetTipIfNotCompleted() const override;

    CD_FIELDS(TimeAddition, timeToComplete)
};

}  // namespace game
