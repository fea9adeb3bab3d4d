#pragma once
// The task of scoring more than a target (250 per coin); an equal score does not do.

#include "engine/io/RecordFields.h"
#include "game/gameplay/LevelAddition.h"

namespace game {

class ScoreAddition : public LevelAddition {
  public:
    int score = 0;

    bool IsCompleted() const override;
    std::string GetDescriptionAndStats() const override;
    std::string GetTipIfNotCompleted() const override;

    CD_FIELDS(ScoreAddition, score)
};

}  // namespace game
